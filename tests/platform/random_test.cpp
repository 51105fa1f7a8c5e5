/*
 * Pins the helpers built on a source of random bits. A fixed seed makes the tests that draw many
 * values repeatable, while a source stuck at all zeros or all ones drives a helper straight to the
 * ends of its range.
 */
#include "platform/random.h"

#include <gmock/gmock.h>

#include <set>

namespace tilehaven::platform {
namespace {

using testing::ElementsAre;

// Gives the same bits every time.
struct StuckRandom final : Random {
  explicit StuckRandom(uint64_t bits) : bits(bits) {}
  uint64_t Bits() override { return bits; }
  uint64_t bits;
};

TEST(Random, ASeedGivesTheSameRunOnEveryMachine) {
  // The published first outputs of the generator for seed 0.
  SeededRandom random(0);
  EXPECT_EQ(random.Bits(), 0xE220A8397B1DCDAFu);
  EXPECT_EQ(random.Bits(), 0x6E789E6AA1B965F4u);
}

TEST(Random, IntegersLeaveOutTheFarBoundAndFloatsReachIt) {
  SeededRandom random(1);
  // Collects the distinct results in ascending order, whichever way the bounds run: from 2 to 0 it
  // gives 1 and 2, as the bound left out is the second one and not the larger.
  const auto drawn = [&](int min, int max) {
    std::set<int> values;
    for (int i = 0; i < 200; ++i) values.insert(random.Int(min, max));
    return values;
  };
  EXPECT_THAT(drawn(-1, 2), ElementsAre(-1, 0, 1));
  EXPECT_THAT(drawn(5, 5), ElementsAre(5));
  EXPECT_THAT(drawn(2, 0), ElementsAre(1, 2));
  // The distance between these bounds does not fit into a signed 64-bit number.
  EXPECT_LT(random.Int64(INT64_MIN, INT64_MAX), INT64_MAX);
  EXPECT_EQ(StuckRandom(0).Float(0.1f, 0.7f), 0.1f);
  EXPECT_EQ(StuckRandom(UINT64_MAX).Float(0.1f, 0.7f), 0.7f);
  EXPECT_TRUE(StuckRandom(UINT64_MAX).Chance(1));
  EXPECT_FALSE(StuckRandom(0).Chance(0));
}

TEST(Random, AShuffleReachesEveryOrder) {
  SeededRandom random(1);
  std::set<std::string> orders;
  for (int i = 0; i < 100; ++i) {
    std::string letters = "abc";
    random.Shuffle(letters);
    orders.insert(letters);
  }
  // All 3! = 6 orders, sorted by the set.
  EXPECT_THAT(orders, ElementsAre("abc", "acb", "bac", "bca", "cab", "cba"));
}

TEST(Random, GuidsAreOfVersionFour) {
  EXPECT_EQ(StuckRandom(0).Guid(), "00000000-0000-4000-8000-000000000000");
  EXPECT_EQ(StuckRandom(UINT64_MAX).Guid(), "ffffffff-ffff-4fff-bfff-ffffffffffff");
  // The first draw gives 01234567-89ab-cdef, with the c replaced by version 4. Of the second, the
  // top 16 bits move right by two to make room for the variant: 0x0123 becomes 0x0048, and with
  // 0x8000 set 0x8048. The lower 48 bits stay.
  EXPECT_EQ(StuckRandom(0x0123'4567'89AB'CDEF).Guid(), "01234567-89ab-4def-8048-456789abcdef");
  EXPECT_NE(SystemRandom().Guid(), SystemRandom().Guid());
}

}  // namespace
}  // namespace tilehaven::platform
