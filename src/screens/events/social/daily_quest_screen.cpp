/*
 * Shows the quest groups as tabs, the chosen group's quests as rows, and an achievements panel
 * that takes the place of the quests. Tabs and rows come from object pools: each redraw recycles
 * the old ones and spawns them anew. A claim leaves through the option's callbacks, and the flow
 * graph answers with the instant actions below, which find the matching live row through the
 * current screen and play its success animation. AchievementPanelIsActive decides which panel the
 * periodic refresh redraws. SlowUpdate keeps the counters and the countdown current, and leaving a
 * tab marks its group as seen.
 */
#include "screens/events/social/daily_quest_screen.h"

#include <algorithm>

#include "base/log.h"
#include "core/hub/hub.h"
#include "core/player/achievement_controller.h"
#include "core/player/player_controller.h"
#include "core/player/quest_controller.h"
#include "engine/canvas/controls/scroll_view.h"
#include "engine/canvas/layout/layout.h"
#include "engine/registries.h"
#include "model/player/achievement.h"
#include "model/player/quest.h"
#include "model/time/date_range.h"
#include "screens/events/social/quest_views.h"
#include "screens/shell/menu/main_screen.h"
#include "screens/shell/menu/notify_counter.h"
#include "services/instant_action.h"
#include "ui/effects/ui_particles.h"
#include "ui/pools/object_pool_manager.h"
#include "ui/screen/screen_actions.h"
#include "ui/widgets/animated_grid_layout.h"

namespace tilehaven::screens {

using core::Hub;
using ui::Node;
using ui::ObjectPoolManager;
using Screen = DailyQuestScreenController;

namespace {

// In seconds, used both for the wait before the first refresh and for the time between refreshes.
constexpr float REFRESH_PERIOD = 30;

class OpenDailyQuestScreen final : public ui::OpenScreen<DailyQuestScreenController> {
  DECLARE_CLASS(OpenDailyQuestScreen, OpenScreen);

  BoolParam openAchievement;
  EventParam onClaimQuest, onClaimAchievements, onClose;
  StringParam selectedGroupId, selectedQuestId, achievementType;

 private:
  Option BuildOption() override {
    // The parameters are matched by position: a quest row passes its group id first and its quest
    // id second, so this order has to agree with the call in SelectQuestGroup.
    return {.onClaimQuest = RaisesInTurn(onClaimQuest, selectedGroupId, selectedQuestId),
            .onClaimAchievement = RaisesInTurn(onClaimAchievements, achievementType),
            .onCloseButton = Raises(onClose),
            .openAchievement = openAchievement.Get()};
  }
};

DEFINE_CLASS(OpenDailyQuestScreen, "Nimbra.Tilehaven.UI.OpenDailyQuestScreen", FIELD(openAchievement),
             FIELD(onClaimQuest), FIELD(selectedGroupId), FIELD(selectedQuestId), FIELD(onClaimAchievements),
             FIELD(achievementType), FIELD(onClose));

class AnimateDailyQuestClaimSuccess final : public services::InstantAction {
  DECLARE_CLASS(AnimateDailyQuestClaimSuccess, InstantAction);

  engine::StringParam groupId, questId;

 private:
  void Run() override {
    // The screen may have been closed while the claim was under way; then there is no row to
    // animate and the action simply ends.
    if (!Screen::Current()) return;
    for (const auto& row : Screen::Current()->QuestRows()) {
      // Stops at the first match. A spawned row without a quest is passed over instead of being
      // dereferenced.
      if (row->QuestItem && row->QuestItem->questID == questId.Get()) return row->ClaimQuestItem_Success();
    }
  }
};
DEFINE_CLASS(AnimateDailyQuestClaimSuccess, "Nimbra.Tilehaven.UI.AnimateDailyQuestClaimSuccess", FIELD(groupId),
             FIELD(questId));

// Finds the row by achievement type, the same value that the claim callback sent out.
class AnimateAchievementClaimSuccess final : public services::InstantAction {
  DECLARE_CLASS(AnimateAchievementClaimSuccess, InstantAction);

  engine::StringParam achievementType;

