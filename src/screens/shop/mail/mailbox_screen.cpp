#include "screens/shop/mail/mailbox_screen.h"

#include <algorithm>

#include "base/format.h"
#include "base/log.h"
#include "base/text.h"
#include "core/hub/game_client.h"
#include "core/player/mail_controller.h"
#include "core/player/player_controller.h"
#include "engine/canvas/controls/scroll_view.h"
#include "engine/registries.h"
#include "engine/render/display.h"
#include "model/player/mail.h"
#include "screens/shell/menu/main_screen_header.h"
#include "services/instant_action.h"
#include "services/localization/localizable.h"
#include "ui/effects/ui_particles.h"
#include "ui/scene/tween_presets.h"
#include "ui/screen/screen_actions.h"
#include "ui/sprites/currency_type_to_currency_sprite.h"
#include "ui/widgets/animated_grid_layout.h"
#include "views/optional_child.h"
#include "views/rewards/reward_views.h"

namespace tilehaven::screens {
namespace {

using core::GameClient;
using services::Localizable;
using services::ParameterList;
using ui::CurrencyTypeToCurrencySprite;

constexpr std::string_view NO_MAILS = "Cannot find list of mails in the player. Close the mailbox";
constexpr float REFRESH_PERIOD = 30;

Handle<core::MailController> Mails() {
  const auto hub = GameClient::Current();
  const auto player = hub ? hub->Player() : nullptr;
  return player ? player->Mails() : nullptr;
}

std::string Localized(const std::string& key) { return Localizable::Localize(key, {}, key); }

ParameterList MailParameters(const model::Mail& mail) {
  ParameterList parameters;
  const auto& variables = mail.mailVariables;
  const auto text = [&](std::string_view key) { return variables.ValueOr(key).ToString(); };
  if (!variables.empty() && text("leaderboardType") == "LEADERBOARD_PREKOM") {
    if (variables.Find("rank")) parameters.emplace_back("rank", text("rank"));
    if (variables.Find("season")) {
      const std::string season = text("season");
      const auto cut = season.find('_');
      // A season without a day part shows whole.
      std::string day = cut == std::string::npos ? season : season.substr(cut + 1);
      if (const auto next = day.find('_'); next != std::string::npos) day = day.substr(0, next);
      parameters.emplace_back("tournament", Localizable::Localize("LEADERBOARD_PREKOM", {{"season", day}},
                                                                  "Day " + day + "of Zovu zi Vevov"));
    }
  } else if (!variables.empty()) {
    for (const auto& [key, value] : variables) {
      std::string shown = value.ToString();
      if (key == "leaderboardType" || key == "season") shown = Localized(shown);
      if (key == "bossLevel") {
        if (const auto level = value.TryAs<int64_t>()) shown = FormatNumber(*level + 1, "N0");
      }
      parameters.emplace_back(key, shown);
      if (key == "season" && variables.Find("leaderboardType")) {
        const std::string board = text("leaderboardType");
        parameters.emplace_back("tournament",
                                Localizable::Localize(board + "_" + value.ToString(), {}, Localized(board)));
      }
    }
  }
  const auto player = GameClient::Current() ? GameClient::Current()->Player() : nullptr;
  parameters.emplace_back("player_name", player ? player->Name() : std::string());
  return parameters;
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
                             selectedMailId.Set(mail ? mail->_id : std::string());
                             raise();
                           }},
            .onSelectedAll = Raises(onSelectedAll, selectedMailIds),
            .onClose = Raises(onClose)};
  }
};

class OpenMailRewardsSummaryScreen final : public ui::OpenScreen<MailRewardsSummaryScreenController> {
  DECLARE_CLASS(OpenMailRewardsSummaryScreen, OpenScreen);

  EventParam onClose;

 private:
  Option BuildOption() override { return {.onClose = Raises(onClose)}; }
};

class DoMailClaimAnimation final : public services::InstantAction {
  DECLARE_CLASS(DoMailClaimAnimation, InstantAction);

