/*
 * Runs the roulette screen, from the choice of a banner to the end of a spin. ShowSmallMary loads
 * a machine into smallMaryProperties, on which the update methods for slots, cost and points
 * depend; HideSmallMary clears it again. The draw button only raises an event, and the
 * SmallMarySpin action later calls Spin, which leads through OnSpinStopped to OnSpinEnded. There
 * the held-back player record is applied before anything is redrawn. UpdateLuckyPointsBar has to
 * run before UpdateDrawCost, which reads the spin count it stores.
 */
#include "screens/shop/small_mary/small_mary_screen.h"

#include <algorithm>

#include "base/log.h"
#include "base/text.h"
#include "core/events/countdown_handler.h"
#include "core/hub/configured.h"
#include "core/player/player_controller.h"
#include "engine/animation/animator.h"
#include "engine/canvas/controls/slider.h"
#include "engine/canvas/controls/toggle.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/image.h"
#include "engine/render/sprite.h"
#include "engine/tween/value_tweens.h"
#include "model/config/game_config.h"
#include "model/player/player.h"
#include "screens/shell/local_player.h"
#include "screens/shop/small_mary/small_mary_banner.h"
#include "screens/shop/small_mary/small_mary_reward_slot.h"
#include "services/instant_action.h"
#include "services/localization/localizable.h"
#include "ui/effects/reward_spinner.h"
#include "ui/screen/screen_actions.h"
#include "ui/sprites/currency_type_to_currency_sprite.h"

namespace tilehaven::screens {

using core::Hub;
using engine::Color;
using model::CurrencyType;
using services::Localizable;
using ui::Node;
using Icons = ui::CurrencyTypeToCurrencySprite;

namespace {

constexpr std::string_view SLOTS = "[Small Mary Slots]";
constexpr Color GREYED{0.5f, 0.5f, 0.5f, 1};
constexpr float BAR_SECONDS = 0.2f;

// Ties each callback of the screen's option to a graph event, along with the params that take the
// callback's arguments. Their order has to match the callback's: for a preview that is type, name,
// level.
class OpenSmallMaryScreen final : public ui::OpenScreen<SmallMaryScreenController> {
  DECLARE_CLASS(OpenSmallMaryScreen, OpenScreen);

  StringParam smallMaryID, customizableType, customizableName, selectedCategory;
  IntParam customizableLevel;
  EventParam onInfoClicked, onSmallMaryWinnerHistoryClicked, onPreviewCustomizable, smallMarySpin, onClose,
      onNotifyGuaranteedSpecial;

 private:
  Option BuildOption() override {
    return {
        .onInfoClicked = Raises(onInfoClicked),
        .onSmallMaryWinnerHistoryClicked = Raises(onSmallMaryWinnerHistoryClicked, selectedCategory),
        .onPreviewCustomizable = Raises(onPreviewCustomizable, customizableType, customizableName, customizableLevel),
        .onClose = Raises(onClose),
        .smallMarySpin = RaisesInTurn(smallMarySpin, smallMaryID),
        .onNotifyGuaranteedSpecial = Raises(onNotifyGuaranteedSpecial)};
  }
};

// Runs the spin once the graph has the server's slot. With no roulette to show it, the record that the spin's reply
// holds back is applied at once, or the tokens and the prize would wait for some later reply.
class SmallMarySpin final : public services::InstantAction {
  DECLARE_CLASS(SmallMarySpin, InstantAction);

  engine::IntParam slot;

 private:
  void Run() override {
    if (const auto screen = SmallMaryScreenController::Current()) return screen->Spin(slot.Get());
    if (const auto player = LocalPlayer()) player->UpdateCachedController();
  }
};

// Gives the graph a machine's price in gems. An unknown id or an absent config gives 0, which the
// graph cannot tell from a free spin.
class GetSmallMarySpinCost final : public services::InstantAction {
  DECLARE_CLASS(GetSmallMarySpinCost, InstantAction);

  engine::StringParam smallMaryID;
  engine::IntParam spinCost;

