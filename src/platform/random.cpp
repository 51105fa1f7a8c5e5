#include "platform/random.h"

#include <unistd.h>

#include <cmath>

#include "base/error.h"
#include "base/run_state.h"

namespace tilehaven::platform {

int Random::Int(int min, int max) { return static_cast<int>(Int64(min, max)); }

int64_t Random::Int64(int64_t min, int64_t max) {
  if (min == max) return min;
  const auto from = static_cast<uint64_t>(min);
  const auto to = static_cast<uint64_t>(max);
  const uint64_t count = min < max ? to - from : from - to;
  // The lowest 2^64 mod count values would make small steps more likely than large ones.
  uint64_t bits = Bits();
  while (bits < -count % count) bits = Bits();
  return static_cast<int64_t>(min < max ? from + bits % count : from - bits % count);
}

float Random::Float(float min, float max) {
  constexpr uint64_t STEPS = (1 << 24) - 1;
  return std::lerp(min, max, static_cast<float>(Bits() & STEPS) / STEPS);
}

double Random::Double() { return static_cast<double>(Bits() >> 11) * 0x1p-53; }

std::string Random::Guid() {
  const uint64_t high = Bits();
  const uint64_t low = Bits();
  // xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx in lower-case hexadecimal, each group padded with zeros; every request has
  // one.
  std::string guid(36, '-');
  const auto put = [&guid](size_t at, uint64_t value, int digits) {
    constexpr std::string_view HEX = "0123456789abcdef";
    for (int i = digits - 1; i >= 0; --i, value >>= 4) guid[at + static_cast<size_t>(i)] = HEX[value & 15];
  };
  put(0, high >> 32, 8);
  put(9, high >> 16 & 0xFFFF, 4);
  put(14, 0x4000 | (high & 0xFFF), 4);
  put(19, 0x8000 | low >> 50, 4);
  put(24, low & 0xFFFF'FFFF'FFFF, 12);
  return guid;
}

uint64_t SystemRandom::Bits() {
  uint64_t bits = 0;
  if (getentropy(&bits, sizeof bits) != 0) throw Error("The system gives no random numbers");
  return bits;
}

uint64_t SeededRandom::Bits() {
  // SplitMix64: its whole state is one counter, so threads need no lock.
  uint64_t bits = state += 0x9E3779B97F4A7C15;
  bits = (bits ^ bits >> 30) * 0xBF58476D1CE4E5B9;
  bits = (bits ^ bits >> 27) * 0x94D049BB133111EB;
  return bits ^ bits >> 31;
}

}  // namespace tilehaven::platform

namespace tilehaven {
INSTANTIATE_USE(platform::Random);
}  // namespace tilehaven
