/*
 * Shows the rewards that the mail controller reports as obtained, and on confirmation updates the
 * player and the mailbox behind it. The graph action opens the screen with no more than a close
 * callback; the texts and rewards are read in Setup.
 */
#include "screens/shop/mail/mail_rewards_summary_screen.h"

#include "core/player/mail_controller.h"
#include "engine/registries.h"
#include "screens/shop/mail/mailbox_screen.h"
#include "services/localization/localizable.h"
#include "ui/screen/screen_actions.h"
#include "views/optional_child.h"
#include "views/rewards/reward_views.h"

namespace tilehaven::screens {
namespace {

using services::Localizable;

class OpenMailRewardsSummaryScreen final : public ui::OpenScreen<MailRewardsSummaryScreenController> {
  DECLARE_CLASS(OpenMailRewardsSummaryScreen, OpenScreen);

  EventParam onClose;

 private:
  Option BuildOption() override { return {.onClose = Raises(onClose)}; }
};

DEFINE_CLASS(OpenMailRewardsSummaryScreen, "Nimbra.Tilehaven.UI.OpenMailRewardsSummaryScreen", FIELD(onClose));

}  // namespace

DEFINE_CLASS(MailRewardsSummaryScreenController, "Nimbra.Tilehaven.UI.MailRewardsSummaryScreenController");

void MailRewardsSummaryScreenController::Register(engine::Registries& registries) {
  ui::AddScreen<OpenMailRewardsSummaryScreen>(registries);
}

void MailRewardsSummaryScreenController::Bind() { Child("[Confirm Btn]").OnClick(this, &Self::OnConfirmPurchase); }

void MailRewardsSummaryScreenController::Setup() {
  views::WriteIfPresent(Child("[Banner Label]"), Localizable::Localize("mailbox.claimAll.summary.title"));
  views::WriteIfPresent(Child("[Description Label]"), Localizable::Localize("mailbox.claimAll.summary.message"));
  // Emptied first, so that filling the screen again does not list the rewards twice.
  Child("[Pack Resources]").Clear(true);
  const auto mails = PlayerMails();
  if (!mails) return;
  for (const Shared<model::GameCurrency>& reward : mails->ObtainedRewards()) {
    // Empty entries get no tile.
    if (!reward) continue;
    CreateFromTemplate("[Pack Item Template]", "[Pack Resources]")
        ->GetOrAdd<views::PackResourceViewController>()
        ->SetupPackResourceDetailed(*reward);
  }
}

// The player takes in the cached results before the mailbox is refreshed, so that its rows are
// checked against the updated record. Either step is skipped if its object is gone, but the screen
// closes in any case.
void MailRewardsSummaryScreenController::OnConfirmPurchase() {
  if (const auto mails = PlayerMails()) mails->UpdatePlayerFromCache();
  if (const auto mailbox = MailboxScreenController::Current()) mailbox->RefreshMailbox(false);
  Close();
}

}  // namespace tilehaven::screens
