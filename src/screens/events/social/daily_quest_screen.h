// The quests of each group that the server gives the player, and the player's achievements, each as a list of rows
// with a collect button. A collect press is reported; the graph claims, and then plays the row's animation. The screen
// also remembers when the player last looked at each group, which feeds the counters.
#pragma once

#include <optional>
#include <string>

#include "base/date_time.h"
#include "base/ordered_map.h"
#include "model/fwd.h"
#include "ui/screen/screen.h"

namespace tilehaven::engine {
class ScrollView;
}
namespace tilehaven::ui {
class UIParticles;
}

namespace tilehaven::screens {

class AchievementItemViewController;
class DailyQuestGroupViewController;
class DailyQuestItemViewController;
class NotifyCounterViewController;

struct DailyQuestScreenOption {
  Callback<std::string, std::string> onClaimQuest;  // The group id and the quest id.
  Callback<std::string> onClaimAchievement;         // The achievement's type name.
  // At every close, whatever closed the screen.
  Callback<> onCloseButton;
  bool openAchievement = false;
};

class DailyQuestScreenController final : public ui::Screen<DailyQuestScreenController, DailyQuestScreenOption> {
  DECLARE_CLASS(DailyQuestScreenController, Screen);

  using DailyQuestScreenOption = screens::DailyQuestScreenOption;

  static constexpr std::string_view TEMPLATE_NAME = "Daily Quest Screen";
  static void Register(engine::Registries& registries);

  void SelectQuestGroup(Handle<DailyQuestGroupViewController> tab);
  void SelectAchievementsButton();
  void RefreshQuests();
  void RefreshAchievement();
  void UpdateQuestGroupValues();
  // False takes a list's scroll lock, true releases it; the list scrolls again once every lock is released.
  void SetQuestAnimationScrollEnable(bool enable);
  void SetAchievementAnimationScrollEnable(bool enable);
  void ResetScrolls();
  static bool canAchievementBeClaimed(const model::Achievement& achievement);
  void CloseBtnClicked();

  // The live rows, in the order in which they were spawned.
  std::vector<Handle<DailyQuestItemViewController>> QuestRows() const;
  std::vector<Handle<AchievementItemViewController>> AchievementRows() const;
  std::vector<Handle<DailyQuestGroupViewController>> GroupTabs() const;

  Handle<engine::SceneObject> QuestGroupSceneObjectPoolTemplate;
  Handle<engine::SceneObject> QuestItemSceneObjectPoolTemplate;
  Handle<engine::SceneObject> AchievementItemSceneObjectPoolTemplate;
  Handle<ui::UIParticles> RewardParticle;
  bool AchievementPanelIsActive = false;

 private:
  void OnCreate() override;
  void OnFirstRun() override;
  void OnDestroy() override;
  void Fill() override;
  void Bind() override;
  void SlowUpdate() override;
  ui::TransitionStyle Transition() const override { return ui::TransitionStyle::Dialog(); }
  void OnScreenClosing() override { option.onCloseButton(); }

  void UpdateQuestGroups();
  void ClearHighlights();
  void UpdateQuestSeen(const Handle<DailyQuestGroupViewController>& tab);
  void updateCounters();
  void UpdateTimer();
  static void TakeLock(int& count, const Handle<engine::ScrollView>& scroll, bool enable);

  Handle<engine::ScrollView> questScrollRect;
  Handle<engine::ScrollView> achievementScrollRect;
  Handle<NotifyCounterViewController> achievementCounter;
  OrderedMap<std::string, Handle<NotifyCounterViewController>> questDictionaryCounter;
  Handle<DailyQuestGroupViewController> currentQuestGroup;
  std::optional<DateTime> nextResetDate;
  int _questAnimationCount = 0;
  int _achievementAnimationCount = 0;
  std::string formatHours;
  std::string formatDays;
  bool built = false;

 public:
  DailyQuestScreenController();
};

}  // namespace tilehaven::screens
