// The roulette of a ring of rewards: it lights the slots in turn, slows down, stops on the given one and flashes it.
// Each slot is a toggle, all of one group. The caller starts the routine, and sees to it that spins do not overlap.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace tilehaven::engine {
class AudioSource;
class Toggle;
}  // namespace tilehaven::engine

namespace tilehaven::ui {

class RewardSpinner final : public engine::Component {
  DECLARE_CLASS(RewardSpinner, engine::Component);

  // One phase of the fast part of a spin.
  struct IntervalStruct {
    DECLARE_STRUCT(IntervalStruct);

    float thresholdPercentage = 0;  // Of the spin's steps, at which the phase ends.
    float interval = 0;
  };

  int RewardCount() const { return static_cast<int>(rewardToggles.size()); }
  void ClearRewards();
  // Its active children, in place of the slots so far.
  void RegisterRewards(Handle<engine::SceneObject> container);
  void RegisterReward(Handle<engine::SceneObject> reward);

  // For a target that is no slot nothing spins and no slot stays lit, but the callback runs.
  engine::Routine Spin(int targetIndex, Callback<> onComplete, std::string onWinPrizeSound = {});
  // Through the slots in that order.
  engine::Routine Spin(int targetIndex, std::vector<int> indices, Callback<> onComplete,
                       std::string onWinPrizeSound = {});

 private:
  int PlanSteps(int targetIndex, const std::vector<int>& indices) const;
  engine::Routine RunSteps(int steps, std::vector<int> indices);
  engine::Routine Flash(Handle<engine::Toggle> slot);

  std::vector<Handle<engine::Toggle>> rewardToggles;
  int minIterations = 20;
  int loopsMinRange = 3;
  int loopsMaxRange = 5;
  int decelerationThreshold = 10;
  float decelerationIntervalMinMultiplier = 1.1f;
  float decelerationIntervalMaxMultiplier = 1.45f;
  std::vector<IntervalStruct> intervals;
  Handle<engine::AudioSource> onChangeAudio;
  std::vector<int> defaultIndices;
};

}  // namespace tilehaven::ui
