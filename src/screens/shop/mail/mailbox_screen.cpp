/*
 * Lists the player's unclaimed mails and reports which of them the player wants to claim.
 * SetupMailList creates or reuses a row for each mail and keeps it in MailItems by id.
 * RefreshMailbox only removes rows, after a claim or every 30 seconds. Clicks go through the
 * option to the opening action, which raises the graph's events in turn. Every path that needs the
 * mail list first closes the screen if there is none.
 */
#include "screens/shop/mail/mailbox_screen.h"

#include "base/log.h"
#include "core/hub/hub.h"
#include "core/player/mail_controller.h"
#include "core/player/player_controller.h"
#include "engine/canvas/controls/scroll_view.h"
#include "engine/registries.h"
#include "model/player/mail.h"
#include "screens/shop/mail/mail_actions.h"
#include "screens/shop/mail/mail_item_view.h"
#include "ui/effects/ui_particles.h"
#include "ui/screen/screen_actions.h"
#include "ui/widgets/animated_grid_layout.h"
#include "views/optional_child.h"

namespace tilehaven::screens {

using core::Hub;

namespace {

constexpr std::string_view NO_MAILS = "Cannot find list of mails in the player. Close the mailbox";
constexpr float REFRESH_PERIOD = 30;

// False also for an id that the player's mails no longer hold, so a mail that has gone is not
// claimed.
bool StillToClaim(const std::string& id) {
  const auto mails = PlayerMails();
  const Shared<model::Mail> mail = mails ? mails->GetMailById(id) : nullptr;
  return mail && !mail->mailRewardsClaimed;
}

class OpenMailboxScreen final : public ui::OpenScreen<MailboxScreenController> {
  DECLARE_CLASS(OpenMailboxScreen, OpenScreen);

  EventParam onSelected, onSelectedAll, onClose;
  StringParam selectedMailId;
  StringListParam selectedMailIds;