  engine::StringParam mailItemId;

 private:
  void Run() override {
    const auto mailbox = MailboxScreenController::Current();
    if (!mailbox) return;
    if (const auto row = mailbox->MailItems.ValueOr(mailItemId.Get())) row->DoClaimAnimation();
  }
};

class DoMailClaimAllAnimation final : public services::InstantAction {
  DECLARE_CLASS(DoMailClaimAllAnimation, InstantAction);

  engine::StringListParam mailItems;

 private:
  void Run() override {
    const auto mailbox = MailboxScreenController::Current();
    if (!mailbox) return;
    for (const std::string& id : mailItems.Get()) {
      if (const auto row = mailbox->MailItems.ValueOr(id)) row->DoClaimAnimation();
    }
  }
};

class RefreshMailBoxScreen final : public services::InstantAction {
  DECLARE_CLASS(RefreshMailBoxScreen, InstantAction);

 private:
  void Run() override {
    if (const auto mailbox = MailboxScreenController::Current()) mailbox->RefreshMailbox(true);
  }
};

DEFINE_CLASS(OpenMailboxScreen, "Nimbra.Tilehaven.UI.OpenMailboxScreen", FIELD(onSelected), FIELD(onSelectedAll),
             FIELD(onClose), FIELD(selectedMailId), FIELD(selectedMailIds));
DEFINE_CLASS(OpenMailRewardsSummaryScreen, "Nimbra.Tilehaven.UI.OpenMailRewardsSummaryScreen", FIELD(onClose));
DEFINE_CLASS(DoMailClaimAnimation, "Nimbra.Tilehaven.UI.DoMailClaimAnimation", FIELD(mailItemId));
DEFINE_CLASS(DoMailClaimAllAnimation, "Nimbra.Tilehaven.UI.DoMailClaimAllAnimation", FIELD(mailItems));
DEFINE_CLASS(RefreshMailBoxScreen, "Nimbra.Tilehaven.UI.RefreshMailBoxScreen");

}  // namespace

DEFINE_CLASS(MailboxScreenController, "Nimbra.Tilehaven.UI.MailboxScreenController");
DEFINE_CLASS(MailItemViewController, "Nimbra.Tilehaven.UI.MailItemViewController");
DEFINE_CLASS(MailRewardsSummaryScreenController, "Nimbra.Tilehaven.UI.MailRewardsSummaryScreenController");

void MailboxScreenController::Register(engine::Registries& registries) {
  ui::AddScreen<OpenMailboxScreen, DoMailClaimAnimation, DoMailClaimAllAnimation, RefreshMailBoxScreen>(registries);
  registries.components.Add<MailItemViewController>();
}

void MailboxScreenController::OnFirstRun() {
  mailboxScrollRect = Child("[Mail Container]").Get<engine::ScrollView>();
  Base::OnFirstRun();
  if (const ui::Node particles = Child("[UIParticles]")) RewardParticles = particles->FindInChildren<ui::UIParticles>();
  CloseOn("[Close Btn]");
  if (const ui::Node all = Child("[Collect All Btn]")) all.OnClick(this, &Self::CollectAllBtnClicked);
  CallEvery(REFRESH_PERIOD, REFRESH_PERIOD, [this] { RefreshMailbox(false); });
}

bool MailboxScreenController::HasMails() {
  if (Mails()) return true;
  log::Warning(NO_MAILS);
  Close();
  return false;
}