 private:
  void Run() override {
    const auto machines = core::Configured<model::ConfigSmallMary>();
    const auto machine = machines ? machines->GetSmallMaryProperties(smallMaryID.Get()) : nullptr;
    spinCost.Set(machine ? static_cast<int>(machine->smallMaryGemSpinCost) : 0);
  }
};

DEFINE_CLASS(OpenSmallMaryScreen, "Nimbra.Tilehaven.UI.OpenSmallMaryScreen", FIELD(smallMaryID),
             FIELD(customizableType), FIELD(customizableName), FIELD(customizableLevel), FIELD(onInfoClicked),
             FIELD(selectedCategory), FIELD(onSmallMaryWinnerHistoryClicked), FIELD(onPreviewCustomizable),
             FIELD(smallMarySpin), FIELD(onClose), FIELD(onNotifyGuaranteedSpecial));
DEFINE_CLASS(SmallMarySpin, "Nimbra.Tilehaven.UI.SmallMarySpin", FIELD(slot));
DEFINE_CLASS(GetSmallMarySpinCost, "Nimbra.Tilehaven.UI.GetSmallMarySpinCost", FIELD(smallMaryID), FIELD(spinCost));

Shared<engine::Sprite> SpriteOf(const Node& object) {
  const auto image = object.Get<engine::Image>();
  return image ? image->GetSprite() : nullptr;
}

// Takes the colour on each call, so the grey of an unaffordable gem price does not stay on the
// token icon.
void ShowIcon(const Node& icon, CurrencyType type, Color color) {
  icon.SetImageFromSpriteLibrary(Icons::GetLibraryName(type), Icons::GetSpriteName(type)).SetColor(color);
}

}  // namespace

DEFINE_CLASS(SmallMaryScreenController, "Nimbra.Tilehaven.UI.SmallMaryScreenController");

void SmallMaryScreenController::Register(engine::Registries& registries) {
  ui::AddScreen<OpenSmallMaryScreen>(registries);
  // Both actions are local to this source file, so they have to be registered from here.
  registries.actions.Add<SmallMarySpin, GetSmallMarySpinCost>();
}

void SmallMaryScreenController::Fill() {
  rewardSpinner = Child(SLOTS).Get<ui::RewardSpinner>();
  luckyPointsSlider = Child("[Lucky Points Bar]").Get<engine::Slider>();
  CountdownHandler = Child("[Countdown Timer]").Get<core::CountdownHandler>();
  lobbyTransitionAnimator = Child("[Screen Container]").Get<engine::Animator>();
  // Kept as sprites because UpdateDrawCost swaps them on the draw button.
  greenButtonSprite = SpriteOf(Child("[Green Draw Btn]"));
  goldButtonSprite = SpriteOf(Child("[Gold Highlight]"));

  // Emptied first, so that filling again does not list a banner twice.
  smallMaryBannerVCs.clear();
  for (const auto& child : Child("[Type Selection Container]")->Children()) {
    const auto banner = child->Get<SmallMaryBannerViewController>();
    if (!banner) continue;
    smallMaryBannerVCs.push_back(banner);
    banner->UpdateSmallMaryProperties();
    banner->SetCallback({this, &Self::ShowSmallMary});
  }
}

void SmallMaryScreenController::Bind() {
  // Wraps a handler so that a press during a transition or a spin is dropped, not queued for
  // later.
  const auto unlessAnimating = [this](void (Self::*handler)()) {
    return Callback<>(this, [this, handler] {
      if (!IsAnimating()) (this->*handler)();
    });
  };
  Child("[Close Btn]").OnClick(unlessAnimating(&Self::OnCloseClicked));
  Child("[Info Btn]").OnClick(unlessAnimating(&Self::OnInfoClicked));
  Child("[Winner History Btn]").OnClick(unlessAnimating(&Self::OnWinnerHistoryClicked));
  Child("[Draw Btn]").OnClick(unlessAnimating(&Self::OnDrawClicked));

  for (const auto& child : Child(SLOTS)->Children()) {
    const auto slot = child->Get<SmallMaryRewardSlotViewController>();
    if (!slot) continue;
    // The preview has its own check, as it does not go through the wrapper above.
    slot->SetUp({this, [this](core::CustomizableType type, const std::string& id, int64_t level) {
                   if (!IsAnimating()) option.onPreviewCustomizable(EnumName(type), id, static_cast<int>(level));
                 }});
    // The prize icon follows the lit slot, so it changes along with the roulette. The slot is
    // tested when the toggle fires, since the handle may have emptied by then.
    Node(child).OnToggle(this, [this, slot](bool on) {
      if (on && slot) Child("[Prize Icon]").SetImage(slot->RewardSprite());
    });
  }

  UpdateTokenCount();
  if (const auto player = LocalPlayer()) player->OnPlayerUpdateEvent().Subscribe(this, [this] { OnPlayerUpdate(); });
}

void SmallMaryScreenController::OnDestroy() {
  Base::OnDestroy();
  const auto player = LocalPlayer();
  if (!player) return;
  // Unsubscribing comes before the record is applied, so that the update cannot call back into a
  // screen that is being destroyed.
  player->OnPlayerUpdateEvent().Unsubscribe(this);
  // A spin cut short by a close that nothing could stop still brings what it won.
  if (isRouletteAnimating) player->UpdateCachedController();
}

// Closes in two stages: from the roulette back to the type selection, and from there out of the
// screen.
void SmallMaryScreenController::OnCloseClicked() {
  if (isViewingRoulette) return HideSmallMary();
  Close();
}

void SmallMaryScreenController::OnInfoClicked() { option.onInfoClicked(); }

void SmallMaryScreenController::OnWinnerHistoryClicked() {
  option.onSmallMaryWinnerHistoryClicked(smallMaryProperties ? smallMaryProperties->smallMaryType : std::string());
}

// Only reports the machine; neither tokens nor gems are checked here. Without a machine the press
// does nothing.
void SmallMaryScreenController::OnDrawClicked() {
  if (smallMaryProperties) option.smallMarySpin(smallMaryProperties->smallMaryID);
}

// The gate for presses, previews and ShowSmallMary. A normalised time strictly between 0 and 1,
// such as 0.4, means a transition is under way; at exactly 0 or 1 the animator's own playing state
// decides. Without an animator only a spin counts.
bool SmallMaryScreenController::IsAnimating() const {
  if (isRouletteAnimating) return true;
  if (!lobbyTransitionAnimator) return false;
  const float time = lobbyTransitionAnimator->NormalizedTime();
  return (time > 0 && time < 1) || lobbyTransitionAnimator->IsPlaying();
}

// Works through the images' hit targets. The draw button is not among them, as Spin and
// OnSpinEnded switch that one.
void SmallMaryScreenController::EnableButtons(bool enabled) {
  for (const std::string_view name : {"[Winner History Btn]", "[Close Btn]", "[Info Btn]"}) {
    if (const auto image = Child(name).Get<engine::Image>()) image->SetHitTarget(enabled);
  }
}

void SmallMaryScreenController::ShowSmallMary(const std::string& smallMaryID) {
  if (IsAnimating()) return;
  // The slots are views, which are made when their container is first shown.
  Child("[Small Mary Container]").SetActive(true);
  lobbyTransitionAnimator->SetTrigger("onBannerClicked");
  // Set before the machine is looked up, so that even with an unknown id the close button leads
  // back to the type selection.
  isViewingRoulette = true;

  const auto machines = core::Configured<model::ConfigSmallMary>();
  smallMaryProperties = machines ? machines->GetSmallMaryProperties(smallMaryID) : nullptr;
  if (!smallMaryProperties) return;

  const std::string title = "smallmary.roulette.title.";
  // The title looks for a text under the machine's id and falls back to the one for its type, so a
  // new machine can do without a text of its own.
  Child("[Small Mary Title]")
      .SetText(Localizable::Localize(title + smallMaryID, {},
                                     Localizable::Localize(title + smallMaryProperties->smallMaryType)));
  // Spin checks the server's slot against the spinner's reward count, so the slots have to be
  // registered before a spin can come.
  rewardSpinner->RegisterRewards(Child(SLOTS));
  SetUpTimer();
  UpdateTokenRequirement();
  UpdateRouletteRewards();
  // Set without animation, as the bar may still stand at another machine's value. It also stores
  // the spin count that UpdateDrawCost needs next.
  UpdateLuckyPointsBar(false);
  UpdateDrawCost();
}

void SmallMaryScreenController::HideSmallMary() {
  // With no machine set, the draw button does nothing, and player updates skip the token
  // requirement and the draw cost.
  smallMaryProperties = nullptr;
  lobbyTransitionAnimator->SetTrigger("onRouletteClosed");
  isViewingRoulette = false;
  if (CountdownHandler) CountdownHandler->Reset();
  for (const auto& banner : smallMaryBannerVCs) {
    if (banner) banner->UpdateSmallMaryProperties();
  }
}

// Needs smallMaryProperties to be set, which ShowSmallMary checks before it calls this. One step
// covers the current date range: its first callback sets the label and its second handles the end.
void SmallMaryScreenController::SetUpTimer() {
  if (!CountdownHandler) return;
  const auto& schedule = smallMaryProperties->smallMaryCountdown;
  const auto window = schedule ? schedule->GetNextDateRange(Hub::Current()->GetServerTime()) : nullptr;
  std::vector<core::CountdownEvent> steps;
  if (window && window->end) {
    const auto started = [this] {
      Child("[Countdown State Label]").SetText(Localizable::Localize("mainmenu.closingin", {}, "Ending in"));
      Child("[Countdown Timer Label]").SetActive(true);
    };
    steps.push_back({*window->end, {this, started}, {this, &Self::OnSmallMaryEnded}});
  }
  // Called even with no steps, so that a machine without an end date does not keep the countdown
  // of the one before.
  CountdownHandler->UpdateCountdowns(Child("[Countdown Timer Label]"), steps);
}

// Fetches the player's game data again before it looks for a successor, then opens the ongoing
// machine of the same type or returns to the type selection.
void SmallMaryScreenController::OnSmallMaryEnded() {
  const auto reloaded = [this](const Shared<model::ResponseMessage>&) {
    // The answer comes later, when the player may already have left the roulette; then it must not
    // open a machine.
    if (!Child("[Small Mary Container]")->IsActive() || !smallMaryProperties) return;
    const auto machines = core::Configured<model::ConfigSmallMary>();
    // Looked up by type, because the successor has an id of its own.
    const auto next = machines ? machines->GetOngoingSmallMaryPropertiesByType(smallMaryProperties->smallMaryType,
                                                                               Hub::Current()->GetServerTime())
                               : nullptr;
    if (next) return ShowSmallMary(next->smallMaryID);
    HideSmallMary();
  };
  LocalPlayer()->RequestPlayerGameData({this, reloaded});
}

void SmallMaryScreenController::UpdateRouletteRewards() {
  if (!smallMaryProperties) return;
  // Rebuilt on each redraw, since a slot stops being special once the player has won its special.
  specialRewardsIndices.clear();
  const auto& children = Child(SLOTS)->Children();
  for (int i = 0; i < static_cast<int>(children.size()); ++i) {
    const auto slot = children[i]->Get<SmallMaryRewardSlotViewController>();
    if (!slot) continue;
    // The config counts slots from 1 and the children from 0, so child 0 shows slot 1. A child
    // without a slot view still uses up its number.
    if (const auto properties = smallMaryProperties->smallMarySlots.ValueOr(i + 1)) {
      slot->SetReward(smallMaryProperties->smallMaryID, smallMaryProperties->smallMaryType, *properties);
      // Holds positions counted from 0, the same as target in Spin.
      if (slot->IsSpecial()) specialRewardsIndices.push_back(i);
    } else {
      slot->SetNoRewards();
    }
  }
}

void SmallMaryScreenController::UpdateTokenCount() {
  if (const auto player = LocalPlayer()) {
    Child("[Type Selection Ticket Label]").SetText(Format("{0:N0}", player->PlayerSmallMaryToken()));
  }
}

void SmallMaryScreenController::UpdateTokenRequirement() {
  const auto player = LocalPlayer();
  if (!smallMaryProperties || !player) return;
  // Tokens owned, then tokens needed: 3 tokens against a cost of 10 read as 3/10.
  Child("[Ticket Number]")
      .SetText(Format("{0:N0}/{1:N0}", player->PlayerSmallMaryToken(), smallMaryProperties->smallMaryTokenSpinCost));
}

void SmallMaryScreenController::UpdateDrawCost() {
  const auto player = LocalPlayer();
  if (!smallMaryProperties || !player) return;
  const Node icon = Child("[Currency Icon]");
  // Tokens come first; the gem price is shown only when they do not cover a spin. With 30 gems and
  // a price of 50 the icon turns grey, but the button is not disabled here.
  if (player->Model()->HasEnoughSmallMaryToken(smallMaryProperties->smallMaryTokenSpinCost)) {
    ShowIcon(icon, CurrencyType::SMALL_MARY_TOKEN, Color::White());
    Child("[Draw Cost]").SetText(Format("x{0}", smallMaryProperties->smallMaryTokenSpinCost));
  } else {
    const int64_t cost = smallMaryProperties->smallMaryGemSpinCost;
    ShowIcon(icon, CurrencyType::GEMS, player->Gems() < cost ? GREYED : Color::White());
    Child("[Draw Cost]").SetText(Format("x{0}", cost));
  }

  const int32_t guaranteedSpins = smallMaryProperties->smallMaryGuaranteedSpecialSpins;
  // A guarantee of 0 means there is none. Without the first test, a new player's 0 spins would
  // equal it and light the gold button.
  const bool guaranteed = guaranteedSpins > 0 && currentSmallMarySpins == guaranteedSpins;
  Child("[Gold Highlight]").SetActive(guaranteed);
  Child("[Draw Btn]").SetImage(guaranteed ? goldButtonSprite : greenButtonSprite);
}

void SmallMaryScreenController::UpdateLuckyPointsBar(bool animate) {
  if (!smallMaryProperties) return;
  const auto player = LocalPlayer();
  const auto data = player ? player->PlayerSmallMarys().ValueOr(smallMaryProperties->smallMaryID) : nullptr;
  // No record for this machine means no spins yet.
  currentSmallMarySpins = data ? data->spins : 0;
  const int32_t guaranteedSpins = smallMaryProperties->smallMaryGuaranteedSpecialSpins;
  Child("[Current Points]").SetText(Format("{0}/{1}", currentSmallMarySpins, guaranteedSpins));

  // A machine that guarantees nothing has nothing to fill.
  const float value =
      guaranteedSpins > 0 ? static_cast<float>(currentSmallMarySpins) / static_cast<float>(guaranteedSpins) : 0.0f;
  if (luckyPointsSlider) {
    // A tween still running would overwrite the value set below.
    engine::KillTweens(luckyPointsSlider);
    if (animate) {
      engine::TweenProperty(luckyPointsSlider, &engine::Slider::Value, &engine::Slider::SetValue, value, BAR_SECONDS);
    } else {
      luckyPointsSlider->SetValue(value);
    }
  }
  // Raised on each call that finds the bar full, so both on opening such a machine and after the
  // spin that fills it.
  if (guaranteedSpins > 0 && currentSmallMarySpins == guaranteedSpins) option.onNotifyGuaranteedSpecial();
}

void SmallMaryScreenController::Spin(int rewardSlot) {
  // Two spins at once would fight over the lit slot.
  if (isRouletteAnimating) return log::Warning("SmallMaryScreen: a spin to slot {0} came during a spin", rewardSlot);
  // Set before anything else, because IsAnimating reads it to hold back the other buttons,
  // previews and banners until OnSpinEnded clears it.
  isRouletteAnimating = true;
  // It ignores presses until the roulette stops, and says so.
  Child("[Draw Btn]").SetInteractable(false);
  Child("[Prize Details]").SetText("");
  Child("[Prize Detail Backing]").SetActive(false);
  // The server counts slots from 1 and the spinner from 0: slot 1 becomes target 0, while slot 0
  // becomes -1 and is refused below.
  const int target = rewardSlot - 1;
  if (target < 0 || target >= rewardSpinner->RewardCount()) {
    // The server's record still has to be shown, and the buttons must come back, but nothing was won that we know.
    log::Warning("SmallMaryScreen: the server's slot {0} is not among the {1} slots", rewardSlot,
                 rewardSpinner->RewardCount());
    return OnSpinEnded();
  }
  // Judged by the slots as drawn before the spin, since the new record is applied only after the
  // stop.
  const bool special = std::ranges::count(specialRewardsIndices, target) > 0;
  StartRoutine(
      rewardSpinner->Spin(target, {this, &Self::OnSpinStopped}, special ? "WinPremiumPrize" : "WinCommonPrize"));
}

// Reads the prize text from the lit slot before OnSpinEnded redraws the slots. In the other order,
// a special just won could already have given way to the slot's next reward, and the wrong prize
// would be named.
void SmallMaryScreenController::OnSpinStopped() {
  Child("[Prize Detail Backing]").SetActive(true);
  std::string prize;
  if (const auto group = Child(SLOTS).Get<engine::ToggleGroup>()) {
    if (const auto lit = group->LitToggle()) {
      if (const auto slot = lit->Get<SmallMaryRewardSlotViewController>()) prize = slot->DetailsText();
    }
  }
  // A line break in the slot's text would split the sentence that names the prize.
  std::ranges::replace(prize, '\n', ' ');
  Child("[Prize Details]").SetText(Localizable::Localize("smallmary.roulette.reward.win.label", {{"rewards", prize}}));
  OnSpinEnded();
}

void SmallMaryScreenController::OnSpinEnded() {
  isRouletteAnimating = false;
  Child("[Draw Btn]").SetInteractable(true);
  // Applies the record first, because the three updates after it read the player's data; the bar
  // then goes before the cost, which needs its spin count.
  LocalPlayer()->UpdateCachedController();
  UpdateRouletteRewards();
  UpdateLuckyPointsBar(true);
  UpdateDrawCost();
}

// Leaves the slots and the points bar alone; after a spin OnSpinEnded redraws them, when the
// roulette has stopped.
void SmallMaryScreenController::OnPlayerUpdate() {
  UpdateTokenRequirement();
  UpdateTokenCount();
  UpdateDrawCost();
}

}  // namespace tilehaven::screens