 private:
  void Run() override {
    if (!Screen::Current()) return;
    for (const auto& row : Screen::Current()->AchievementRows()) {
      if (row->AchievementItem && row->AchievementItem->achievementType == achievementType.Get()) {
        return row->ClaimAchievementItem_Success();
      }
    }
  }
};
DEFINE_CLASS(AnimateAchievementClaimSuccess, "Nimbra.Tilehaven.UI.AnimateAchievementClaimSuccess",
             FIELD(achievementType));

class RefreshQuests final : public services::InstantAction {
  DECLARE_CLASS(RefreshQuests, InstantAction);

 private:
  void Run() override {
    // The screen's method does nothing while the achievements are open, so this is harmless to
    // trigger from either panel.
    if (const auto screen = Screen::Current()) screen->RefreshQuests();
  }
};
DEFINE_CLASS(RefreshQuests, "Nimbra.Tilehaven.UI.RefreshQuests");

// The screen's own 30 s refresh redraws the achievements; the graph's call only lets its state go on.
class RefreshAchievement final : public services::InstantAction {
  DECLARE_CLASS(RefreshAchievement, InstantAction);

 private:
  void Run() override {}
};
DEFINE_CLASS(RefreshAchievement, "Nimbra.Tilehaven.UI.RefreshAchievement");

class UpdateQuestGroupValues final : public services::InstantAction {
  DECLARE_CLASS(UpdateQuestGroupValues, InstantAction);