void MailboxScreenController::SetupMailList() {
  if (!HasMails()) return;
  for (const Shared<model::Mail>& mail : Mails()->Mails()) {
    if (!mail || mail->mailRewardsClaimed) continue;
    Handle<MailItemViewController> row = MailItems.ValueOr(mail->_id);
    if (!row) {
      row = CreateFromTemplate("[Mail Item]", "[Mail Content]")->GetOrAdd<MailItemViewController>();
      MailItems[mail->_id] = row;
    }
    row->SetMail(mail);
    row->EnableCollectBtn(true);
    ui::Node(&row->Owner()).FindChild("[Collect Btn]").ClearOnClick().OnClick(this, [this, row, mail] {
      if (row) row->EnableCollectBtn(false);
      CollectMailBtnClicked(mail);
    });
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
  if (topPending > 0 && --topPending == 0) ScrollToTop();
}

void MailboxScreenController::RefreshMailbox(bool animate) {
  if (!HasMails()) return;
  for (const auto& [id, row] : OrderedMap(MailItems)) {
    const Shared<model::Mail> mail = Mails()->GetMailById(id);
    if (mail && !mail->mailRewardsClaimed && row) continue;
    if (row) row->Owner().Destroy();
    MailItems.Remove(id);
  }
  ShowListState(animate);
}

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

void MailboxScreenController::CollectAllBtnClicked() { option.onSelectedAll(MailItems.Keys()); }

void MailItemViewController::SetMail(Shared<model::Mail> value) {
  mail = std::move(value);
  if (WasCreated()) SetupItem(mail);
}

void MailItemViewController::OnFirstRun() {
  Base::OnFirstRun();
  SetupItem(mail);
  lastupdatedtime = GameClient::Current()->GetServerTime();
}

void MailItemViewController::SetupItem(const Shared<model::Mail>& shown) {
  if (!shown) return;
  requiresUpdate = true;
  const std::string& language = Localizable::Language();
  std::string title = shown->mailLocTitle.ValueOr(language);
  std::string content = shown->mailLocContent.ValueOr(language);
  if (title.empty() || content.empty()) {
    const ParameterList parameters = MailParameters(*shown);
    if (title.empty()) title = Localizable::Localize(shown->mailTitleDisplayID, parameters, "Mail");
    if (content.empty())
      content = Localizable::Localize(shown->mailContentDisplayID, parameters, "Welcome to Pengtide");
  }
  views::WriteIfPresent(Child("[Title]"), title);
  views::WriteIfPresent(Child("[Message]"), content);

  const bool rewarded = !shown->mailRewards.empty() && shown->mailRewards.front();
  views::ShowIfPresent(Child("[Item Graphic]"), rewarded);
  views::ShowIfPresent(Child("[Amount Label]"), rewarded);
  if (rewarded) {
    const model::GameCurrency& reward = *shown->mailRewards.front();
    if (!reward.currencyType.empty()) {
      if (const ui::Node icon = Child("[Item Graphic]")) {
        icon.SetImageFromSpriteLibrary(
            CurrencyTypeToCurrencySprite::GetLibraryName(reward.currencyType),
            CurrencyTypeToCurrencySprite::GetSpriteName(reward.currencyType, reward.currencyTypeDetail));
      }
    }
    views::WriteIfPresent(Child("[Amount Label]"),
                          ToText(reward.currencyAmount) + (reward.currencyType == "STAMINA_PERCENT" ? "%" : ""));
  }
  views::WriteIfPresent(Child("[Expiry Time]"),
                        shown->mailRewardsClaimed
                            ? Localizable::Localize("mailbox.mailItem.claimed.label", {}, "Mail Claimed")
                            : FormatExpiryTime(shown->mailExpiryDate));
}

std::string MailItemViewController::FormatExpiryTime(const std::optional<DateTime>& expiry) {
  if (!expiry) return {};
  const TimeSpan left = *expiry - GameClient::Current()->GetServerTime();
  if (left.TotalSeconds() < 0) return Localizable::Localize("mailbox.mailItem.expired.label", {}, "Mail Expired");
  const std::string span = left.TotalDays() > 1      ? Format("{0}d {1}h", left.Days(), left.Hours())
                           : left.TotalHours() > 1   ? Format("{0}h {1}m", left.Hours(), left.Minutes())
                           : left.TotalMinutes() > 1 ? Format("{0}m {1}s", left.Minutes(), left.Seconds())
                                                     : Format("{0}s", left.Seconds());
  return "<color=#EFDFB8>" + Localizable::Localize("mailbox.mailItem.expiryIn.label", {}, "Expiring in") + "</color> " +
         span;
}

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
      mail->mailExpiryDate && (*mail->mailExpiryDate - GameClient::Current()->GetServerTime()).TotalSeconds() < 0;
  if (!expired) return views::WriteIfPresent(expiry, FormatExpiryTime(mail->mailExpiryDate));
  if (!requiresUpdate) return;
  views::WriteIfPresent(label, Localizable::Localize("mailbox.mailItem.expired.button.label", {}, "Expired"));
  EnableCollectBtn(false);
  views::WriteIfPresent(expiry, Localizable::Localize("mailbox.mailItem.expired.label", {}, "Mail Expired"));
  requiresUpdate = false;
}

