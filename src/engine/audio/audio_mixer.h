// Named volumes in decibels. A source whose `bus` names one plays that much louder or softer. The asset declares the
// names and their first values; what is set lasts for the run, whatever becomes of the asset.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/ordered_map.h"
#include "engine/content/asset.h"

namespace tilehaven::engine {

namespace detail {
// From 1, so that a source that has seen no version yet holds 0.
inline uint64_t mixerLevelsVersion = 1;
}  // namespace detail

class AudioMixer final : public Asset {
  DECLARE_CLASS(AudioMixer, Asset);

  // At this level and below, nothing is heard.
  static constexpr float SILENT = -80;

  // The factor that a parameter's level comes to; 1 for a name that no mixer has declared.
  static float GainOf(std::string_view name);
  // Rises whenever a level may have changed, across runs too, so that a source may keep the gain it worked out.
  static uint64_t LevelsVersion() { return detail::mixerLevelsVersion; }

  void Declare(std::string_view name, float decibels = 0);
  // False, and nothing is set, for a name that is not declared.
  bool SetParameter(std::string_view name, float decibels);
  std::optional<float> GetParameter(std::string_view name) const;

  void OnEnable() override;

 private:
  OrderedMap<std::string, float> parameters;
};

}  // namespace tilehaven::engine
