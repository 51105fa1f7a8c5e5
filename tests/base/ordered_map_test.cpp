/*
 * Checks the ordered map in two ways. Fixed cases cover duplicate and missing keys, and a seeded
 * random run compares it with a plain vector of keys.
 */
#include "base/ordered_map.h"

#include <gmock/gmock.h>

#include "platform/random.h"

namespace tilehaven {
namespace {

TEST(OrderedMap, AKnownKeyKeepsItsPlaceAndAMissingOneThrows) {
  OrderedMap<std::string, int> map = {{"west", 1}, {"east", 2}, {"west", 3}};
  EXPECT_THAT(map, testing::ElementsAre(std::pair("west", 3), std::pair("east", 2)));
  EXPECT_EQ(map.ValueOr("north", -1), -1);
  EXPECT_THROW(map.At("north"), MissingValue);
}

TEST(OrderedMap, AgreesWithAPlainListAsItGrowsPastItsIndexAndShrinksAgain) {
  platform::SeededRandom random(7);
  OrderedMap<int, int> map;
  std::vector<int> keys;
  // The first round mostly adds keys, the second mostly removes them, and the third does both
  // about equally.
  for (const double addChance : {0.9, 0.05, 0.5}) {
    for (int step = 0; step < 500; ++step) {
      const int key = random.Int(-40, 40);
      const bool known = std::ranges::count(keys, key) > 0;
      // Stored values are even, so the fallback 1 cannot pass for one.
      ASSERT_EQ(map.ValueOr(key, 1), known ? key * 2 : 1);
      if (random.Chance(addChance)) {
        map[key] = key * 2;
        if (!known) keys.push_back(key);
      } else {
        ASSERT_EQ(map.Remove(key), known);
        std::erase(keys, key);
      }
      ASSERT_EQ(map.Keys(), keys);
    }
  }
}

}  // namespace
}  // namespace tilehaven
