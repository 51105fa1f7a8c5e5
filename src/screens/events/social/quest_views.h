// The tab of a quest group and the rows of quests and achievements in the daily quest screen. A row reports its
// collect press and, once the graph tells that the claim went through, flies out and comes back as claimed.
#pragma once

#include <string>

#include "base/callback.h"
#include "engine/math.h"
#include "engine/tween/tween.h"
#include "model/fwd.h"
#include "ui/screen/view_controller.h"

namespace tilehaven::engine {
class Button;
}

namespace tilehaven::screens {

class NotifyCounterViewController;

class DailyQuestGroupViewController final : public ui::UIViewController {
  DECLARE_CLASS(DailyQuestGroupViewController, UIViewController);

  void SetupItem(Shared<model::QuestGroup> group);
  // Takes the group of its id from the quest controller's cache; none when the cache has no such group.
  void UpdateQuestGroup();
  Handle<NotifyCounterViewController> Counter() const;

  Shared<model::QuestGroup> QuestGroup;
};

// What the quest and achievement rows share: the collect button and the claim animation.
class ClaimRowViewController : public ui::UIViewController {
  DECLARE_CLASS(ClaimRowViewController, UIViewController);

  Callback<> onItemSelected;
  Handle<engine::Button> collectBtn;

 protected:
  void OnCreate() override;
  void OnFirstRun() override;
  void OnDisable() override;

  // Draws the collect button and its label.
  void ShowCollect(bool interactable, bool claimed);
  void ShowReward(const Shared<model::GameCurrency>& reward);
  void ShowProgress(bool complete, int64_t progress, int64_t requirement);
  void Claim();
  void PlayClaimSuccess(const Shared<model::GameCurrency>& reward, bool quests);
  // A pooled row that is put away or shows another record ends its claim's flight where it started.
  void StopFlight();
  virtual void Reread() = 0;

 private:
  void ReleaseScrollLock();

  engine::Tween flight;
  engine::Vec3 flightHome{};
  bool landing = false;  // Between the flight out and the flight in, which put the row away for a moment.
  bool holdsScrollLock = false;
  bool lockOfQuests = true;
};

class DailyQuestItemViewController final : public ClaimRowViewController {
  DECLARE_CLASS(DailyQuestItemViewController, ClaimRowViewController);

  // The key of a quest's title: its id without a last "_<digit>".
  static std::string TitleKey(const std::string& questId);

  void SetupItem(Shared<model::Quest> quest, bool isNew, Callback<> onSelected);
  void UpdateStatus();
  void ClaimQuestItem() { Claim(); }
  void ClaimQuestItem_Success();
  // Re-reads the quest from the quest controller's cache and redraws it; keeps the record when it finds none.
  void UpdateQuest();

  Shared<model::Quest> QuestItem;
  std::string QuestGroup;

 private:
  void Reread() override { UpdateQuest(); }
};

class AchievementItemViewController final : public ClaimRowViewController {
  DECLARE_CLASS(AchievementItemViewController, ClaimRowViewController);

  void SetupItem(Shared<model::Achievement> achievement, Callback<> onSelected);
  void UpdateStatus();
  void ClaimAchievementItem() { Claim(); }
  void ClaimAchievementItem_Success();
  void UpdateAchievement();

  Shared<model::Achievement> AchievementItem;

 private:
  void Reread() override { UpdateAchievement(); }
};

}  // namespace tilehaven::screens
