/*
 * Looks up the ongoing machine of the banner's type and derives everything it shows from that one
 * result: countdown, button state, colours and prizes. UpdateSmallMaryProperties is the single way
 * in for a refresh; it runs when the callback is set, when the screen asks, and from the
 * countdown's end step, so the banner moves on to the next state by itself. The machine it finds
 * is kept for the click, which passes its id to the callback.
 */
#include "screens/shop/small_mary/small_mary_banner.h"

#include "core/events/countdown_handler.h"
#include "core/events/small_mary_controller.h"
#include "core/hub/configured.h"
#include "engine/canvas/controls/button.h"
#include "model/config/game_config.h"
#include "screens/shop/small_mary/small_mary_rewards_animation.h"
#include "services/localization/localizable.h"

namespace tilehaven::screens {

using core::Hub;
using services::Localizable;

DEFINE_CLASS(SmallMaryBannerViewController, "Nimbra.Tilehaven.UI.SmallMaryBannerViewController", FIELD(smallMaryType),
             FIELD(activeColor), FIELD(inactiveIconColor), FIELD(inactiveBGColor), FIELD(inactiveTextBGColor),
             FIELD(inactiveTitleTextColor), FIELD(inactiveColor), FIELD(activeSceneObjects),
             FIELD(inactiveSceneObjects));

void SmallMaryBannerViewController::OnFirstRun() {
  Base::OnFirstRun();
  Child("[Background]").OnClick(this, &Self::Clicked);
  FindParts();
}

// The screen may refresh a banner before the banner's own first run.
void SmallMaryBannerViewController::FindParts() {
  // The flag is set before the lookups, so they run once even if a part is absent; later code
  // tests the handles for that reason.
  if (std::exchange(partsFound, true)) return;
  animationVC = Child("[Icon]").Get<SmallMaryRewardsAnimationViewController>();
  if (const ui::Node timer = Child("[Countdown Timer]")) CountdownHandler = timer.Get<core::CountdownHandler>();
}

void SmallMaryBannerViewController::SetCallback(Callback<std::string> callback) {
  UpdateSmallMaryProperties();
  onClick = std::move(callback);
}

void SmallMaryBannerViewController::Clicked() {
  // The time is checked again at the click, since the machine may have ended after the last
  // refresh.
  if (smallMaryProperties && smallMaryProperties->IsSmallMaryOnGoing(Hub::Current()->GetServerTime())) {
    onClick(smallMaryProperties->smallMaryID);
  }
}

void SmallMaryBannerViewController::UpdateSmallMaryProperties() {
  FindParts();
  const Handle<Hub> hub = Hub::Current();
  // One reading of the server time serves both the lookup and the button, so the two can't
  // disagree about a machine at the edge of its window. A current hub is required here.
  const DateTime now = hub->GetServerTime();
  const auto machines = core::Configured<model::ConfigSmallMary>();
  // Without a configuration the properties become null, which leads to the "coming soon" text and
  // a disabled button.
  smallMaryProperties = machines ? machines->GetOngoingSmallMaryPropertiesByType(smallMaryType, now) : nullptr;
  SetUpTimer();
  EnableButton(smallMaryProperties && smallMaryProperties->IsSmallMaryOnGoing(now));
  if (animationVC)
    animationVC->UpdateRewards(core::SmallMaryController::GetSmallMarySpecialRewards(smallMaryProperties));
}

void SmallMaryBannerViewController::SetUpTimer() {
  if (!smallMaryProperties) return ShowComingSoon();
  if (!CountdownHandler) return;
  const auto& schedule = smallMaryProperties->smallMaryCountdown;
  const Shared<model::DateRange> window =
      schedule ? schedule->GetNextDateRange(Hub::Current()->GetServerTime()) : nullptr;
  // Steps are added in time order, start before end, and a missing bound leaves out its step. A
  // window from 10:00 to 12:00 gives one step aimed at 10:00 with "Starting in" and one aimed at
  // 12:00 with "Ending in". Only the second carries the refresh, because that is when another
  // machine may take over.
  std::vector<core::CountdownEvent> steps;
  if (window && window->start) {
    steps.push_back({*window->start, {this, [this] { ShowState("smallmary.banner.startingin", "Starting in"); }}, {}});
  }
  if (window && window->end) {
    steps.push_back({*window->end,
                     {this, [this] { ShowState("smallmary.banner.endingin", "Ending in"); }},
                     {this, &Self::UpdateSmallMaryProperties}});
  }
  CountdownHandler->UpdateCountdowns(Child("[Countdown Timer Label]"), steps, {this, &Self::ShowComingSoon});
}

void SmallMaryBannerViewController::ShowComingSoon() {
  if (CountdownHandler) CountdownHandler->Reset();
  Child("[Countdown State Label]").SetText(Localizable::Localize("smallmary.banner.comingsoon", {}, "Coming soon"));
  // Hidden since there is no time to show; ShowState makes the label visible again.
  Child("[Countdown Timer Label]").SetActive(false);
}

void SmallMaryBannerViewController::ShowState(std::string_view key, std::string_view fallback) {
  Child("[Countdown State Label]").SetText(Localizable::Localize(key, {}, fallback));
  Child("[Countdown Timer Label]").SetActive(true);
}

// Swaps the two object sets, so each object in them is shown in exactly one state, and recolours
// the parts. Enabled parts share activeColor, while disabled ones take a colour by part. Empty
// entries and parts that the template lacks are skipped.
void SmallMaryBannerViewController::EnableButton(bool enabled) {
  Child("[Background]").SetInteractable(enabled);
  for (const auto& object : activeSceneObjects) {
    if (object) object->SetActive(enabled);
  }
  for (const auto& object : inactiveSceneObjects) {
    if (object) object->SetActive(!enabled);
  }
  const auto tint = [&](std::string_view name, engine::Color inactive) {
    if (const ui::Node part = Child(name)) part.SetColor(enabled ? activeColor : inactive);
  };
  tint("[Icon]", inactiveIconColor);
  tint("[Background]", inactiveBGColor);
  tint("[Text Banner]", inactiveTextBGColor);
  tint("[Type Label]", inactiveTitleTextColor);
  tint("[Countdown State Label]", inactiveColor);
  tint("[Countdown Timer Label]", inactiveColor);
}

}  // namespace tilehaven::screens