 private:
  Option BuildOption() override {
    return {.onSelected = {this,
                           [this, raise = Raises(onSelected)](const Shared<model::Mail>& mail) {
                             const std::string id = mail ? mail->_id : std::string();
                             // The check runs when the claim's turn comes, not at the click,
                             // because an earlier claim may have changed the mail by then.
                             TakeTurn(onSelected, id, Callback<>{this, [this, raise, id] {
                                                                   // A claim of all on its way took it in.
                                                                   if (!StillToClaim(id)) return;
                                                                   // The id is set before the event is raised, so that
                                                                   // the graph finds the right mail when it reacts.
                                                                   selectedMailId.Set(id);
                                                                   raise();
                                                                 }});
                           }},
            .onSelectedAll = RaisesInTurn(onSelectedAll, selectedMailIds),
            .onClose = Raises(onClose)};
  }
};

DEFINE_CLASS(OpenMailboxScreen, "Nimbra.Tilehaven.UI.OpenMailboxScreen", FIELD(onSelected), FIELD(onSelectedAll),
             FIELD(onClose), FIELD(selectedMailId), FIELD(selectedMailIds));

}  // namespace

// Null if the hub, the player or the mail controller is not there, so callers have to check.
Handle<core::MailController> PlayerMails() {
  const auto hub = Hub::Current();
  const auto player = hub ? hub->Player() : nullptr;
  return player ? player->Mails() : nullptr;
}

DEFINE_CLASS(MailboxScreenController, "Nimbra.Tilehaven.UI.MailboxScreenController");

void MailboxScreenController::Register(engine::Registries& registries) {
  ui::AddScreen<OpenMailboxScreen>(registries);
  registries.components.Add<MailItemViewController>();
  RegisterMailActions(registries);
}

void MailboxScreenController::OnFirstRun() {
  // ScrollToTop does nothing until this is set, so it is found before the base class starts its
  // own first run.
  mailboxScrollRect = Child("[Mail Container]").Get<engine::ScrollView>();
  Base::OnFirstRun();
  if (const ui::Node particles = Child("[UIParticles]")) RewardParticles = particles->FindInChildren<ui::UIParticles>();
  CloseOn("[Close Btn]");
  if (const ui::Node all = Child("[Collect All Btn]")) all.OnClick(this, &Self::CollectAllBtnClicked);
  // Drops the rows of mails claimed or removed elsewhere; new mails do not appear this way.
  CallEvery(REFRESH_PERIOD, REFRESH_PERIOD, [this] { RefreshMailbox(false); });
}

// Returns true if it has closed the screen. The callers must then leave at once, since they go on
// to use PlayerMails without a check.
bool MailboxScreenController::CloseWithoutMails() {
  if (PlayerMails()) return false;
  log::Warning(NO_MAILS);
  Close();
  return true;
}

void MailboxScreenController::SetupMailList() {
  if (CloseWithoutMails()) return;
  for (const Shared<model::Mail>& mail : PlayerMails()->Mails()) {
    if (!mail || mail->mailRewardsClaimed) continue;
    // A mail that already has a row keeps it, so running this again does not list it twice.
    Handle<MailItemViewController> row = MailItems.ValueOr(mail->_id);
    if (!row) {
      row = CreateFromTemplate("[Mail Item]", "[Mail Content]")->GetOrAdd<MailItemViewController>();
      MailItems[mail->_id] = row;
    }
    row->SetMail(mail);
    row->EnableCollectBtn(true);
    // A reused row still has its earlier handler, and without clearing it one click would ask for
    // the claim more than once. The button is switched off before the claim is reported, so a
    // second click does nothing.
    ui::Node(&row->Owner()).FindChild("[Collect Btn]").ClearOnClick().OnClick(this, [this, row, mail] {
      if (row) row->EnableCollectBtn(false);
      CollectMailBtnClicked(mail);
    });
    // Has to follow EnableCollectBtn(true), so that the button of an expired mail ends up off.
    row->UpdateStatus();
  }
  ShowListState(false);
  ScrollToTop();
  // The grid's own first lay-out, a frame later, takes a grown list to its end.
  topPending = 2;
}

void MailboxScreenController::ScrollToTop() {
  if (mailboxScrollRect) mailboxScrollRect->SetNormalizedPosition(engine::VERTICAL, 1);
}

void MailboxScreenController::OnFrame() {
  Base::OnFrame();
  // Counts 2, 1, 0 and scrolls on the second frame, after the grid's own pass.
  if (topPending > 0 && --topPending == 0) ScrollToTop();
}

void MailboxScreenController::RefreshMailbox(bool animate) {
  if (CloseWithoutMails()) return;
  // The loop runs over a copy, since rows are removed from MailItems on the way.
  for (const auto& [id, row] : OrderedMap(MailItems)) {
    const Shared<model::Mail> mail = PlayerMails()->GetMailById(id);
    // A row stays only if its mail still exists and is unclaimed and the row itself is still
    // alive.
    if (mail && !mail->mailRewardsClaimed && row) continue;
    if (row) row->Owner().Destroy();
    MailItems.Remove(id);
  }
  ShowListState(animate);
}

// Called after the rows have changed, since the empty notice and the collect-all button both
// follow from MailItems.
void MailboxScreenController::ShowListState(bool animate) {
  views::ShowIfPresent(Child("[No Mail]"), MailItems.empty());
  if (const auto grid = Child("[Mail Content]").Get<ui::AnimatedGridLayout>()) {
    grid->ApplyLayout(animate);
    // Laid out now; its own pass for the new rows would scroll the list to its end.
    if (!animate) grid->Refresh = false;
  }
  if (const ui::Node all = Child("[Collect All Btn]")) all.SetInteractable(!MailItems.empty());
}

void MailboxScreenController::CollectMailBtnClicked(const Shared<model::Mail>& mail) { option.onSelected(mail); }

// Sends the ids of the listed rows, so a mail that has no row yet is not part of the claim.
void MailboxScreenController::CollectAllBtnClicked() { option.onSelectedAll(MailItems.Keys()); }

}  // namespace tilehaven::screens
