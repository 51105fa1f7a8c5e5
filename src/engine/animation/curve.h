// A value over time, given by keys. In content each key is "time: value" with the ease that leads to it, if any:
//
//   "0: 0; 0.3: 1.2 OutQuad; 0.5: 1"        "0: 0 -40 0; 1: 0 0 0"        "0: #ffffff00; 0.2: #ffffff"
//
// A value is up to four numbers (one stands for all), a colour, true or false. A value alone is a constant.
#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>
#include <vector>

#include "base/fields.h"
#include "engine/math.h"
#include "engine/tween/ease.h"

namespace tilehaven::engine {

class Curve {
 public:
  // Without keys, it is 0.
  Curve() = default;
  explicit Curve(float constant) : keys{{.time = 0, .value = Vec4(constant)}} {}
  // Throws FormatError.
  static Curve Parse(std::string_view text);

  // Before the first key and after the last, the value is that key's.
  float Evaluate(float time) const { return Sample(time).x; }
  Vec4 Sample(float time) const;
  // The same, trying first the key that came next the time before: a clip's time mostly moves on by a frame. In line,
  // as every frame of every track of a playing clip asks.
  Vec4 Sample(float time, size_t& hint) const;
  // The value of the last key reached, for what cannot be blended.
  Vec4 SampleHeld(float time) const;
  // The time of the last key.
  float Length() const { return keys.empty() ? 0 : keys.back().time; }

 private:
  struct Key {
    float time;
    Vec4 value;
    Ease ease = Ease::Linear;
  };

  using KeyIterator = std::vector<Key>::const_iterator;

  static Key ParseKey(std::string_view text);
  KeyIterator KeyAfter(float time) const;
  Vec4 SampleBefore(KeyIterator next, float time) const;

  std::vector<Key> keys;
};

inline Vec4 Curve::Sample(float time, size_t& hint) const {
  // The first key after the time is the one that is after it while the key before it is not, as the search finds.
  const bool found = hint <= keys.size() && (hint == keys.size() || time < keys[hint].time) &&
                     (hint == 0 || !(time < keys[hint - 1].time));
  if (!found) hint = static_cast<size_t>(KeyAfter(time) - keys.begin());
  return SampleBefore(keys.begin() + static_cast<std::ptrdiff_t>(hint), time);
}

inline Vec4 Curve::SampleBefore(KeyIterator next, float time) const {
  // Held there, as SampleHeld gives it, without searching again.
  if (next == keys.begin()) return keys.empty() ? Vec4(0) : next->value;
  if (next == keys.end()) return std::prev(next)->value;
  const Key& last = *std::prev(next);
  // The share lies in [0, 1] here, where a linear ease is the share itself: no call for it.
  const float progress = (time - last.time) / (next->time - last.time);
  return Lerp(last.value, next->value, next->ease == Ease::Linear ? progress : ApplyEase(next->ease, progress));
}

}  // namespace tilehaven::engine

template <>
struct tilehaven::TypeFor<tilehaven::engine::Curve> final : Describes<engine::Curve> {
  constexpr TypeFor() : Describes(TypeKind::Custom) {}
  void Parse(std::string_view text, void* value) const override { Cast(value) = engine::Curve::Parse(text); }
};
