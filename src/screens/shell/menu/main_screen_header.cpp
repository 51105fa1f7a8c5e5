/*
 * Shows the player's level, balances, energy countdown and new mail in the bar above the menus,
 * and reports presses on it. Bind looks up the labels and fills them once, and SlowUpdate repeats
 * that while automatic updates are on or one was requested. The avatar and its badge follow the
 * player's own update event instead. Graph actions open the header, change its layer or control
 * its updates. Bind must run before SlowUpdate, which relies on the handles it finds.
 */
#include "screens/shell/menu/main_screen_header.h"

#include "base/run_state_fwd.h"
#include "core/player/mail_controller.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "model/util/saturate.h"
#include "platform/preferences.h"
#include "screens/shell/local_player.h"
#include "screens/shell/menu/main_screen_frame.h"
#include "screens/shell/menu/notify_counter.h"
#include "screens/shell/optional_button.h"
#include "ui/dialogs/info_panel_screen.h"
#include "ui/screen/screen_actions.h"
#include "ui/screen/screen_stack.h"
#include "ui/widgets/countdown_label.h"
#include "views/badge/player_avatar_frame_view_controller.h"
#include "views/optional_child.h"
#include "views/rewards/player_resource_label_view_controller.h"

namespace tilehaven::screens {
namespace {

using core::PlayerController;
using views::PlayerResourceLabelViewController;

// From this level on, a player who has never opened the profile is pointed to it.
constexpr int PROFILE_HINT_LEVEL = 5;

// Lets a graph open the header, with one event for each button. The four add events belong to the
// balances, which act as buttons themselves.
class OpenMainScreenHeader final : public ui::OpenScreen<MainScreenHeaderController> {
  DECLARE_CLASS(OpenMainScreenHeader, OpenScreen);

  EventParam mailboxSelected, newsSelected, settingSelected, avatarSelected, addChipsSelected, addGemsSelected,
      addStaminaSelected, addPrivateRoomKeysSelected;

 private:
  Option BuildOption() override {
    return {.onMailboxBtnClicked = Raises(mailboxSelected),
            .onNewsBtnClicked = Raises(newsSelected),
            .onSettingBtnClicked = Raises(settingSelected),
            .onPlayerProfileBtnClicked = Raises(avatarSelected),
            .onAddChipsBtnClicked = Raises(addChipsSelected),
            .onAddGemsBtnClicked = Raises(addGemsSelected),
            .onAddStaminaBtnClicked = Raises(addStaminaSelected),
            .onAddPrivateRoomKeysBtnClicked = Raises(addPrivateRoomKeysSelected)};
  }
};

// Does nothing while there is no header.
class HeaderAction : public ui::ScreenAction {
 protected:
  // Handing over the header's kind settles which screen the base passes to Run, so the cast there
  // fits.
  HeaderAction() : ScreenAction(MainScreenHeaderController::Kind()) {}

 private:
  virtual void Change(MainScreenHeaderController& header) = 0;

  // Final, so that the check for a missing header holds for each action derived from this. They
  // put their work into Change and can count on a header.
  void Run(Handle<ui::ScreenBase> screen) final {
    if (screen) Change(*screen.As<MainScreenHeaderController>());
  }
};

class SetMainScreenHeaderInfront final : public HeaderAction {
  DECLARE_CLASS(SetMainScreenHeaderInfront, HeaderAction);

 private:
  void Change(MainScreenHeaderController& header) override {
    // With the top screen at order 20 the header goes to 21. On an empty stack it stays where it
    // is.
    if (const auto top = ui::UIScreenStack::Top()) header.SetSortOrder(top->SortOrder() + 1);
  }
};

class ResetMainScreenHeaderLayer final : public HeaderAction {
  DECLARE_CLASS(ResetMainScreenHeaderLayer, HeaderAction);