 private:
  void Run() override {
    if (const auto screen = Screen::Current()) screen->UpdateQuestGroupValues();
  }
};
DEFINE_CLASS(UpdateQuestGroupValues, "Nimbra.Tilehaven.UI.UpdateQuestGroupValues");

void AddFlowActions(engine::Registries& registries) {
  registries.actions.Add<AnimateDailyQuestClaimSuccess, AnimateAchievementClaimSuccess, RefreshQuests,
                         RefreshAchievement, UpdateQuestGroupValues>();
}

// A missing hub and a missing player both give null, so callers need only one check.
Handle<core::PlayerController> PlayerOfHub() {
  const Handle<Hub> hub = Hub::Current();
  return hub ? hub->Player() : nullptr;
}

// Collects the views of the copies now spawned from a template. The result is a list of its own,
// so a caller can walk it while rows are recycled or spawned. A null template, or one without
// spawned copies, gives an empty list, and copies lacking the view are left out.
template <class View>
std::vector<Handle<View>> LiveViews(const Handle<engine::SceneObject>& original) {
  std::vector<Handle<View>> views;
  if (!original) return views;
  for (const auto& copy : ObjectPoolManager::GetSpawned(original).value_or(ObjectPoolManager::Objects{})) {
    if (const auto view = copy ? copy->Get<View>() : nullptr) views.push_back(view);
  }
  return views;
}

// A list without the animated grid is left as it is.
void LayOutAtOnce(const Node& list) {
  if (const auto grid = list.Get<ui::AnimatedGridLayout>()) grid->ApplyLayout(false);
}

}  // namespace

DEFINE_CLASS(DailyQuestScreenController, "Nimbra.Tilehaven.UI.DailyQuestScreenController");

// Besides the screen and its graph actions, the three row and tab views are registered, since the
// code looks them up as components on spawned copies.
void DailyQuestScreenController::Register(engine::Registries& registries) {
  ui::AddScreen<OpenDailyQuestScreen>(registries);
  registries.components
      .Add<DailyQuestGroupViewController, DailyQuestItemViewController, AchievementItemViewController>();
  AddFlowActions(registries);
}

// In the hours format the backslashes quote the unit letters and spaces, which would otherwise be
// read as format specifiers. Two hours, five minutes and nine seconds read 02h 05m 09s.
DailyQuestScreenController::DailyQuestScreenController()
    : formatHours(R"({0:hh\h\ mm\m\ ss\s})"), formatDays(DAYS_HOURS_MINUTES) {}

void DailyQuestScreenController::OnCreate() {
  Base::OnCreate();
  if (const Node loading = Child("[Loading]")) loading.SetActive(true);
  if (const Node particles = Child("[UIParticles]")) RewardParticle = particles->FindInChildren<ui::UIParticles>();
  // Inactive objects are included because only one of the two containers is shown at a time, and
  // the hidden one's scroll view is needed too.
  questScrollRect = Child("[Quests Container]")->FindInChildren<engine::ScrollView>(engine::Inactive::Include);
  achievementScrollRect =
      Child("[Achievements Container]")->FindInChildren<engine::ScrollView>(engine::Inactive::Include);
  achievementCounter =
      Child("[Achievements Btn]")->FindInChildren<NotifyCounterViewController>(engine::Inactive::Include);
  // The templates double as the keys of their pools: spawning, recycling and listing all name
  // them, so they have to be fetched before the pools are created.
  QuestGroupSceneObjectPoolTemplate = GetTemplate("[Quest Group]");
  QuestItemSceneObjectPoolTemplate = GetTemplate("[Quest Item]");
  AchievementItemSceneObjectPoolTemplate = GetTemplate("[Achievement Item]");
  ObjectPoolManager::CreatePool(QuestGroupSceneObjectPoolTemplate, 2);
  ObjectPoolManager::CreatePool(QuestItemSceneObjectPoolTemplate, 5);
  ObjectPoolManager::CreatePool(AchievementItemSceneObjectPoolTemplate, 5);
  // Set last, because Fill spawns from the pools and uses the scroll views found above.
  built = true;
}

void DailyQuestScreenController::Bind() {
  Child("[Close Btn]").OnClick(this, &Self::CloseBtnClicked);
  Child("[Achievements Btn]").OnClick(this, &Self::SelectAchievementsButton);
}

void DailyQuestScreenController::OnFirstRun() {
  Base::OnFirstRun();  // Builds the tabs, then binds the buttons.
  // Both timers run all the time, but each method returns early unless its own panel is open, so
  // one period redraws one panel.
  CallEvery(REFRESH_PERIOD, REFRESH_PERIOD, [this] { RefreshAchievement(); });
  CallEvery(REFRESH_PERIOD, REFRESH_PERIOD, [this] { RefreshQuests(); });
  if (const Node loading = Child("[Loading]")) loading.SetActive(false);
  // Selecting a tab during Fill may have changed the timer's text and visibility, so the layout
  // around it is worked out again.
  if (const Node timer = Child("[Timer]"); timer && timer->Parent()) engine::RebuildLayout(*timer->Parent());
}

void DailyQuestScreenController::OnDestroy() {
  Base::OnDestroy();
  StopAllRoutines();
}

void DailyQuestScreenController::Fill() {
  // Skips a fill that would come before OnCreate has prepared the pools.
  if (built) UpdateQuestGroups();
}

void DailyQuestScreenController::UpdateQuestGroups() {
  const auto player = PlayerOfHub();
  const auto quests = player ? player->Quests() : nullptr;
  // Without quest data or groups there would be no tab to show, so the popup closes instead of
  // staying empty.
  if (!quests || core::QuestController::questGroups().empty()) {
    log::Warning("Cannot find any quests. Close the popup");
    return CloseBtnClicked();
  }
  // Has to come before spawning; otherwise each periodic refresh would add a second set of tabs.
  ObjectPoolManager::RecycleAll(QuestGroupSceneObjectPoolTemplate);
  const Node list = Child("[QuestGroupList]");
  for (const auto& [id, group] : core::QuestController::questGroups()) {
    const auto tab =
        ObjectPoolManager::Spawn(QuestGroupSceneObjectPoolTemplate, list)->Get<DailyQuestGroupViewController>();
    tab->SetupItem(group);
    // A pooled tab may still carry the click handler of its last use, so that is cleared before
    // the new one is added. Without this, one tap would run the selection several times.
    Node(&tab->Owner()).ClearOnClick().OnClick(this, [this, tab] { SelectQuestGroup(tab); });
    // Keyed by group id, which is also the key of the controller's counts, so that updateCounters
    // can find the tab for each count.
    questDictionaryCounter[id] = tab->Counter();
  }
  // Pending layout work is finished before the tab list is rebuilt with its new children.
  engine::FlushLayout();
  engine::RebuildLayout(*list);

  if (option.openAchievement) {
    SelectAchievementsButton();
  } else if (const auto tabs = GroupTabs(); !tabs.empty()) {
    SelectQuestGroup(tabs.front());
  }
  // The tabs were just spawned, so the button is moved to the end again to stay behind them.
  Child("[Achievements Btn]")->MoveToLastSibling();
}

// Clears the tabs and the achievements button together, so that the caller can light one and leave
// a single highlight.
void DailyQuestScreenController::ClearHighlights() {
  for (const auto& tab : GroupTabs()) {
    if (tab->Owner().IsActive()) tab->Child("[Selection Highlight]").SetActive(false);
  }
  if (const auto highlight = Child("[Achievements Btn]")->FindDescendant("[Selection Highlight]")) {
    highlight->SetActive(false);
  }
}

void DailyQuestScreenController::SelectQuestGroup(Handle<DailyQuestGroupViewController> tab) {
  if (!tab) return;
  AchievementPanelIsActive = false;
  if (tab->QuestGroup) {
    const auto& range = tab->QuestGroup->questGroupDateRange;
    // Without a date range or an end date this becomes empty, and UpdateTimer then hides the
    // countdown.
    nextResetDate = range ? range->end : std::nullopt;
    UpdateTimer();
  }
  ClearHighlights();
  tab->Child("[Selection Highlight]").SetActive(true);
  Child("[Achievements Container]").SetActive(false);
  Child("[Quests Container]").SetActive(true);
  // The tab is already highlighted and the quest panel open at this point; only the rows cannot be
  // built.
  if (!tab->QuestGroup) return log::Info("QuestGroup QuestItemList is null");

  const model::QuestGroup& group = *tab->QuestGroup;
  // Two passes put unclaimed quests ahead of claimed ones and keep the group's order within each
  // part. With A and C claimed and B and D not, the rows read B, D, A, C.
  std::vector<Shared<model::Quest>> ordered;
  for (const auto& [id, quest] : group.quests) {
    if (quest && !quest->questRewardsClaimed) ordered.push_back(quest);
  }
  for (const auto& [id, quest] : group.quests) {
    if (quest && quest->questRewardsClaimed) ordered.push_back(quest);
  }
  const auto player = PlayerOfHub();
  const auto quests = player ? player->Quests() : nullptr;
  // One flag for the whole group: a single unseen quest passes true to every row.
  const bool isNew = quests && quests->unseenQuests.ValueOr(group.questGroupID) > 0;

  // Recycles the rows of the previous tab too, since all groups share one pool and one list.
  ObjectPoolManager::RecycleAll(QuestItemSceneObjectPoolTemplate);
  const Node list = Child("[QuestItemList]");
  // Copied because the row's callback runs long after this method has returned, when the reference
  // to the group may no longer hold.
  const std::string groupId = group.questGroupID;
  for (const auto& quest : ordered) {
    const auto row =
        ObjectPoolManager::Spawn(QuestItemSceneObjectPoolTemplate, list)->Get<DailyQuestItemViewController>();
    const std::string questId = quest->questID;
    // The row only reports the claim; the ids go out through the option, and the success animation
    // comes later through AnimateDailyQuestClaimSuccess.
    row->SetupItem(quest, isNew, {this, [this, groupId, questId] { option.onClaimQuest(groupId, questId); }});
    row->QuestGroup = groupId;
  }
  LayOutAtOnce(list);
  // The old scroll position belonged to rows that have just been replaced, so each fill starts
  // from the same end.
  if (questScrollRect) questScrollRect->SetNormalizedPosition(engine::VERTICAL, 1);

  // Marks the group being left, not the one being entered, so the new group's unseen state lasts
  // while it is on show. Going from tab A to tab B marks A; B is marked when the player moves on
  // or closes the screen.
  if (currentQuestGroup && currentQuestGroup != tab) UpdateQuestSeen(currentQuestGroup);
  currentQuestGroup = tab;
}

void DailyQuestScreenController::SelectAchievementsButton() {
  AchievementPanelIsActive = true;
  ClearHighlights();
  if (const auto highlight = Child("[Achievements Btn]")->FindDescendant("[Selection Highlight]")) {
    highlight->SetActive(true);
  }
  Child("[Achievements Container]").SetActive(true);
  Child("[Quests Container]").SetActive(false);

  const auto player = PlayerOfHub();
  // The panel has already been switched by now, so with no achievements it stays open without
  // rebuilding its rows.
  if (!player || !player->Achievements() || core::AchievementController::achievements().empty()) {
    return log::Info("Achievement list is null");
  }
  // Filled in the order in which they are shown. With a requirement of 50 and next tier 2,
  // progress 50 with 1 tier claimed is claimable, progress 30 is in progress, and progress 50 with
  // 2 tiers claimed is done.
  std::vector<Shared<model::Achievement>> claimable, inProgress, done;
  for (const auto& [type, achievement] : core::AchievementController::achievements()) {
    if (!achievement) continue;
    if (achievement->achievementProgress >= achievement->nextTierRequirement && canAchievementBeClaimed(*achievement)) {
      claimable.push_back(achievement);
    } else if (achievement->achievementProgress < achievement->nextTierRequirement) {
      inProgress.push_back(achievement);
    } else {
      done.push_back(achievement);
    }
  }

  ObjectPoolManager::RecycleAll(AchievementItemSceneObjectPoolTemplate);
  const Node list = Child("[AchievementItemList]");
  for (const auto* part : {&claimable, &inProgress, &done}) {
    for (const auto& achievement : *part) {
      // An achievement with a requirement of -1 gets no row. Any progress from 0 up passes the
      // comparison above, so it would otherwise appear among the claimable or the done ones.
      if (achievement->nextTierRequirement == -1) continue;
      const auto row =
          ObjectPoolManager::Spawn(AchievementItemSceneObjectPoolTemplate, list)->Get<AchievementItemViewController>();
      // Copied into the callback for the same reason as the quest ids: the claim comes after this
      // method has ended.
      const std::string type = achievement->achievementType;
      row->SetupItem(achievement, {this, [this, type] { option.onClaimAchievement(type); }});
    }
  }
  LayOutAtOnce(list);
  if (achievementScrollRect) achievementScrollRect->SetNormalizedPosition(engine::VERTICAL, 1);

  // Opening the achievements counts as leaving the quest tab. currentQuestGroup stays set, so
  // closing the screen later marks the same group once more with a newer time.
  if (currentQuestGroup) UpdateQuestSeen(currentQuestGroup);
}

void DailyQuestScreenController::RefreshQuests() {
  // Rebuilding the groups selects a tab and opens the quest panel, which would pull the player out
  // of the achievements.
  if (AchievementPanelIsActive) return;
  const Node loading = Child("[Loading]");
  if (loading) loading.SetActive(true);
  UpdateQuestGroups();
  if (loading) loading.SetActive(false);
}

void DailyQuestScreenController::RefreshAchievement() {
  // The mirror of the check in RefreshQuests: redrawing here opens the achievements panel, so it
  // must not run while quests are on show.
  if (!AchievementPanelIsActive) return;
  const Node loading = Child("[Loading]");
  if (loading) loading.SetActive(true);
  SelectAchievementsButton();
  if (loading) loading.SetActive(false);
}

// Updates the existing tabs in place, without recycling them or changing the selection.
void DailyQuestScreenController::UpdateQuestGroupValues() {
  for (const auto& tab : GroupTabs()) {
    if (tab->Owner().IsActive()) tab->UpdateQuestGroup();
  }
}

// Counts the animations that need the list to hold still; false takes a lock and true gives one
// back. With two rows animating the count is 2; the first to finish leaves it at 1 with scrolling
// still off, and the second brings it to 0 and turns scrolling on.
void DailyQuestScreenController::TakeLock(int& count, const Handle<engine::ScrollView>& scroll, bool enable) {
  if (!enable) {
    ++count;
    if (scroll) scroll->SetEnabled(false);
    return;
  }
  // A release without a matching lock is ignored. This can happen after ResetScrolls, when an
  // animation that was still running ends, and a negative count would upset later locks.
  if (count == 0) return;
  if (--count == 0 && scroll) scroll->SetEnabled(true);
}

void DailyQuestScreenController::SetQuestAnimationScrollEnable(bool enable) {
  TakeLock(_questAnimationCount, questScrollRect, enable);
}

// Has its own count, so animations in one panel do not hold the other panel's list.
void DailyQuestScreenController::SetAchievementAnimationScrollEnable(bool enable) {
  TakeLock(_achievementAnimationCount, achievementScrollRect, enable);
}

void DailyQuestScreenController::ResetScrolls() {
  // Drops all locks at once, whatever animations still hold them.
  _questAnimationCount = _achievementAnimationCount = 0;
  if (questScrollRect) questScrollRect->SetEnabled(true);
  if (achievementScrollRect) achievementScrollRect->SetEnabled(true);
}

// Compares tiers only; whether the progress is enough is checked by the caller. With next tier 2,
// one claimed tier gives true and two give false.
bool DailyQuestScreenController::canAchievementBeClaimed(const model::Achievement& achievement) {
  return achievement.achievementTiersClaimed < achievement.nextTier;
}

void DailyQuestScreenController::CloseBtnClicked() {
  // The group on show has not been left for another, so closing is the last chance to mark it. It
  // is done before Close, while the tab is still in use.
  if (currentQuestGroup) UpdateQuestSeen(currentQuestGroup);
  Close();
}

void DailyQuestScreenController::UpdateQuestSeen(const Handle<DailyQuestGroupViewController>& tab) {
  const Handle<Hub> hub = Hub::Current();
  if (!tab || !tab->QuestGroup || !hub) return;
  // Uses the server's time, the same clock as the countdown, so a changed device clock does not
  // shift what counts as seen.
  core::QuestController::SaveLastSeen(tab->QuestGroup->questGroupID, hub->GetServerTime());
  const auto player = hub->Player();
  if (player && player->Quests()) player->Quests()->CheckForUnseenQuests();
  // Runs after the unseen quests have been checked again, because it reads those counts; the main
  // menu's counter follows if that screen is open.
  updateCounters();
  if (const auto menu = MainScreenController::Current()) menu->UpdateQuestNotificationCounter();
}

void DailyQuestScreenController::SlowUpdate() {
  Base::SlowUpdate();
  updateCounters();
  // The countdown belongs to the selected quest group, so it rests while the achievements are
  // open.
  if (!AchievementPanelIsActive) UpdateTimer();
}

void DailyQuestScreenController::updateCounters() {
  const auto player = PlayerOfHub();
  // Without a player the counters keep their last values.
  if (!player) return;
  if (const auto quests = player->Quests()) {
    bool counted = false;
    for (const auto& [id, count] : quests->unclaimQuests) {
      if (const auto counter = questDictionaryCounter.ValueOr(id)) {
        counter->Counter = count;
        counted = true;
      }
    }
    for (const auto& [id, count] : quests->unseenQuests) {
      if (const auto counter = questDictionaryCounter.ValueOr(id))
        counter->Counter = counted ? counter->Counter + count : count;
    }
  }
  // The counter view is looked up once in OnCreate and may be missing from the button, hence the
  // check.
  if (const auto achievements = player->Achievements(); achievements && achievementCounter) {
    achievementCounter->Counter = achievements->unclaimedAchievements;
  }
}

void DailyQuestScreenController::UpdateTimer() {
  const Handle<Hub> hub = Hub::Current();
  const Node timer = Child("[Timer]");
  if (!timer) return;
  // A group that never resets has nothing to count down to.
  if (timer->Parent()) timer->Parent()->SetActive(nextResetDate.has_value());
  if (!nextResetDate || !hub) return;
  // Once the group has ended the timer rests at zero.
  const TimeSpan left = std::max(TimeSpan::Zero(), *nextResetDate - hub->GetServerTime());
  timer.SetText(FormatSpan(left, formatDays, formatHours));
}

// Asks the pool on each call instead of keeping a list, so the answer follows every recycle and
// spawn.
std::vector<Handle<DailyQuestItemViewController>> DailyQuestScreenController::QuestRows() const {
  return LiveViews<DailyQuestItemViewController>(QuestItemSceneObjectPoolTemplate);
}

std::vector<Handle<AchievementItemViewController>> DailyQuestScreenController::AchievementRows() const {
  return LiveViews<AchievementItemViewController>(AchievementItemSceneObjectPoolTemplate);
}

std::vector<Handle<DailyQuestGroupViewController>> DailyQuestScreenController::GroupTabs() const {
  return LiveViews<DailyQuestGroupViewController>(QuestGroupSceneObjectPoolTemplate);
}

}  // namespace tilehaven::screens
