// The player's achievements, how many have a tier to claim, and the claiming. Since they are the progress behind
// titles, it tells the title controller of every change.
#pragma once

#include <string>
#include <string_view>

#include "base/event.h"
#include "core/player/player_list_controller.h"

namespace tilehaven::core {

class AchievementController final : public PlayerListController {
  DECLARE_CLASS(AchievementController, PlayerListController);

  using ByType = OrderedMap<std::string, Shared<model::Achievement>>;

  static Handle<AchievementController> Create(Handle<PlayerController> playerController);

  // As of the last rebuild, by any controller of this run.
  static const ByType& achievements();
  static Shared<model::Achievement> GetAchievementById(std::string_view typeName);

  void UpdateAchievementsList();
  void ClaimAchievement(std::string_view achievementType, Callback<> onSuccess, ErrorCallback onFail);

  int32_t unclaimedAchievements = 0;

  Event<> AchievementListUpdatedEvent;
  // An achievement has just reached its next tier.
  Event<Shared<model::Achievement>> OnAchievementProgressUpdate;

 private:
  void Rebuild() override { UpdateAchievementsList(); }

  void ReportChanges(ByType before, const ByType& after) const;
};

}  // namespace tilehaven::core
