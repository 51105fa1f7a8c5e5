/*
 * Lets the mail graph drive the open mailbox through three actions: one claimed mail, several
 * claimed mails, and a plain refresh. Each looks up the current mailbox when it runs and does
 * nothing if it has been closed since.
 */
#include "screens/shop/mail/mail_actions.h"

#include <string>
#include <vector>

#include "engine/registries.h"
#include "screens/shop/mail/mail_item_view.h"
#include "screens/shop/mail/mailbox_screen.h"
#include "services/instant_action.h"

namespace tilehaven::screens {
namespace {

// The rows of the open mailbox that are still there; none without a mailbox.
void AnimateClaims(const std::vector<std::string>& ids) {
  const auto mailbox = MailboxScreenController::Current();
  if (!mailbox) return;
  for (const std::string& id : ids) {
    // An id without a row gives nothing to animate and the rest of the list goes on, so the ids
    // may include mails that were never shown.
    if (const auto row = mailbox->MailItems.ValueOr(id)) row->DoClaimAnimation();
  }
}

class DoMailClaimAnimation final : public services::InstantAction {
  DECLARE_CLASS(DoMailClaimAnimation, InstantAction);

  engine::StringParam mailItemId;

 private:
  void Run() override { AnimateClaims({mailItemId.Get()}); }
};

class DoMailClaimAllAnimation final : public services::InstantAction {
  DECLARE_CLASS(DoMailClaimAllAnimation, InstantAction);

  engine::StringListParam mailItems;

 private:
  // Every row starts its flight in the same pass and refreshes the mailbox itself when it ends.
  void Run() override { AnimateClaims(mailItems.Get()); }
};

class RefreshMailBoxScreen final : public services::InstantAction {
  DECLARE_CLASS(RefreshMailBoxScreen, InstantAction);

 private:
  void Run() override {
    // Animated, so that the remaining rows move into the gaps.
    if (const auto mailbox = MailboxScreenController::Current()) mailbox->RefreshMailbox(true);
  }
};

DEFINE_CLASS(DoMailClaimAnimation, "Nimbra.Tilehaven.UI.DoMailClaimAnimation", FIELD(mailItemId));
DEFINE_CLASS(DoMailClaimAllAnimation, "Nimbra.Tilehaven.UI.DoMailClaimAllAnimation", FIELD(mailItems));
DEFINE_CLASS(RefreshMailBoxScreen, "Nimbra.Tilehaven.UI.RefreshMailBoxScreen");

}  // namespace

void RegisterMailActions(engine::Registries& registries) {
  registries.actions.Add<DoMailClaimAnimation, DoMailClaimAllAnimation, RefreshMailBoxScreen>();
}

}  // namespace tilehaven::screens
