/*
 * Draws the group tab and the quest and achievement rows of the daily quest screen, and plays the
 * claim animation that both kinds of row share. SetupItem gives a row its record and callback, and
 * UpdateStatus turns the record into calls of ShowProgress, ShowCollect and ShowReward. A press on
 * the collect button goes out through onItemSelected and changes nothing in the row; the matching
 * _Success method starts the flight. Between the flight out and the flight in, Reread fetches the
 * record again by its id. While a flight runs, the row holds a scroll lock on the current screen,
 * which has to be given back however the flight ends.
 */
#include "screens/events/social/quest_views.h"

#include <algorithm>
#include <utility>

#include "base/fields.h"
#include "base/text.h"
#include "core/cosmetics/player_rank_name.h"
#include "core/player/achievement_controller.h"
#include "core/player/quest_controller.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/slider.h"
#include "engine/render/display.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "model/player/achievement.h"
#include "model/player/game_currency.h"
#include "model/player/quest.h"
#include "screens/events/social/daily_quest_screen.h"
#include "screens/shell/menu/main_screen_header.h"
#include "screens/shell/menu/notify_counter.h"
#include "services/localization/localizable.h"
#include "ui/effects/ui_particles.h"
#include "ui/scene/tween_presets.h"
#include "views/rewards/currency_icon.h"
#include "views/rewards/reward_flight.h"

