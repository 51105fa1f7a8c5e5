/*
 * Keeps the current levels in one map for the run, shared by all mixers, and turns them into gain
 * factors. Whatever can change a level also raises the version, which tells sources to ask GainOf
 * again.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "base/run_state.h"

namespace tilehaven::engine {
namespace {

constexpr float LOUDEST = 20;

struct MixerLevels {
  MixerLevels() { ++detail::mixerLevelsVersion; }
  ~MixerLevels() { ++detail::mixerLevelsVersion; }
  MixerLevels(const MixerLevels&) = delete;

  OrderedMap<std::string, float> decibels;
};

OrderedMap<std::string, float>& Levels() { return PerRun<MixerLevels>().decibels; }

}  // namespace

DEFINE_CLASS(AudioMixer, "AudioMixer", FIELD(parameters));

float AudioMixer::GainOf(std::string_view name) {
  const float decibels = Levels().ValueOr(name);
  // A name without a level counts as 0 dB, a factor of 1; 20 dB gives 10, and higher levels are
  // capped there.
  return decibels > SILENT ? std::pow(10.0f, std::min(decibels, LOUDEST) / 20) : 0;
}

void AudioMixer::Declare(std::string_view name, float decibels) {
  parameters[name] = decibels;
  OnEnable();
}

bool AudioMixer::SetParameter(std::string_view name, float decibels) {
  if (!parameters.Contains(name)) return false;
  Levels()[name] = decibels;
  ++detail::mixerLevelsVersion;
  return true;
}

std::optional<float> AudioMixer::GetParameter(std::string_view name) const {
  const float* declared = parameters.Find(name);
  return declared ? std::optional(Levels().ValueOr(name, *declared)) : std::nullopt;
}

void AudioMixer::OnEnable() {
  for (const auto& [parameter, decibels] : parameters) {
    // A level already set in this run wins, so enabling an asset again does not undo SetParameter.
    if (!Levels().Contains(parameter)) Levels()[parameter] = decibels;
  }
  ++detail::mixerLevelsVersion;
}

}  // namespace tilehaven::engine
