// Shows a machine's special rewards in turn, one every two seconds, on a banner or on the main menu's button.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/events/small_mary_controller.h"
#include "screens/shell/menu/lobby_button.h"
#include "ui/screen/view_controller.h"

namespace tilehaven::screens {

class SmallMaryRewardsAnimationViewController final : public ui::UIViewController {
  DECLARE_CLASS(SmallMaryRewardsAnimationViewController, UIViewController);

  // Without a target, "[Reward Container]" shows them.
  void UpdateRewards(const core::SmallMaryController::Rewards& specialRewards,
                     Handle<engine::SceneObject> newTarget = nullptr);

 private:
  void OnEnable() override;

  void Draw(const std::pair<Shared<model::GameCurrency>, std::string>& entry);
  engine::Routine Cycle();

  Handle<engine::SceneObject> target;
  std::vector<std::pair<Shared<model::GameCurrency>, std::string>> rewards;
  bool requireStartRoutine = false;
};

// The main menu's way to the roulette, showing the prizes of the best machine that runs.
class SmallMaryLobbyButtonViewController final : public LobbyButtonViewController {
  DECLARE_CLASS(SmallMaryLobbyButtonViewController, LobbyButtonViewController);

 private:
  void OnFirstRun() override;
};

}  // namespace tilehaven::screens
