// The only source of chance, so that a whole run repeats from a seed. Any thread may draw from it.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <utility>

namespace tilehaven::platform {

class Random {
 public:
  virtual ~Random() = default;

  // 64 uniform bits; everything else is made from them.
  virtual uint64_t Bits() = 0;

  // From `min` up to but without `max`; `min` when they are equal. With `max` below `min` it counts downwards.
  int Int(int min, int max);
  int64_t Int64(int64_t min, int64_t max);
  // Between the bounds, both included.
  float Float(float min = 0.0f, float max = 1.0f);
  // From 0 up to but without 1.
  double Double();
  // True with the given probability.
  bool Chance(double probability) { return Double() < probability; }
  // A version 4 GUID in its 36-character, hyphenated, lower-case form.
  std::string Guid();

  template <typename List>
  void Shuffle(List& list) {
    using std::swap;
    for (size_t count = std::size(list); count > 1; --count) {
      swap(list[count - 1], list[static_cast<size_t>(Int64(0, static_cast<int64_t>(count)))]);
    }
  }
};

// The operating system's generator, which is fit for credentials.
class SystemRandom final : public Random {
 public:
  uint64_t Bits() override;
};

// Gives the same numbers for the same seed on every machine.
class SeededRandom final : public Random {
 public:
  explicit SeededRandom(uint64_t seed) : state(seed) {}

  uint64_t Bits() override;

 private:
  std::atomic<uint64_t> state;
};

}  // namespace tilehaven::platform
