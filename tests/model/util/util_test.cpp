/*
 * Checks the small helpers for maps, enum names, lists and slots, mostly at their edges: missing
 * keys, nulls, shifts beyond the length and indexes out of range. The bag of slots is also run
 * through a long random sequence beside a plain std::map, which says after each step what the bag
 * should hold.
 */
#include <gmock/gmock.h>

#include <map>

#include "base/shared.h"
#include "model/messages/response_status.h"
#include "model/util/dictionary_util.h"
#include "model/util/enum_util.h"
#include "model/util/list_extensions.h"
#include "model/util/random_access_bag.h"
#include "platform/random.h"

namespace tilehaven::model {
namespace {

using testing::ElementsAre;

TEST(DictionaryUtil, OrderedLookupsIgnoreTheOrderOfTheRows) {
  const OrderedMap<int, int> map = {{10, 100}, {1, 10}, {5, 50}};
  // Gives the values strictly below, at or below, at or above and strictly above the key, with 0
  // where there is no such row. Key 5 gives 10, 50, 50 and 100.
  const auto around = [&](int64_t key) {
    return std::vector{LowerEntry(map, key).value, FloorEntry(map, key).value, CeilingEntry(map, key).value,
                       HigherEntry(map, key).value};
  };
  EXPECT_THAT(around(0), ElementsAre(0, 0, 10, 10));
  EXPECT_THAT(around(1), ElementsAre(0, 10, 10, 50));
  EXPECT_THAT(around(5), ElementsAre(10, 50, 50, 100));
  EXPECT_THAT(around(7), ElementsAre(50, 50, 100, 100));
  // Cut down to 32 bits this key would be 0 and find the lowest rows, so the comparison has to be
  // made in 64 bits.
  EXPECT_THAT(around(int64_t{1} << 32), ElementsAre(100, 100, 0, 0));
}

TEST(DictionaryUtil, RowZeroIsAMissOnlyWithoutAValue) {
  using Lists = OrderedMap<int, std::optional<std::vector<int>>>;
  // A miss is an entry with key 0 and a default value, so a real row {0, 0} looks the same. Key 1,
  // or an optional that holds an empty list, is enough to tell a row from a miss.
  EXPECT_TRUE(DictionaryUtil::IsDefault(FloorEntry(OrderedMap<int, int>{{0, 0}, {10, 5}}, 3)));
  EXPECT_TRUE(DictionaryUtil::NotDefault(FloorEntry(OrderedMap<int, int>{{1, 0}}, 3)));
  EXPECT_TRUE(DictionaryUtil::IsDefault(FloorEntry(Lists{{0, std::nullopt}}, 3)));
  EXPECT_TRUE(DictionaryUtil::NotDefault(FloorEntry(Lists{{0, std::vector<int>()}}, 3)));
}

TEST(DictionaryUtil, ChainGetGivesNothingWhereTheWayEnds) {
  const OrderedMap<std::string, std::optional<OrderedMap<int, int>>> map = {{"a", {{{1, 7}}}}, {"b", std::nullopt}};
  EXPECT_EQ(DictionaryUtil::ChainGet<int>(map, "a", 1), 7);
  // The way can end at a missing key, at a null map, at a number where one more key is asked for,
  // or at a value of another type; the answer is then the default of the requested type.
  EXPECT_EQ(DictionaryUtil::ChainGet<int>(map, "a", 2), 0);
  EXPECT_EQ(DictionaryUtil::ChainGet<int>(map, "b", 1), 0);
  EXPECT_EQ(DictionaryUtil::ChainGet<int>(map, "a", 1, 1), 0);
  EXPECT_EQ(DictionaryUtil::ChainGet<std::string>(map, "a", 1), "");
}

TEST(DictionaryUtil, AddsAndCounts) {
  OrderedMap<int, Shared<int>> map;
  // Null adds no row, so the key is still free for the next call. A second value for a taken key
  // throws.
  DictionaryUtil::AddIfNotNull(map, 1, nullptr);
  EXPECT_EQ(*DictionaryUtil::AddIfNotNull(map, 1, MakeShared<int>(4)), 4);
  EXPECT_THROW(DictionaryUtil::AddIfNotNull(map, 1, MakeShared<int>(5)), Error);

  OrderedMap<std::string, int> counts;
  DictionaryUtil::IncrementCount(&counts, "a", 2);
  EXPECT_EQ(DictionaryUtil::IncrementCount(&counts, "a", 3), 5);
  EXPECT_EQ(DictionaryUtil::IncrementCount(nullptr, "a", 3), 0);
}

TEST(EnumUtil, ComparesExactNames) {
  using enum CommonResponseStatus;
  EXPECT_TRUE(EnumUtil::EqualsEnum("ERR_TIMEOUT", SUCCESS, ERR_TIMEOUT));
  EXPECT_FALSE(EnumUtil::EqualsEnum("success", SUCCESS));
  EXPECT_FALSE(EnumUtil::EqualsString(SUCCESS, std::nullopt));
  // With no names to compare against, nothing is equal, so the answer is true.
  EXPECT_TRUE(EnumUtil::NotEqualsEnum("SUCCESS"));
  // The text has to be a name; a number in digits is refused.
  EXPECT_THROW(EnumUtil::ToEnum<CommonResponseStatus>("0"), Error);
  EXPECT_THROW(EnumUtil::ToEnum<CommonResponseStatus>(std::nullopt), Error);
}

TEST(ListExtensions, ShiftsRotateWithinTheLength) {
  const std::vector list = {1, 2, 3};
  EXPECT_THAT(ShiftLeft(list, 1), ElementsAre(2, 3, 1));
  EXPECT_THAT(ShiftRight(list, 1), ElementsAre(3, 1, 2));
  // A shift longer than the list leaves it as it is. It is not reduced to 4 - 3 = 1, which would
  // give 2, 3, 1.
  EXPECT_EQ(ShiftLeft(list, 4), list);
  EXPECT_EQ(ShiftRight(list, 4), list);
  EXPECT_THROW((void)ShiftRight(list, -1), Error);
}

TEST(RandomAccessBag, BehavesLikeASetOfSlotsFilledLowestFirst) {
  // A fixed seed repeats the same steps in each run.
  platform::SeededRandom random(1);
  RandomAccessBag<Shared<int>> bag(0);
  std::map<int, Shared<int>> slots;
  EXPECT_EQ(bag.Set(nullptr), -1);
  for (int step = 0; step < 2000; ++step) {
    const Shared<int> item = MakeShared<int>(step);
    // The small range makes slots collide often, and -1 tests the refusal.
    const int index = random.Int(-1, 40);
    if (random.Chance(0.6)) {
      // Extracting a missing key gives an empty node, so freeing an empty slot or index -1 must
      // return null.
      auto taken = slots.extract(index);
      ASSERT_EQ(bag.Free(index), taken ? taken.mapped() : nullptr);
    } else if (random.Chance(0.5)) {
      // The map is touched just for a valid index, and emplace keeps what is there: a taken slot
      // refuses the new item with -1.
      ASSERT_EQ(bag.Set(item, index), index >= 0 && slots.emplace(index, item).second ? index : -1);
    } else {
      // Walks up from 0 until a slot is free, which is where the bag must put an item that comes
      // without an index.
      int lowest = 0;
      while (!slots.emplace(lowest, item).second) ++lowest;
      ASSERT_EQ(bag.Set(item), lowest);
      ASSERT_EQ(bag.Get(lowest), item);
    }
    std::vector<Shared<int>> items;
    for (const auto& slot : slots) items.push_back(slot.second);
    // The list follows the order of the slots and leaves out the gaps.
    ASSERT_EQ(bag.ToReadOnlyList(), items);
  }
}

TEST(RandomAccessBag, AWildIndexIsRefusedAndTheLastSlotIsTheLast) {
  constexpr int LAST = RandomAccessBag<Shared<int>>::MAX_LENGTH - 1;
  RandomAccessBag<Shared<int>> bag(3);
  const Shared<int> item = MakeShared<int>(1);
  // Beyond the first index past the end, the values include ones that would overflow an int when
  // doubled.
  for (const int index : {INT_MAX, INT_MAX / 2 + 1, LAST + 1, INT_MIN}) EXPECT_EQ(bag.Set(item, index), -1) << index;
  // The bag was made with 3, yet takes an item in its very last slot; slot 0 stays the lowest free
  // one.
  EXPECT_EQ(bag.Set(item, LAST), LAST);
  EXPECT_EQ(bag.Get(LAST), item);
  EXPECT_EQ(bag.Set(item), 0);
  EXPECT_EQ(bag.ToReadOnlyList().size(), 2u);
}

}  // namespace
}  // namespace tilehaven::model
