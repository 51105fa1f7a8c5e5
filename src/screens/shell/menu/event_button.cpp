/*
 * Draws one event's card and keeps it current. SetupDisplay hands over the event's controller and
 * subscribes to its state updates, and each of those redraws the card through UpdateDisplay.
 * Between them SlowUpdate rewrites just the countdown, and asks the controller to check for
 * updates once the due time has passed. A card whose event is gone removes itself, at once or when
 * the pointer is released. The drawing methods read the controller unchecked, so they must not run
 * before SetupDisplay.
 */
#include "screens/shell/menu/event_button.h"

#include "base/text.h"
#include "core/events/boss_controller.h"
#include "core/events/event_mode_controller.h"
#include "core/hub/hub.h"
#include "core/player/player_controller.h"
#include "core/records/asset_config.h"
#include "engine/animation/animator.h"
#include "engine/canvas/controls/button.h"
#include "engine/input/input.h"
#include "model/config/config_event.h"
#include "services/localization/localizable.h"
#include "views/optional_child.h"
#include "views/rewards/reward_views.h"

namespace tilehaven::screens {

using core::Hub;
using services::Localizable;
using views::ShowIfPresent;
using views::WriteIfPresent;
using enum core::EventState;

DEFINE_CLASS(EventButtonViewController, "Nimbra.Tilehaven.UI.EventButtonViewController",
             FIELD_AS(formatDays, "_FORMAT_DAYS"), FIELD_AS(formatHours, "_FORMAT_HOURS"),
             FIELD_AS(formatMinutes, "_FORMAT_MINUTES"), FIELD_AS(formatSeconds, "_FORMAT_SECONDS"));

// Draws straight away instead of waiting for the next state update, so the card does not stand
// with the template's placeholder content.
void EventButtonViewController::SetupDisplay(Handle<core::EventModeController> eventMode) {
  controller = eventMode;
  controller->OnEventStateUpdate.Subscribe(this, &Self::UpdateDisplay);
  UpdateDisplay();
}

// Without a controller or an asset record the template's own order counts. States that have no
// case here share eventNotVisible.
int EventButtonViewController::GetOrder() const {
  if (!controller || !controller->EventAssetConfig()) return order;
  const core::ButtonOrder& orders = controller->EventAssetConfig()->ButtonOrder();
  switch (controller->CurrentEventState()) {
    case START:
      return orders.eventStart;
    case OPEN:
      return orders.eventOpen;
    case CLOSE:
      return orders.eventClose;
    case END:
      return orders.eventEnd;
    default:
      return orders.eventNotVisible;
  }
}

void EventButtonViewController::OnCreate() {
  Base::OnCreate();
  eventBtn = Get<engine::Button>();
  animator = Child("[Active]").Get<engine::Animator>();
}

void EventButtonViewController::OnFirstRun() {
  Base::OnFirstRun();
  // ShowState sets the button and this picture together. A button that has had no SetupDisplay yet
  // gets its picture matched here to the template's interactable setting.
  if (eventBtn) ShowIfPresent(Child("[Disabled]"), !eventBtn->IsInteractable());
}

void EventButtonViewController::OnFrame() {
  Base::OnFrame();
  if (leaving && !engine::Input::PointerHeld()) Owner().Destroy();
}

void EventButtonViewController::UpdateDisplay() {
  // A fresh update calls off a removal that was waiting for the press to end. If the event is
  // still gone, TakeAway below sets the flag again.
  leaving = false;
  const std::string type = controller->Event()->eventType;
  // The key is built from the lowercased type: BOSS_BLOODBATH looks up
  // "mainmenu.boss_bloodbath.title.label".
  WriteIfPresent(Child("[Event Label]"), Localizable::Localize("mainmenu." + ToLower(type) + ".title.label", {}, type));

  if (type == "PREKOM") {
    ShowPreEventDay();
    // Leaves before ShowState and ShowDate, which have nothing to draw for a pre-event that is
    // unavailable.
    if (controller->CurrentEventState() == UNAVAILABLE) return TakeAway();
  } else if (type == "BOSS" || type == "BOSS_BLOODBATH") {
    ConfigureBossButton(type == "BOSS_BLOODBATH");
  }
  ShowState(Contains(type, "BOSS"));
  // Relies on the order in which EventState declares its values: whatever comes after END counts
  // as gone. A new state has to be placed with that in mind.
  if (controller->CurrentEventState() > END) return TakeAway();
  ShowDate();
}

// The cards after this one close up into its place, and would slip from under a press that is held on one of them: a
// card whose event has gone waits, locked, until the press is let go.
void EventButtonViewController::TakeAway() {
  if (!engine::Input::PointerHeld()) return Owner().Destroy();
  ShowState(false);
  leaving = true;
}

// The season number serves as the day here, and 0 means that there is none: the container is
// hidden and the labels are left alone. The weekday comes from the opening time and completes the
// key, as in "prekom.day.label.Monday".
void EventButtonViewController::ShowPreEventDay() {
  const int day = controller->CurrentEventSeason();
  ShowIfPresent(Child("[Status Container]"), day != 0);
  if (day == 0) return;
  const std::string weekday = controller->EventOpenTime().ToString("dddd");
  WriteIfPresent(Child("[Day Counter]"),
                 Localizable::Localize("prekom.season.label", {{"season", day}}, Format("Day {0}", day)));
  WriteIfPresent(Child("[Day Label]"), Localizable::Localize("prekom.day.label." + weekday, {}, weekday));
}

void EventButtonViewController::ConfigureBossButton(bool bloodbath) {
  const auto boss = Hub::Current()->BossController();
  const auto player = Hub::Current()->Player();
  const int level = bloodbath ? player->Model()->playerBossBloodBathLevel : player->Model()->playerBossLevel;

  Shared<model::GameCurrency> reward;
  // With a maximum of 10, a player at level 9 still sees the final reward. At level 10 the reward
  // stays empty and its container is hidden.
  if (level < boss->GetBossMaxLevel(bloodbath)) {
    const core::BossFinalRewardDetails details = boss->GetBossFinalRewardDetails(bloodbath);
    // A replacement, where there is one, takes precedence over the regular reward.
    reward = details.replacementGameCurrency ? details.replacementGameCurrency : details.gameCurrency;
  }
  ShowIfPresent(Child("[Final Reward Container]"), bool(reward));
  if (!reward) return;

  const std::string& detail = reward->currencyTypeDetail;
  const bool isTileBacking = reward->currencyType == "TILE_BACKING";
  if (const auto view = Child("[Reward Container]").Get<views::RewardViewController>()) view->SetUp(reward, true);
  // A tile backing goes by its title, and any other reward by its amount: 5000 reads "x5,000".
  WriteIfPresent(Child("[Reward Name]"),
                 isTileBacking ? Localizable::Localize("matchCustomizationGallery.TILE_BACKING.info.title." + detail)
                               : Format("x{0:N0}", reward->currencyAmount));
  ShowIfPresent(Child("[New Label Container]"),
                isTileBacking && !player->PlayerHasMatchEffectSkin(reward->currencyType, detail));
}

void EventButtonViewController::ShowState(bool isBoss) {
  const core::EventState state = controller->CurrentEventState();
  const bool counting = state == START || state == OPEN;
  const bool available = state != UNAVAILABLE;
  ShowIfPresent(Child("[Date Backing]"), counting);
  ShowIfPresent(Child("[Duration]"), counting);
  // A boss card keeps its active look in each state but UNAVAILABLE, other cards only while OPEN.
  // The animator below runs only while OPEN for both, so a boss in CLOSE looks active but stands
  // still.
  ShowIfPresent(Child("[Active]"), isBoss ? available : state == OPEN);
  if (animator) animator->SetEnabled(state == OPEN);
  ShowIfPresent(Child("[Lock]"), !available);
  ShowIfPresent(Child("[Disabled]"), !available);
  if (eventBtn) eventBtn->SetInteractable(available);
}

// Counts down to the opening in START and to the closing in OPEN, the two states for which
// ShowState shows "[Duration]". In UNAVAILABLE the text stays empty, which clears the label.
void EventButtonViewController::ShowDate() {
  const DateTime now = Hub::Current()->GetServerTime();
  std::string text;
  switch (controller->CurrentEventState()) {
    case UNAVAILABLE:
      break;
    case START:
      UpdateTimer(controller->EventOpenTime() - now);
      text = Localizable::Localize("mainmenu.startingin");
      break;
    case OPEN:
      UpdateTimer(controller->EventCloseTime() - now);
      text = Localizable::Localize("mainmenu.closingin");
      break;
    case CLOSE:
    case END:
      text = Localizable::Localize("mainmenu.ended");
      break;
  }
  WriteIfPresent(Child("[Date Label]"), text);
}

void EventButtonViewController::UpdateEventCountdown() {
  // SlowUpdate can come before SetupDisplay, hence the check for a controller.
  const std::optional<DateTime> next = controller ? controller->NextEventUpdateTime() : std::nullopt;
  if (!next) return;
  const DateTime now = Hub::Current()->GetServerTime();
  // Nothing is redrawn here: the card changes when the controller reports a new state. Returning
  // also keeps a negative time from reaching the timer.
  if (now >= *next) return controller->CheckForConfigUpdates();
  UpdateTimer(*next - now);
}

void EventButtonViewController::UpdateTimer(TimeSpan left) {
  WriteIfPresent(Child("[Duration]"), FormatSpan(left, formatDays, formatHours, formatMinutes, formatSeconds));
}

}  // namespace tilehaven::screens