void MailItemViewController::SlowUpdate() {
  if (!requiresUpdate || !mail) return;
  // About once a second, so that a countdown in seconds keeps moving.
  const DateTime now = GameClient::Current()->GetServerTime();
  if ((now - lastupdatedtime).Seconds() <= 0) return;
  UpdateStatus();
  lastupdatedtime = now;
}

void MailItemViewController::EnableCollectBtn(bool enabled) { Child("[Collect Btn]").SetInteractable(enabled); }

void MailItemViewController::DoClaimAnimation() {
  const auto mailbox = MailboxScreenController::Current();
  if (!mailbox || !mail) return;
  const ui::Node button = Child("[Collect Btn]");
  if (!mail->mailRewards.empty() && mail->mailRewards.front() && mailbox->RewardParticles && button) {
    const model::GameCurrency& reward = *mail->mailRewards.front();
    const auto header = MainScreenHeaderController::Current();
    if (header)
      mailbox->RewardParticles->SetDestinationObject(header->ResourceDisplayLabelByCurrencyType(reward.currencyType));
    mailbox->RewardParticles->SetParticleImage(
        CurrencyTypeToCurrencySprite::GetLibraryName(reward.currencyType),
        CurrencyTypeToCurrencySprite::GetSpriteName(reward.currencyType, reward.currencyTypeDetail));
    const int count = static_cast<int>(std::clamp<int64_t>(reward.currencyAmount, 0, 10));
    if (header) mailbox->RewardParticles->SpawnEffectFlyToSelf(button->Position(), count, 0.25f);
  }
  CallAfter(0.4f, [this] {
    ui::TweenPresets::FlyOutHorizontal(&Owner(), -static_cast<float>(engine::Display::Width()), 0.4f)
        .Ease(engine::Ease::InBack)
        .OnComplete(this, [] {
          if (const auto open = MailboxScreenController::Current()) open->RefreshMailbox(true);
        });
  });
}

void MailRewardsSummaryScreenController::Register(engine::Registries& registries) {
  ui::AddScreen<OpenMailRewardsSummaryScreen>(registries);
}

void MailRewardsSummaryScreenController::Bind() { Child("[Confirm Btn]").OnClick(this, &Self::OnConfirmPurchase); }

void MailRewardsSummaryScreenController::Setup() {
  views::WriteIfPresent(Child("[Banner Label]"), Localizable::Localize("mailbox.claimAll.summary.title"));
  views::WriteIfPresent(Child("[Description Label]"), Localizable::Localize("mailbox.claimAll.summary.message"));
  Child("[Pack Resources]").Clear(true);
  const auto mails = Mails();
  if (!mails) return;
  for (const Shared<model::GameCurrency>& reward : mails->ObtainedRewards()) {
    if (!reward) continue;
    CreateFromTemplate("[Pack Item Template]", "[Pack Resources]")
        ->GetOrAdd<views::PackResourceViewController>()
        ->SetupPackResourceDetailed(*reward);
  }
}

void MailRewardsSummaryScreenController::OnConfirmPurchase() {
  if (const auto mails = Mails()) mails->UpdatePlayerFromCache();
  if (const auto mailbox = MailboxScreenController::Current()) mailbox->RefreshMailbox(false);
  option.onClose();
  Close();
}

}  // namespace tilehaven::screens
