// The lobby of a boss event: the player's levels as a row of milestones, which animate the progress made since the
// screen was last seen, with the final reward, the hall that the player's chips choose, the event's timer, the place
// on the boss leaderboard and the frame-backing quests. It reports every press; the graph decides what follows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/events/boss_controller.h"
#include "ui/screen/screen.h"

namespace tilehaven::core {
class CountdownHandler;
class EventModeController;
}  // namespace tilehaven::core

namespace tilehaven::engine {
class RowLayout;
class ScrollView;
}  // namespace tilehaven::engine

namespace tilehaven::model::response {
class ResponseLeaderboard;
}

namespace tilehaven::ui {
class UIParticles;
}

namespace tilehaven::screens {

class BossMilestoneViewController;

struct BossScreenOption {
  bool isBloodbath = false;
  std::string eventID;
  Callback<> onPlay;
  Callback<> onLeaderboard;
  Callback<> onInfo;
  // The final reward, or a tile backing of a milestone: type, detail, amount.
  Callback<std::string, std::string, int64_t> onFinalRewardClicked;
  Callback<> onFrameBackingRewardClicked;
  // At every close; also when the event is unknown.
  Callback<> onClose;
  // Any other milestone reward: type, amount, detail.
  Callback<std::string, int64_t, std::string> onRewardClicked;
};

class BossScreenController final : public ui::Screen<BossScreenController, BossScreenOption> {
  DECLARE_CLASS(BossScreenController, Screen);

  using BossScreenOption = screens::BossScreenOption;

  static constexpr std::string_view TEMPLATE_NAME = "BossScreen";
  static void Register(engine::Registries& registries);

  void SetUpFrameBackingBanner();

  // Emitter i flies the i-th reward of a level just completed.
  std::vector<Handle<ui::UIParticles>> RewardParticles;
  bool isBloodBath = false;

 private:
  void Fill() override;
  void Bind() override;
  // A screen on show keeps what it shows; only the callbacks change.
  void Reinitialize(const Option& value) override;

  void SetUpMilestone();
  void SetUpTimer();
  void SetLeaderboardRanking();
  void SetUpLobbyAndFinalReward();
  void SnapTo(Handle<engine::SceneObject> target);
  void OnEventEnded();
  void ShowPhase(std::string_view labelKey, std::string_view fallback, bool playable);
  void OnLevelCompleted(Handle<BossMilestoneViewController> milestone);
  void OnMilestoneRewardClicked(const Shared<model::GameCurrency>& reward);
  void OnFinalRewardPressed();
  void ShowLeaderboardTeaser(const Shared<model::response::ResponseLeaderboard>& reply);

  Handle<core::CountdownHandler> CountdownHandler;
  Handle<engine::ScrollView> scrollRect;
  Handle<engine::RowLayout> horizontalLayoutGroup;
  Handle<core::EventModeController> eventMode;
  std::optional<core::BossFinalRewardDetails> finalRewardDetails;
};

}  // namespace tilehaven::screens
