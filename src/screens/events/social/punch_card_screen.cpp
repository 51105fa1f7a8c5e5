/*
 * Shows a group of login rewards as a row of cards, marks the claimed ones and today's, and plays
 * the claim animation. TodaysLoginRewards works out the current step from the group's schedule and
 * the player's record; both SetUpItems and the graph's check rely on it. Clicks go out through the
 * option's callbacks with today's claimed state. The claim animation is started from the graph, by
 * an action that reaches the current screen and is told when the routine ends.
 */
#include "screens/events/social/punch_card_screen.h"

#include <algorithm>

#include "core/hub/configured.h"
#include "core/player/player_controller.h"
#include "engine/animation/animator.h"
#include "engine/registries.h"
#include "engine/routines/waits.h"
#include "model/config/game_config.h"
#include "model/player/game_currency.h"
#include "model/player/login_reward_group.h"
#include "model/player/player.h"
#include "model/time/countdown.h"
#include "model/time/date_range.h"
#include "services/instant_action.h"
#include "services/localization/localizable.h"
#include "ui/screen/screen_actions.h"

namespace tilehaven::screens {

using model::ConfigLoginReward;
using services::Localizable;
using ui::Node;
using Group = ConfigLoginReward::LoginRewardGroupProperties;

namespace {

// Opens the screen from a graph. Both click callbacks are tied to isAlreadyClaimed as well as to
// their event, since the screen calls them with today's claimed state.
class OpenPunchCardScreen final : public ui::OpenScreen<PunchCardScreenController> {
  DECLARE_CLASS(OpenPunchCardScreen, OpenScreen);

  StringParam id;
  EventParam onNoLoginRewards, onClickedLoginReward, onClickedBackground;
  BoolParam isAlreadyClaimed;

 private:
  Option BuildOption() override {
    // Designated initialisers must follow the order in which the option declares its members, so
    // the two click callbacks cannot be swapped here alone.
    return {.id = id.Get(),
            .onNoLoginRewards = Raises(onNoLoginRewards),
            .onClickedBackground = Raises(onClickedBackground, isAlreadyClaimed),
            .onClickedLoginReward = Raises(onClickedLoginReward, isAlreadyClaimed)};
  }
};

DEFINE_CLASS(OpenPunchCardScreen, "Nimbra.Tilehaven.UI.OpenPunchCardScreen", FIELD(id), FIELD(onNoLoginRewards),
             FIELD(onClickedLoginReward), FIELD(onClickedBackground), FIELD(isAlreadyClaimed));

// Null when the login reward config is not there.
Shared<Group> FindGroup(std::string_view id) {
  const auto rewards = core::Configured<model::ConfigLoginReward>();
  return rewards ? rewards->GetLoginRewardGroupProperties(id) : nullptr;
}

// The player's claims in this group, or null when the hub, the player, the model or the record is
// missing.
Shared<model::LoginRewardGroup> RecordOf(std::string_view id) {
  const Handle<core::Hub> hub = core::Hub::Current();
  const auto player = hub && hub->Player() ? hub->Player()->Model() : nullptr;
  return player ? player->playerLoginRewards.ValueOr(id) : nullptr;
}

class CheckExistingLoginRewards final : public services::InstantAction {
  DECLARE_CLASS(CheckExistingLoginRewards, InstantAction);

  engine::StringParam loginRewardId;
  engine::EventParam existingLoginRewards, noExistingLoginRewards;

 private:
  // Raises exactly one of the two events. The hub is tested first in the chain, because the server
  // time is read from it last.
  void Run() override {
    const Handle<core::Hub> hub = core::Hub::Current();
    const auto group = FindGroup(loginRewardId.Get());
    const auto record = RecordOf(loginRewardId.Get());
    const bool has = hub && group && record && TodaysLoginRewards(*group, record, hub->GetServerTime());
    Raise(has ? existingLoginRewards : noExistingLoginRewards);
  }
};
DEFINE_CLASS(CheckExistingLoginRewards, "Nimbra.Tilehaven.UI.CheckExistingLoginRewards", FIELD(loginRewardId),
             FIELD(existingLoginRewards), FIELD(noExistingLoginRewards));

// Plays the claim on the open screen; onFinish is raised when the screen's routine reaches its
// end.
class DoPunchCardClaimAnimation final : public services::InstantAction {
  DECLARE_CLASS(DoPunchCardClaimAnimation, InstantAction);

  engine::EventParam onFinish;

