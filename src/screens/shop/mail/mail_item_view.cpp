/*
 * Fills one row of the mailbox and keeps its expiry text current. SetMail stores the mail and
 * SetupItem writes its texts and first reward; SlowUpdate then calls UpdateStatus while
 * requiresUpdate is set. A claimed or expired mail is final, so reaching either state clears that
 * flag until the row is set up again. DoClaimAnimation ends the row's life on screen and leaves
 * its removal to the mailbox.
 */
#include "screens/shop/mail/mail_item_view.h"

#include "base/format.h"
#include "base/text.h"
#include "core/hub/hub.h"
#include "engine/render/display.h"
#include "model/player/mail.h"
#include "screens/shell/menu/main_screen_header.h"
#include "screens/shop/mail/mail_texts.h"
#include "screens/shop/mail/mailbox_screen.h"
#include "services/localization/localizable.h"
#include "ui/effects/ui_particles.h"
#include "ui/scene/tween_presets.h"
#include "views/optional_child.h"
#include "views/rewards/currency_icon.h"
#include "views/rewards/reward_flight.h"

namespace tilehaven::screens {

using core::Hub;
using services::Localizable;
using services::ParameterList;

DEFINE_CLASS(MailItemViewController, "Nimbra.Tilehaven.UI.MailItemViewController");

// May be called before the row is created. The mail is then only stored, and OnFirstRun writes it
// once the children can be filled.
void MailItemViewController::SetMail(Shared<model::Mail> value) {
  mail = std::move(value);
  if (WasCreated()) SetupItem(mail);
}

void MailItemViewController::OnFirstRun() {
  Base::OnFirstRun();
  SetupItem(mail);
  lastupdatedtime = Hub::Current()->GetServerTime();
}

// Writes the texts and reward of the given mail without storing it; a null mail leaves the row as
// it was.
void MailItemViewController::SetupItem(const Shared<model::Mail>& shown) {
  if (!shown) return;
  // The row may have held a mail that was already final, so the updates are switched on again.
  requiresUpdate = true;
  const std::string& language = Localizable::Language();
  // The mail's own text in the current language comes first. Title and content fall back
  // separately to the localized display ids, so a mail with only a title keeps it and gets its
  // content from the id.
  std::string title = shown->mailLocTitle.ValueOr(language);
  std::string content = shown->mailLocContent.ValueOr(language);
  if (title.empty() || content.empty()) {
    const ParameterList parameters = mail_texts::MailParameters(*shown);
    if (title.empty()) title = Localizable::Localize(shown->mailTitleDisplayID, parameters, "Mail");
    if (content.empty())
      content = Localizable::Localize(shown->mailContentDisplayID, parameters, "Welcome to Pengtide");
  }
  views::WriteIfPresent(Child("[Title]"), title);
  views::WriteIfPresent(Child("[Message]"), content);

  // Only the first reward is shown. The list can hold a null entry, so the entry is checked as
  // well as the list.
  const bool rewarded = !shown->mailRewards.empty() && shown->mailRewards.front();
  views::ShowIfPresent(Child("[Item Graphic]"), rewarded);
  views::ShowIfPresent(Child("[Amount Label]"), rewarded);
  if (rewarded) {
    const model::GameCurrency& reward = *shown->mailRewards.front();
    if (!reward.currencyType.empty()) {
      if (const ui::Node icon = Child("[Item Graphic]")) views::SetCurrencyIcon(icon, reward);
    }
    // With separators, as every other amount of the menus.
    views::WriteIfPresent(Child("[Amount Label]"), Format("{0:N0}", reward.currencyAmount) +
                                                       (reward.currencyType == "STAMINA_PERCENT" ? "%" : ""));
  }
  views::WriteIfPresent(Child("[Expiry Time]"),
                        shown->mailRewardsClaimed
                            ? Localizable::Localize("mailbox.mailItem.claimed.label", {}, "Mail Claimed")
                            : FormatExpiryTime(shown->mailExpiryDate));
}

// Gives the time left in its two largest units, or in seconds alone: 2 days and 5 hours read "2d
// 5h", 90 minutes read "1h 30m", and 45 seconds read "45s". A mail without an expiry date gives an
// empty text.
std::string MailItemViewController::FormatExpiryTime(const std::optional<DateTime>& expiry) {
  if (!expiry) return {};
  const TimeSpan left = *expiry - Hub::Current()->GetServerTime();
  // Exactly zero seconds left is not yet expired, as in UpdateStatus.
  if (left.TotalSeconds() < 0) return Localizable::Localize("mailbox.mailItem.expired.label", {}, "Mail Expired");
  const std::string span = left.TotalDays() > 1      ? Format("{0}d {1}h", left.Days(), left.Hours())
                           : left.TotalHours() > 1   ? Format("{0}h {1}m", left.Hours(), left.Minutes())
                           : left.TotalMinutes() > 1 ? Format("{0}m {1}s", left.Minutes(), left.Seconds())
                                                     : Format("{0}s", left.Seconds());
  return "<color=#EFDFB8>" + Localizable::Localize("mailbox.mailItem.expiryIn.label", {}, "Expiring in") + "</color> " +
         span;
}

// Sets the button and the expiry text from the state of the mail. Claimed is tested first, so a
// claimed mail past its date still reads as claimed.
void MailItemViewController::UpdateStatus() {
  if (!mail) return;
  const ui::Node label = Child("[Collect Label]");
  const ui::Node expiry = Child("[Expiry Time]");
  if (mail->mailRewardsClaimed) {
    views::WriteIfPresent(label, Localizable::Localize("mailbox.mailItem.claimed.button.label", {}, "Claimed"));
    EnableCollectBtn(false);
    views::WriteIfPresent(expiry, Localizable::Localize("mailbox.mailItem.claimed.label", {}, "Mail Claimed"));
    requiresUpdate = false;
    return;
  }
  const bool expired =
      mail->mailExpiryDate && (*mail->mailExpiryDate - Hub::Current()->GetServerTime()).TotalSeconds() < 0;
  // A mail still open only gets its countdown rewritten; requiresUpdate stays set, so that the
  // next update comes.
  if (!expired) return views::WriteIfPresent(expiry, FormatExpiryTime(mail->mailExpiryDate));
  // The expired state has been written before, so nothing is left to do.
  if (!requiresUpdate) return;
  views::WriteIfPresent(label, Localizable::Localize("mailbox.mailItem.expired.button.label", {}, "Expired"));
  EnableCollectBtn(false);
  views::WriteIfPresent(expiry, Localizable::Localize("mailbox.mailItem.expired.label", {}, "Mail Expired"));
  requiresUpdate = false;
}

// Stops at once for a final mail, which spares the row the server time and the text work.
void MailItemViewController::SlowUpdate() {
  if (!requiresUpdate || !mail) return;
  // About once a second, so that a countdown in seconds keeps moving.
  const DateTime now = Hub::Current()->GetServerTime();
  if ((now - lastupdatedtime).Seconds() <= 0) return;
  UpdateStatus();
  lastupdatedtime = now;
}

void MailItemViewController::EnableCollectBtn(bool enabled) { Child("[Collect Btn]").SetInteractable(enabled); }

// Sends the reward to the header, then moves the row out and refreshes the mailbox. It does
// nothing without an open mailbox or a mail.
void MailItemViewController::DoClaimAnimation() {
  const auto mailbox = MailboxScreenController::Current();
  if (!mailbox || !mail) return;
  const ui::Node button = Child("[Collect Btn]");
  // The flight is extra: without a reward, particles or a button it is skipped, and the row still
  // leaves.
  if (!mail->mailRewards.empty() && mail->mailRewards.front() && mailbox->RewardParticles && button) {
    const model::GameCurrency& reward = *mail->mailRewards.front();
    const auto header = MainScreenHeaderController::Current();
    views::FlyReward(*mailbox->RewardParticles, reward, button->Position(),
                     header ? header->ResourceDisplayLabelByCurrencyType(reward.currencyType) : nullptr);
  }
  // The row waits 0.4 seconds and then takes 0.4 seconds to move out by one display width, so the
  // refresh comes after about 0.8 seconds. It has to come last, since it destroys the rows of
  // claimed mails.
  CallAfter(0.4f, [this] {
    ui::TweenPresets::FlyOutHorizontal(&Owner(), -static_cast<float>(engine::Display::Width()), 0.4f)
        .Ease(engine::Ease::InBack)
        .OnComplete(this, [] {
          // The mailbox may have closed during the animation, so it is looked up again.
          if (const auto open = MailboxScreenController::Current()) open->RefreshMailbox(true);
        });
  });
}

}  // namespace tilehaven::screens