 private:
  // Goes back to the order taken in OnCreate, not to the one before the last raise, so a single
  // reset undoes several raises.
  void Change(MainScreenHeaderController& header) override { header.SetSortOrder(header.originalSortOrder); }
};

class SetMainHeaderAutoUpdate final : public HeaderAction {
  DECLARE_CLASS(SetMainHeaderAutoUpdate, HeaderAction);

  BoolParam isAutoUpdate;

 private:
  // While this is off, SlowUpdate leaves level and balances as they stand, apart from a forced
  // pass.
  void Change(MainScreenHeaderController& header) override { header.SetAutoUpdate(isAutoUpdate.Get()); }
};

class SetMainHeaderForceUpdate final : public HeaderAction {
  DECLARE_CLASS(SetMainHeaderForceUpdate, HeaderAction);

 private:
  void Change(MainScreenHeaderController& header) override { header.RequestUpdate(); }
};

DEFINE_CLASS(OpenMainScreenHeader, "Nimbra.Tilehaven.UI.OpenMainScreenHeader", FIELD(mailboxSelected),
             FIELD(newsSelected), FIELD(settingSelected), FIELD(avatarSelected), FIELD(addChipsSelected),
             FIELD(addGemsSelected), FIELD(addStaminaSelected), FIELD(addPrivateRoomKeysSelected));
DEFINE_CLASS(SetMainScreenHeaderInfront, "Nimbra.Tilehaven.UI.SetMainScreenHeaderInfront");
DEFINE_CLASS(ResetMainScreenHeaderLayer, "Nimbra.Tilehaven.UI.ResetMainScreenHeaderLayer");
DEFINE_CLASS(SetMainHeaderAutoUpdate, "Nimbra.Tilehaven.UI.SetMainHeaderAutoUpdate", FIELD(isAutoUpdate));
DEFINE_CLASS(SetMainHeaderForceUpdate, "Nimbra.Tilehaven.UI.SetMainHeaderForceUpdate");

bool HasProfileNews(const PlayerController& player) {
  const auto& preferences = Use<platform::Preferences>();
  // The preference holds a count of frames to compare with those owned: with 3 stored and 4 owned
  // there is news. A count equal to or above the number owned gives none.
  const bool newFrame = preferences.GetInt("player.borderCount") < std::ssize(player.Borders());
  const bool neverOpened = preferences.GetInt("player.hasOpenedPlayerProfile") == 0;
  return newFrame || (neverOpened && player.Level() >= PROFILE_HINT_LEVEL);
}

}  // namespace

DEFINE_CLASS(MainScreenHeaderController, "Nimbra.Tilehaven.UI.MainScreenHeaderController");

void MainScreenHeaderController::Register(engine::Registries& registries) {
  ui::AddScreen<OpenMainScreenHeader, SetMainScreenHeaderInfront, ResetMainScreenHeaderLayer, SetMainHeaderAutoUpdate,
                SetMainHeaderForceUpdate>(registries);
}

Handle<engine::SceneObject> MainScreenHeaderController::ResourceDisplayLabelByCurrencyType(
    std::string_view currencyTypeString) const {
  using enum model::CurrencyType;
  // Text that names no currency gives an empty result, which equals none of the types below and so
  // ends at the player's badge. Currencies without a balance in the header end there too.
  const auto type = TryParseEnum<model::CurrencyType>(currencyTypeString);
  if (type == GEMS || type == CASH_GEMS) return Child("[Gem Balance]").FindChild("Icon");
  if (type == STAMINA || type == STAMINA_PERCENT) return Child("[Energy Balance]").FindChild("Icon");
  if (type == CHIPS || type == SYSTEM_CHIPS) return Child("[Chip Balance]").FindChild("Icon");
  return PlayerBadge();
}

void MainScreenHeaderController::UpdateHeaderProfile() {
  const auto player = LocalPlayer();
  if (!player) return;
  if (const auto badge = PlayerBadge().Get<views::PlayerAvatarFrameViewController>()) badge->SetPlayer(player);
  // Set on each player update, so the badge goes out again once HasProfileNews no longer holds.
  views::ShowIfPresent(Child("[Player Profile Notification Badge]"), HasProfileNews(*player));
}

void MainScreenHeaderController::OnCreate() {
  Base::OnCreate();
  // Taken this early because a graph may raise the header before its first run.
  originalSortOrder = SortOrder();
}

void MainScreenHeaderController::Bind() {
  chipLabel = Child("[Chip Balance]").Get<PlayerResourceLabelViewController>();
  gemLabel = Child("[Gem Balance]").Get<PlayerResourceLabelViewController>();
  energyLabel = Child("[Energy Balance]").Get<PlayerResourceLabelViewController>();
  privateRoomKeysLabel = Child("[Private Room Key]").Get<PlayerResourceLabelViewController>();
  // The group is looked up inside the energy label, so wherever it exists the label does too.
  // ShowRegeneration depends on that.
  if (energyLabel) energyRegenGroup = energyLabel->Child("[Energy Regen Group]");
  // Hidden from the start, because ShowRegeneration sets the countdown only when it finds the
  // group inactive.
  if (energyRegenGroup) energyRegenGroup.SetActive(false);

  ReportIfPresent(*this, "[Mail Btn]", option.onMailboxBtnClicked);
  ReportIfPresent(*this, "[News Btn]", option.onNewsBtnClicked);
  ReportIfPresent(*this, "[Settings Btn]", option.onSettingBtnClicked);
  ReportIfPresent(*this, "[Player Avatar]", option.onPlayerProfileBtnClicked);
  ReportIfPresent(*this, "[Chip Balance]", option.onAddChipsBtnClicked);
  ReportIfPresent(*this, "[Gem Balance]", option.onAddGemsBtnClicked);
  ReportIfPresent(*this, "[Energy Balance]", option.onAddStaminaBtnClicked);
  ReportIfPresent(*this, "[Private Room Key]", option.onAddPrivateRoomKeysBtnClicked);
  if (const ui::Node level = Child("[Player Level Btn]")) level.OnClick(this, &Self::ExplainLevel);

  // Has to be read before ShowBalances, which overwrites the label's format while the energy is
  // above capacity. This copy is what brings the template's format back.
  if (energyLabel) energyFormat = energyLabel->Format;
  if (const auto player = LocalPlayer()) {
    ShowLevel(*player);
    // The balances a player arrives with are no gain: they stand at once, and only later changes roll.
    ShowBalances(*player);
    for (const auto& label : {chipLabel, gemLabel, energyLabel, privateRoomKeysLabel}) {
      if (label) label->ShowResourceNow();
    }
    player->OnPlayerUpdateEvent().Subscribe(this, &Self::UpdateHeaderProfile);
    // Mail count, energy countdown and the state of the energy button are not filled in here but
    // in SlowUpdate.
    RequestSlowUpdate();
  }
}

void MainScreenHeaderController::SlowUpdate() {
  const auto player = LocalPlayer();
  // Without a player a forced update stays pending, as the flag is cleared only after this check.
  if (!player || !(autoUpdate || forceUpdate)) return;
  // A forced update is good for one pass. With automatic updates off, the next pass stops above
  // again.
  forceUpdate = false;
  ShowLevel(*player);
  ShowBalances(*player);
  if (!energyRegenGroup) return;

  ShowRegeneration(*player);
  if (const auto mailCounter = Child("[Mail Btn]").Get<NotifyCounterViewController>()) {
    // Until the mailbox is there, the count is 0.
    mailCounter->Counter = player->Mails() ? player->Mails()->NewMailCount() : 0;
  }
  if (const auto energyBtn = Child("[Energy Balance]").Get<engine::Button>()) {
    // More energy can be added only below the maximum: at 29 of 30 the button works, at 30 or
    // above it does not.
    energyBtn->SetInteractable(player->CurrentStamina() < player->MaxStamina());
  }
}

Handle<ui::ScreenTransitionGroup> MainScreenHeaderController::GenerateOpenningTransition() {
  return SlideInFrom(ScreenEdge::Top, *this);
}

Handle<ui::ScreenTransitionGroup> MainScreenHeaderController::GenerateClosingTransition() {
  return SlideOutTo(ScreenEdge::Top, *this);
}

// The badge may lie at some depth below the avatar button, hence the search through descendants.
// The result is empty if the avatar itself is missing.
ui::Node MainScreenHeaderController::PlayerBadge() const {
  const ui::Node avatar = Child("[Player Avatar]");
  return avatar ? avatar->FindDescendant("[Player Rectangular Frame Avatar]") : nullptr;
}

void MainScreenHeaderController::ShowLevel(const PlayerController& player) {
  views::WriteIfPresent(Child("[Player Level Label]"), std::to_string(player.Level()));
  if (const auto expFillBar = Child("[Exp Bar Fill]").Get<engine::Image>()) {
    // Both numbers are converted before the division, since dividing whole numbers would leave the
    // bar at 0 until the level is complete. 250 of 1000 fills a quarter.
    expFillBar->SetFillAmount(static_cast<float>(player.Exp()) / static_cast<float>(player.ExpToLevel()));
  }
}

void MainScreenHeaderController::ShowBalances(const PlayerController& player) {
  if (chipLabel) chipLabel->Resource = player.Chips();
  if (gemLabel) gemLabel->Resource = player.Gems();
  if (privateRoomKeysLabel) privateRoomKeysLabel->Resource = player.PrivateRoomKeys();
  if (energyLabel) {
    // Resource and capacity are both set before the format is chosen, as the choice compares them.
    // At 35 of 30 the label shows a plain 35; at 20 of 30 it uses the template's format.
    energyLabel->Resource = player.CurrentStamina();
    energyLabel->Capacity = player.MaxStamina();
    // Energy bought or won beyond the capacity is kept; a fraction above one would read as a fault.
    energyLabel->Format = energyLabel->Resource > energyLabel->Capacity ? "{0:#,##0}" : energyFormat;
  }
}

// Called only where energyRegenGroup exists, which is why energyLabel is used without a check.
void MainScreenHeaderController::ShowRegeneration(const PlayerController& player) {
  // The seconds read 0 throughout the last one, which hides the group and so starts the next countdown.
  const double seconds = player.SecondsUntilNextStaminaRegen();
  const auto energyRegenLabel = energyLabel->Child("[Energy Regen Label]").Get<ui::CountdownLabel>();
  // The duration is set once for each countdown, while the group is still hidden. With 90 seconds
  // left, the first pass sets 90 and the line below shows the group; the next passes find it
  // active and leave the label to count by itself. At 0 the group is hidden, ready for the next
  // start. Showing the group before this check would keep the duration from being set.
  if (seconds > 0 && energyRegenLabel && !energyRegenGroup->IsActiveInScene()) energyRegenLabel->SetDuration(seconds);
  energyRegenGroup.SetActive(seconds > 0);
}

void MainScreenHeaderController::ExplainLevel() {
  const auto player = LocalPlayer();
  // The subtraction is done in a wider type and then clamped to 64 bits, so extreme values cannot
  // overflow. With 1000 needed and 250 gained the panel says 750.
  const auto expToGo = model::Saturate<int64_t>(model::WideInt(player->ExpToLevel()) - player->Exp());
  ui::InfoPanelScreenController::Open(
      {.infoTitleKey = "infopanel.playerLevel.title.label",
       .infoMsgKey = "infopanel.playerLevel.msg.label",
       .infoMsgParams = {{"playerLevel", player->Level()}, {"playerExpToLevel", expToGo}}});
}

}  // namespace tilehaven::screens
