/*
 * Covers a set of static helpers: ordinals, angles, geometry on the ground plane and random draws.
 * They keep no state between calls here, so the cases are independent.
 */
#include "ui/scene/vidazedi.h"

#include <gmock/gmock.h>

#include "sim/doubles/virtual_platform.h"

namespace tilehaven::ui {
namespace {

using engine::Vec3;

TEST(Vidazedi, Ordinals) {
  // 11, 13 and 112 take "th" despite their last digit, while 101 does not. stoi stops at the
  // suffix, so one string serves as input and expectation.
  for (const std::string text : {"1st", "2nd", "3rd", "4th", "11th", "13th", "22nd", "101st", "112th", "0th", "-1th"}) {
    EXPECT_EQ(Vidazedi::OrdinalNumber(std::stoi(text)), text);
  }
}

TEST(Vidazedi, AnglesTakeTheShortWayRound) {
  EXPECT_NEAR(Vidazedi::angfrom(0, 0, -1, 0), 4.712, 1e-3);
  EXPECT_EQ(Vidazedi::angdistDegrees(10, 350), 20);
  // From 0.1 to 6.2 the direct way is 6.1, but backwards across zero it is about 0.18, hence -1.
  EXPECT_EQ(Vidazedi::turndirection(0.1f, 6.2f, 0.01f), -1);
  EXPECT_EQ(Vidazedi::turndirection(6.2f, 0.1f, 0.01f), 1);
  EXPECT_EQ(Vidazedi::TurnTo(1, 2, 0.25f), 1.25f);
  EXPECT_EQ(Vidazedi::TurnTo(1, 1.1f, 0.25f), 1.1f);
}

TEST(Vidazedi, GroundGeometry) {
  const std::vector<Vec3> square = {{0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {0, 0, 2}};
  EXPECT_TRUE(Vidazedi::PointInPoly(1, 1, square));
  EXPECT_FALSE(Vidazedi::PointInPoly(-1, 1, square));
  // Heights are ignored: 9 and 5 differ, yet the point lies at height 0.
  EXPECT_EQ(Vidazedi::CircleLineIntersectionPoint({0, 9, 0}, 1, {-2, 5, 0}, {2, 5, 0}), Vec3(1, 0, 0));
  EXPECT_FALSE(Vidazedi::CircleLineIntersection({0, 0, 0}, 5, {-2, 0, 0}, {2, 0, 0}));
  EXPECT_TRUE(Vidazedi::HasPassed(5, 5, 10));
  EXPECT_FALSE(Vidazedi::HasPassed(10, 5, 10));
}

TEST(Vidazedi, DrawsNeitherLoseNorRepeatElements) {
  const sim::VirtualPlatform platform;
  const std::vector<int> all = {1, 2, 3, 4, 5, 6, 7, 8};
  std::vector<int> scrambled = all;
  EXPECT_THAT(Vidazedi::ScrambleList(scrambled), testing::UnorderedElementsAreArray(all));
  EXPECT_NE(scrambled, all);
  // Asking for more than there is yields each element once.
  EXPECT_THAT(Vidazedi::PickRandomFromList(all, 20), testing::UnorderedElementsAreArray(all));
  EXPECT_EQ(Vidazedi::PickRandomFromList(std::vector<std::string>()), "");
}

}  // namespace
}  // namespace tilehaven::ui