 private:
  void Run() override {
    const auto screen = PunchCardScreenController::Current();
    if (screen) screen->onAnimateClaimed({this, [this] { Raise(onFinish); }});
  }
};
DEFINE_CLASS(DoPunchCardClaimAnimation, "Nimbra.Tilehaven.UI.DoPunchCardClaimAnimation", FIELD(onFinish));

// Picks the label for a card by how often the group recurs. A group without a countdown, or with
// another type, gets the default label.
std::string DayKey(const Group& group) {
  const auto& countdown = group.loginRewardCountdown;
  const auto type = countdown ? countdown->countdownRecurType : std::nullopt;
  if (type == model::RecurType::HOURLY) return "punchcard.recureType.hour.label";
  if (type == model::RecurType::DAILY) return "punchcard.recureType.daily.label";
  if (type == model::RecurType::WEEKLY) return "punchcard.recureType.weekly.label";
  return "punchcard.recurType.default.label";
}

}  // namespace

// Empty outside the group's schedule and when today's step has no rewards. A null record is
// allowed and counts as nothing claimed.
std::optional<LoginRewardsToday> TodaysLoginRewards(const Group& group, const Shared<model::LoginRewardGroup>& record,
                                                    DateTime now) {
  const Shared<model::DateRange> schedule = group.GetFullDateRange();
  if (!schedule || !schedule->IsWithinRange(now)) return std::nullopt;
  LoginRewardsToday today;
  today.recurrence = group.GetCurrentRecurrence(now);
  const std::vector<int32_t> none;
  const auto& claimed = record ? record->loginRewardRecurrenceClaimed : none;
  // The number of the claim that belongs to today, the same before and after it is taken. In
  // recurrence 4 with 1 and 2 claimed it is 2 + 1 = 3; once 4 is claimed too, it is 3 + 0 = 3.
  today.claims = static_cast<int32_t>(claimed.size()) + (std::ranges::count(claimed, today.recurrence) ? 0 : 1);
  auto rewards = group.GetRewards(today.recurrence, today.claims);
  if (!rewards || rewards->empty()) return std::nullopt;
  today.rewards = std::move(*rewards);
  return today;
}

DEFINE_CLASS(PunchCardViewController, "Nimbra.Tilehaven.UI.PunchCardViewController", FIELD(IsClaimed));
DEFINE_CLASS(PunchCardScreenController, "Nimbra.Tilehaven.UI.PunchCardScreenController");

void PunchCardViewController::SetAnimate(bool value) {
  animate = value;
  ToggleActiveAnimation();
}

void PunchCardViewController::SetNext(bool value) {
  next = value;
  RefreshNext();
}

void PunchCardViewController::SetCurrent(bool value) {
  current = value;
  RefreshCurrent();
}

// Immediate is for cards that were claimed before the screen was filled: they get the icon without
// the animation. Taking the mark away plays nothing either.
void PunchCardViewController::SetClaimed(bool claimed, bool immediate) {
  IsClaimed = claimed;
  Child("[Claim Icon]").SetActive(claimed);
  if (!claimed || immediate) return;
  if (const auto animator = Owner().Get<engine::Animator>()) animator->SetTrigger("play_claim");
}

void PunchCardViewController::SetLabel(std::string_view text) { Child("[Day Number]").SetText(text); }

void PunchCardViewController::SetImageFromSpriteLibrary(const std::string& library, const std::string& spriteName) {
  Child("[Icon]").SetImageFromSpriteLibrary(library, spriteName);
}

void PunchCardViewController::SetImage(const Shared<engine::Sprite>& sprite) { Child("[Icon]").SetImage(sprite); }

void PunchCardViewController::SetAmountText(std::string_view text) { Child("[Amount]").SetText(text); }

void PunchCardViewController::RefreshNext() { Child("[Next]").SetActive(next); }

void PunchCardViewController::RefreshCurrent() { Child("[Ray]").SetActive(current); }

// Does nothing on a card without an animator.
void PunchCardViewController::ToggleActiveAnimation() {
  const auto animator = Owner().Get<engine::Animator>();
  if (!animator) return;
  animate ? animator->SetTrigger("animate") : animator->ResetTrigger("animate");
}

void PunchCardScreenController::Register(engine::Registries& registries) {
  ui::AddScreen<OpenPunchCardScreen>(registries);
  registries.components.Add<PunchCardViewController>();
  registries.actions.Add<CheckExistingLoginRewards, DoPunchCardClaimAnimation>();
}

// Reports no rewards when the config lacks the group; SetUpItems does the same when today has
// none.
void PunchCardScreenController::Fill() {
  if (core::Configured<model::ConfigLoginReward>()) {
    if (const auto group = FindGroup(option.id)) {
      SetUpItems(*group);
    } else {
      option.onNoLoginRewards();
    }
  }
  // Lets the claim animation play again after a new fill.
  isAnimating = false;
  // The localized text is the name of a sprite, so the title picture can differ by language.
  const std::string title = Localizable::Localize("punchcard.title.image");
  if (const Node image = Child("[Title]")) image.SetImageFromSpriteLibrary("punchcard_titles", title);
}

void PunchCardScreenController::Bind() {
  Child("[Background]").OnClick(this, &Self::onClickedBackground);
  Child("[Screen Container]").OnClick(this, &Self::onClickedLoginReward);
}

// Stops a claim animation that is still waiting, so it does not go on working with a screen that
// is being destroyed.
void PunchCardScreenController::OnDestroy() {
  Base::OnDestroy();
  StopAllRoutines();
}

// Rebuilds the cards from the group and the player's record, and settles which one is today's.
void PunchCardScreenController::SetUpItems(const Group& group) {
  punchCardViewControllers.clear();
  // A new fill replaces the cards of the last one.
  Child("[Itemlist]").Clear(true);
  // Reset before the early return below, so that without rewards today neither the animation nor
  // the clicks use the last fill's card.
  currentReward = nullptr;
  currentClaimed = false;

  const Handle<core::Hub> hub = core::Hub::Current();
  const Shared<model::LoginRewardGroup> record = RecordOf(option.id);
  const auto today = hub ? TodaysLoginRewards(group, record, hub->GetServerTime()) : std::nullopt;
  if (!today) return option.onNoLoginRewards();

  // Not null here, because today's rewards are found only within a schedule.
  const Shared<model::DateRange> schedule = group.GetFullDateRange();
  if (const Node dates = Child("[Event Date]"); dates && schedule->start && schedule->end) {
    // The last day shown is the one before the end date: an end at midnight on June 8 reads "Jun
    // 07".
    dates.SetText(schedule->start->ToString("MMM dd") + " - " + schedule->end->AddDays(-1).ToString("MMM dd"));
  }

  // Claims and recurrences count from 1, cards from 0. In recurrence 4 with two earlier claims, a
  // sequential group is at card 3 - 1 = 2, so a missed day does not skip a reward; any other group
  // is at card 4 - 1 = 3.
  currentRewardIndex = group.loginRewardsSequential ? today->claims - 1 : today->recurrence - 1;
  // In a sequential group the steps claimed come first, today's among them once it is taken.
  const auto stepsClaimed = record ? static_cast<int32_t>(record->loginRewardRecurrenceClaimed.size()) : 0;
  const int32_t cards = static_cast<int32_t>(group.loginRewards.size());
  const std::string dayKey = DayKey(group);
  for (int32_t i = 0; i < cards; ++i) {
    const auto card = CreateFromTemplate("[Item]", "[Itemlist]").Get<PunchCardViewController>();
    if (!card) continue;
    // With 1 and 2 claimed, a sequential group marks cards 0 and 1. Otherwise each card looks up
    // its own recurrence, so a missed day stays unmarked between claimed ones.
    const bool claimed =
        record && (group.loginRewardsSequential ? i < stepsClaimed : record->IsRecurrenceClaimed(i + 1));
    if (claimed) card->SetClaimed(true, true);
    // If today's step lies past the last card, no card matches: currentReward stays null and
    // currentClaimed false.
    if (i == currentRewardIndex) {
      currentClaimed = claimed;
      currentReward = card;
      // The ray and the animation invite a claim, so a card already claimed today gets neither.
      if (!claimed) {
        card->SetCurrent(true);
        card->SetAnimate(true);
      }
    }
    card->SetLabel(Localizable::Localize(dayKey, {{"index", i + 1}}, "Reward"));
    // Rewards are keyed from 1, but the sprites are named from 0: the first card shows sprite "0"
    // of the library named after the group's id.
    if (const auto* rewards = group.loginRewards.Find(i + 1)) {
      card->SetImageFromSpriteLibrary(option.id, ToText(i));
      // The card shows the amount of the first currency alone. An amount of 25 reads "25%" for
      // STAMINA_PERCENT and "25" for the others.
      if (*rewards && !(*rewards)->empty() && (*rewards)->front()) {
        const model::GameCurrency& first = *(*rewards)->front();
        card->SetAmountText(ToText(first.currencyAmount) + (first.currencyType == "STAMINA_PERCENT" ? "%" : ""));
      }
    }
    punchCardViewControllers.push_back(card);
  }
}

// A call during the animation is dropped along with its callback. The flag stays set until the
// next Fill, so the animation plays once per fill.
void PunchCardScreenController::onAnimateClaimed(Callback<> onComplete) {
  if (isAnimating) return;
  isAnimating = true;
  onClaimedAnimationComplete = std::move(onComplete);
  StartRoutine(AnimateClaimed());
}

// Marks today's card claimed, highlights the next one after half a second and waits two more
// before it reports. With no current card, or one already claimed, it reports straight away.
engine::Routine PunchCardScreenController::AnimateClaimed() {
  if (currentReward && !currentReward->IsClaimed) {
    currentReward->SetClaimed(true, false);
    co_await engine::Seconds(0.5);
    const int32_t next = currentRewardIndex + 1;
    // The last card has no successor, so nothing is highlighted after it, but the wait stays the
    // same.
    if (next > 0 && next < std::ssize(punchCardViewControllers) && punchCardViewControllers[next]) {
      punchCardViewControllers[next]->SetNext(true);
      punchCardViewControllers[next]->SetAnimate(true);
    }
    co_await engine::Seconds(2);
  }
  // The call runs on a local copy, so a handler that sets a new callback does not replace the one
  // being run.
  const Callback<> done = onClaimedAnimationComplete;
  done();
}

// Passes on today's claimed state as the last fill found it.
void PunchCardScreenController::onClickedBackground() { option.onClickedBackground(currentClaimed); }

void PunchCardScreenController::onClickedLoginReward() { option.onClickedLoginReward(currentClaimed); }

}  // namespace tilehaven::screens
