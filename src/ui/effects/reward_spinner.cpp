/*
 * Turns a spin into a counted number of steps, fixed before the first slot lights up. Spin checks
 * the target, PlanSteps picks a count whose last step falls on it, RunSteps lights one slot per
 * step, and Flash ends with the target lit. The slots come from content or from RegisterReward,
 * and the routines read them anew at each step, so they must stay in place during a spin.
 */
#include "ui/effects/reward_spinner.h"

#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "base/run_state_fwd.h"
#include "engine/audio/audio_source.h"
#include "engine/canvas/controls/toggle.h"
#include "platform/random.h"
#include "services/sound/sound_manager.h"

namespace tilehaven::ui {

using namespace engine;

DEFINE_CLASS(RewardSpinner::IntervalStruct, "RewardSpinner.IntervalStruct", FIELD(thresholdPercentage),
             FIELD(interval));
DEFINE_CLASS(RewardSpinner, "RewardSpinner", FIELD(rewardToggles), FIELD(minIterations), FIELD(loopsMinRange),
             FIELD(loopsMaxRange), FIELD(decelerationThreshold), FIELD(decelerationIntervalMinMultiplier),
             FIELD(decelerationIntervalMaxMultiplier), FIELD(intervals), FIELD(onChangeAudio), FIELD(defaultIndices));

void RewardSpinner::ClearRewards() {
  rewardToggles.clear();
  defaultIndices.clear();
}

void RewardSpinner::RegisterRewards(Handle<SceneObject> container) {
  ClearRewards();
  for (const Handle<SceneObject>& child : container->Children()) {
    if (child->IsActive()) RegisterReward(child);
  }
}

void RewardSpinner::RegisterReward(Handle<SceneObject> reward) {
  if (const auto toggle = reward->Get<Toggle>()) rewardToggles.push_back(toggle);
  defaultIndices.push_back(static_cast<int>(defaultIndices.size()));
}

Routine RewardSpinner::Spin(int targetIndex, Callback<> onComplete, std::string onWinPrizeSound) {
  co_await Spin(targetIndex, defaultIndices, onComplete, onWinPrizeSound);
}

// The order is taken by value because the routine outlives the call: a change of defaultIndices
// does not reach a running spin.
Routine RewardSpinner::Spin(int targetIndex, std::vector<int> indices, Callback<> onComplete,
                            std::string onWinPrizeSound) {
  if (targetIndex >= 0 && targetIndex < RewardCount()) {
    co_await RunSteps(PlanSteps(targetIndex, indices), indices);
    if (!onWinPrizeSound.empty()) services::SoundManager::PostEvent(onWinPrizeSound, 1);
    co_await Flash(rewardToggles.at(targetIndex));
  } else {
    log::Error("RewardSpinner: slot {0} is not among the {1} slots", targetIndex, RewardCount());
    for (const Handle<Toggle>& toggle : std::vector(rewardToggles)) toggle->SetOn(false);
  }
  onComplete();
}

// With 8 slots, 3 loops and the target at position 2 this gives 24 + 3 = 27 steps, and the last,
// step 26, lights position 26 % 8 = 2. Only whole loops are added to reach minIterations, which
// keeps that position. A target missing from the order adds nothing.
int RewardSpinner::PlanSteps(int targetIndex, const std::vector<int>& indices) const {
  const int loopLength = static_cast<int>(indices.size());
  int steps = Use<platform::Random>().Int(loopsMinRange, loopsMaxRange + 1) * loopLength;
  if (const auto target = std::ranges::find(indices, targetIndex); target != indices.end()) {
    steps += static_cast<int>(target - indices.begin()) + 1;
  }
  while (loopLength >= 2 && steps < minIterations) steps += loopLength;
  return steps;
}

Routine RewardSpinner::RunSteps(int steps, std::vector<int> indices) {
  size_t phase = 0;
  float wait = 0.05f;
  for (int step = 0; step < steps; ++step) {
    // Of 27 steps with a threshold of 10, steps 0 to 16 follow the phases and the last 10 stretch
    // the previous wait each time.
    if (steps - step > decelerationThreshold) {
      const float phaseEnd = std::floor(intervals.at(phase).thresholdPercentage * steps / 100);
      if (step >= phaseEnd && phase + 1 < intervals.size()) ++phase;
      wait = intervals[phase].interval;
    } else {
      wait *= Use<platform::Random>().Float(decelerationIntervalMinMultiplier, decelerationIntervalMaxMultiplier);
    }
    co_await Seconds(wait);
    if (onChangeAudio) onChangeAudio->Play();
    rewardToggles.at(indices[step % indices.size()] % std::max(RewardCount(), 1))->SetOn(true);
  }
}

Routine RewardSpinner::Flash(Handle<Toggle> slot) {
  constexpr int INVERSIONS = 4;

  for (int i = 0; i < INVERSIONS; ++i) {
    co_await Seconds(0.5);
    slot->SetOn(!slot->IsOn());
  }
  // A target missing from the order starts unlit, and an even number of inversions would leave it
  // so.
  slot->SetOn(true);
}

}  // namespace tilehaven::ui