namespace tilehaven::screens {

using services::Localizable;

namespace {

constexpr engine::Color COLLECT_COLOR = engine::Color::White();
constexpr engine::Color COLLECT_DISABLED_COLOR{0.78f, 0.74f, 0.66f, 1};

// These three are functions, not constants, so each draw looks its text up afresh.
std::string CompletedText() { return Localizable::Localize("quest.daily.bar.questCompleted", {}, "Quest Completed!"); }
std::string ClaimedText() { return Localizable::Localize("quest.daily.stamp.claimed.label", {}, "CLAIMED"); }
std::string CollectText() { return Localizable::Localize("quest.daily.button.collect.label", {}, "CLAIM"); }

Shared<model::GameCurrency> FirstReward(const model::CurrencyList& rewards) {
  return rewards.empty() ? nullptr : rewards.front();
}

// An empty requirement gives 0 instead of a division by zero. Both sides are cast first, as
// integer division would turn 3 of 12 into 0 and not 0.25.
float Share(int64_t progress, int64_t requirement) {
  return requirement == 0 ? 0.0f : static_cast<float>(progress) / static_cast<float>(requirement);
}

}  // namespace

DEFINE_CLASS(DailyQuestGroupViewController, "Nimbra.Tilehaven.UI.DailyQuestGroupViewController");
DEFINE_CLASS(ClaimRowViewController, "Nimbra.Tilehaven.UI.ClaimRowViewController");
DEFINE_CLASS(DailyQuestItemViewController, "Nimbra.Tilehaven.UI.DailyQuestItemViewController");
DEFINE_CLASS(AchievementItemViewController, "Nimbra.Tilehaven.UI.AchievementItemViewController");

void DailyQuestGroupViewController::SetupItem(Shared<model::QuestGroup> group) {
  QuestGroup = std::move(group);
  const std::string id = QuestGroup ? QuestGroup->questGroupID : "";
  Child("[Quest Group Name]").SetText(Localizable::LocalizeOrKey(id));
  Child("[Selection Highlight]").SetActive(false);
}

// Unlike the rows, a tab does not keep its old record on a miss. The id goes with the group, so
// later calls do nothing until SetupItem brings a new one.
void DailyQuestGroupViewController::UpdateQuestGroup() {
  if (QuestGroup) QuestGroup = core::QuestController::GetQuestGroupById(QuestGroup->questGroupID);
}

Handle<NotifyCounterViewController> DailyQuestGroupViewController::Counter() const {
  return Owner().FindInChildren<NotifyCounterViewController>(engine::Inactive::Include);
}

void ClaimRowViewController::OnCreate() {
  Base::OnCreate();
  collectBtn = Child("[Collect Btn]").Get<engine::Button>();
}

// The click is bound to Claim, not to a callback of one record, so a reused row needs no new
// binding: Claim calls whatever SetupItem stored last.
void ClaimRowViewController::OnFirstRun() {
  Base::OnFirstRun();
  Child("[Collect Btn]").OnClick(this, &Self::Claim);
}

void ClaimRowViewController::Claim() { onItemSelected(); }

// The two flags are separate because a disabled button has two meanings: not yet complete, which
// keeps the collect text, and already claimed, which changes it.
void ClaimRowViewController::ShowCollect(bool interactable, bool claimed) {
  if (collectBtn) collectBtn->SetInteractable(interactable);
  Child("[Collect Label]")
      .SetText(claimed ? ClaimedText() : CollectText())
      .SetColor(interactable ? COLLECT_COLOR : COLLECT_DISABLED_COLOR);
}

void ClaimRowViewController::ShowReward(const Shared<model::GameCurrency>& reward) {
  Child("[Item Graphic]").SetActive(reward != nullptr);
  // The row may have shown another record before, so the old amount is cleared along with the
  // icon.
  if (!reward) {
    Child("[Amount Label]").SetText("");
    return;
  }
  views::SetCurrencyIcon(Child("[Item Graphic]"), *reward);
  Child("[Amount Label]").SetText(ToText(reward->currencyAmount));
}

void ClaimRowViewController::ShowProgress(bool complete, int64_t progress, int64_t requirement) {
  const auto bar = Child("[Progress]").Get<engine::Slider>();
  if (complete) {
    Child("[Progress Amount]").SetText(CompletedText());
    if (bar) bar->SetValue(1);
    return;
  }
  Child("[Progress Amount]").SetText(ToText(progress) + " / " + ToText(requirement));
  if (bar) bar->SetValue(Share(progress, requirement));
}

// Runs after a successful claim. Without a reward or a current screen the row just turns to
// claimed and stays where it is, with no lock taken.
void ClaimRowViewController::PlayClaimSuccess(const Shared<model::GameCurrency>& reward, bool quests) {
  // Must come first: it puts a row still in flight back home, so that flightHome below does not
  // record a position halfway, and it returns an older lock before a new one is taken.
  StopFlight();
  ShowCollect(false, true);
  const Handle<DailyQuestScreenController> screen = DailyQuestScreenController::Current();
  if (!reward || !screen) return;
  quests ? screen->SetQuestAnimationScrollEnable(false) : screen->SetAchievementAnimationScrollEnable(false);
  // Remembers that a lock is held and on which of the two lists, so that ReleaseScrollLock undoes
  // the same one.
  holdsScrollLock = true;
  lockOfQuests = quests;

  if (const Handle<ui::UIParticles> particles = screen->RewardParticle) {
    const auto header = MainScreenHeaderController::Current();
    // The reward starts at the collect button, or at the row if there is no button, and heads for
    // the header's label of its currency when a header exists.
    views::FlyReward(*particles, *reward, collectBtn ? collectBtn->Owner().Position() : Owner().Position(),
                     header ? header->ResourceDisplayLabelByCurrencyType(reward->currencyType) : nullptr);
  }

  const Handle<engine::SceneObject> row = &Owner();
  flightHome = row->LocalPosition();
  const auto width = static_cast<float>(engine::Display::Width());
  const auto land = [this, row, width] {
    // Switching the row off reaches OnDisable, which would otherwise take this for a row being put
    // away and stop the flight, releasing the lock before the row is back.
    landing = true;
    row->SetActive(false);
    landing = false;
    // The record is swapped while the row is switched off, so the change of text and reward is not
    // seen in place.
    Reread();
    // The flight out left the row displaced. It goes home before the flight in is set up, and
    // flightHome stays valid for a StopFlight during that second flight.
    row->SetLocalPosition(flightHome);
    flight = ui::TweenPresets::FlyInHorizontal(row, width, 0.5f)
                 .Delay(0.3f)
                 .Ease(engine::Ease::OutBack)
                 .OnComplete(this, [this] { ReleaseScrollLock(); });
  };
  flight = ui::TweenPresets::FlyOutHorizontal(row, -width, 0.5f)
               .Delay(0.2f)
               .Ease(engine::Ease::InBack)
               .OnComplete({this, land});
}

void ClaimRowViewController::OnDisable() {
  Base::OnDisable();
  if (!landing) StopFlight();
}

void ClaimRowViewController::StopFlight() {
  // The position is restored just for a running flight; otherwise flightHome may be stale or still
  // zero, and would move a row that stands correctly.
  if (flight.IsRunning()) {
    flight.Kill();
    Owner().SetLocalPosition(flightHome);
  }
  flight = nullptr;
  ReleaseScrollLock();
}

void ClaimRowViewController::ReleaseScrollLock() {
  // Clears the flag while testing it, so one lock is released once, even if both a finished flight
  // and StopFlight get here.
  if (!std::exchange(holdsScrollLock, false)) return;
  if (const auto screen = DailyQuestScreenController::Current()) {
    lockOfQuests ? screen->SetQuestAnimationScrollEnable(true) : screen->SetAchievementAnimationScrollEnable(true);
  }
}

// "win_hand_3" gives "win_hand", so numbered variants share one title. "win_hand_12" stays whole,
// because the character before its last is "1" and not "_". The cast keeps isdigit defined for
// bytes above 127.
std::string DailyQuestItemViewController::TitleKey(const std::string& questId) {
  const size_t length = questId.size();
  if (length >= 2 && questId[length - 2] == '_' && std::isdigit(static_cast<unsigned char>(questId[length - 1]))) {
    return questId.substr(0, length - 2);
  }
  return questId;
}

void DailyQuestItemViewController::SetupItem(Shared<model::Quest> quest, bool isNew, Callback<> onSelected) {
  // Ends the flight of the former record before the new one is drawn; otherwise its landing would
  // move and redraw a row that now shows something else.
  StopFlight();
  QuestItem = std::move(quest);
  onItemSelected = std::move(onSelected);
  UpdateStatus();
  Child("[New Text Label]").SetActive(isNew);
}

void DailyQuestItemViewController::UpdateStatus() {
  if (!QuestItem) return;
  const model::Quest& quest = *QuestItem;
  const bool complete = quest.questProgress == quest.questRequirement;
  const bool claimed = quest.questRewardsClaimed;
  ShowProgress(complete, quest.questProgress, quest.questRequirement);
  const std::string key = TitleKey(quest.questID);
  Child("[Title]").SetText(Localizable::LocalizeOrKey(key));
  Child("[Ongoing Label]").SetActive(!complete && !claimed);
  ShowCollect(complete && !claimed, claimed);
  ShowReward(FirstReward(quest.questRewards));
}

void DailyQuestItemViewController::ClaimQuestItem_Success() {
  Child("[New Text Label]").SetActive(false);
  // Takes the reward from the record the row still holds, ahead of the Reread in the middle of the
  // flight.
  PlayClaimSuccess(QuestItem ? FirstReward(QuestItem->questRewards) : nullptr, true);
}

// The lookup needs QuestGroup, which SetupItem does not set; whoever fills the row has to set it
// too.
void DailyQuestItemViewController::UpdateQuest() {
  // Claims name a quest by its id, so the row looks it up the same way.
  const auto found = QuestItem ? core::QuestController::GetQuestById(QuestGroup, QuestItem->questID) : nullptr;
  if (!found) return;
  QuestItem = found;
  UpdateStatus();
}

void AchievementItemViewController::SetupItem(Shared<model::Achievement> achievement, Callback<> onSelected) {
  StopFlight();
  AchievementItem = std::move(achievement);
  onItemSelected = std::move(onSelected);
  UpdateStatus();
}

void AchievementItemViewController::UpdateStatus() {
  if (!AchievementItem) return;
  const model::Achievement& achievement = *AchievementItem;
  // With 2 tiers claimed and nextTier 3 the achievement is open: progress 40 of 50 is ongoing, and
  // 50 of 50 can be collected. With 3 claimed and nextTier 3 nothing is left, so the row shows as
  // complete and claimed.
  const bool open = achievement.achievementTiersClaimed < achievement.nextTier;
  const bool inProgress = open && achievement.achievementProgress < achievement.nextTierRequirement;
  ShowProgress(!inProgress, achievement.achievementProgress, achievement.nextTierRequirement);

  std::string variable;
  if (achievement.achievementType == "HIGHEST_PLAYER_RANK") {
    // The requirement packs two rank numbers, hundreds for the major and the rest for the minor:
    // 302 is major 3, minor 2. A number without a name leaves its part empty.
    const int64_t rank = achievement.nextTierRequirement;
    const std::string major = core::PlayerRankName::GetMajorRankName(rank / 100).value_or("");
    const std::string minor = core::PlayerRankName::GetMinorRankName(rank % 100).value_or("");
    variable = Format("{0} {1}", Localizable::Localize("common.rank." + ToLower(major)), minor);
    // Such packed numbers make no sensible "x / y" or share, so while in progress the text is
    // hidden and the bar emptied. This has to follow ShowProgress, which has just set both.
    Child("[Progress Amount]").SetActive(!inProgress);
    if (inProgress) {
      if (const auto bar = Child("[Progress]").Get<engine::Slider>()) bar->SetValue(0);
    }
  } else {
    variable = ToText(achievement.nextTierRequirement);
    // A reused row may have had this text hidden by a rank achievement.
    Child("[Progress Amount]").SetActive(true);
  }
  Child("[Title]").SetText(
      Localizable::Localize(achievement.achievementType, {{"variable", variable}}, achievement.achievementType));
  Child("[Ongoing Label]").SetActive(inProgress);
  ShowCollect(open && achievement.achievementProgress >= achievement.nextTierRequirement, !open);
  ShowReward(FirstReward(achievement.nextTierRewards));
}

void AchievementItemViewController::ClaimAchievementItem_Success() {
  PlayClaimSuccess(AchievementItem ? FirstReward(AchievementItem->nextTierRewards) : nullptr, false);
}

void AchievementItemViewController::UpdateAchievement() {
  const auto found =
      AchievementItem ? core::AchievementController::GetAchievementById(AchievementItem->achievementType) : nullptr;
  if (!found) return;
  AchievementItem = found;
  UpdateStatus();
}

}  // namespace tilehaven::screens
