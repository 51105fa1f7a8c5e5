/*
 * Compares the marks of two frames and checks which pixel areas come out as damaged. The helpers
 * place shapes on a grid of 16 pixels, so that an expected area follows from a shape's cell. The
 * last test adds bounds by hand until the damage gives up on areas and covers the whole view.
 */
#include "engine/render/pipeline/damage.h"

#include <gtest/gtest.h>

namespace tilehaven::engine {
namespace {

constexpr int SIDE = 128;

// A shape of 16 pixels a side whose bottom left corner is at (16 x, 16 y), on a view of SIDE pixels a side.
Batcher::Mark Shape(uint64_t digest, int x, int y) {
  // Maps pixels 0 to 128 onto -1 to 1: pixel 16 becomes 16 / 64 - 1 = -0.75.
  const auto at = [](int pixels) { return static_cast<float>(pixels) / (SIDE / 2) - 1; };
  return {digest, {at(16 * x), at(16 * y), at(16 * x + 16), at(16 * y + 16)}};
}

std::vector<PixelArea> Compared(const std::vector<Batcher::Mark>& before, const std::vector<Batcher::Mark>& now) {
  Damage damage;
  damage.Begin(SIDE, SIDE);
  damage.Compare(before, now);
  // Whole damage lists no areas and would look like none at all below.
  EXPECT_FALSE(damage.IsWhole());
  const std::span<const PixelArea> areas = damage.Areas();
  return {areas.begin(), areas.end()};
}

// With the margin of two pixels for fringes.
PixelArea Around(int x, int y) { return {16 * x - 2, 16 * y - 2, 16 * x + 18, 16 * y + 18}; }

TEST(Damage, CoversWhatIsNewGoneOrChangedAndOnlyThat) {
  const std::vector<Batcher::Mark> still = {Shape(1, 0, 0), Shape(2, 2, 2), Shape(3, 4, 4), Shape(4, 6, 6)};
  EXPECT_TRUE(Compared(still, still).empty());

  const std::vector<Batcher::Mark> changed = {Shape(1, 0, 0), Shape(5, 2, 2), Shape(3, 4, 4), Shape(4, 6, 6)};
  EXPECT_EQ(Compared(still, changed), std::vector{Around(2, 2)});

  // Those after a new or a gone shape are paired still.
  const std::vector<Batcher::Mark> added = {Shape(1, 0, 0), Shape(6, 6, 1), Shape(2, 2, 2), Shape(3, 4, 4),
                                            Shape(4, 6, 6)};
  EXPECT_EQ(Compared(still, added), std::vector{Around(6, 1)});
  EXPECT_EQ(Compared(added, still), std::vector{Around(6, 1)});

  // A move damages both places.
  const std::vector<Batcher::Mark> moved = {Shape(1, 0, 0), Shape(2, 2, 2), Shape(7, 6, 4), Shape(4, 6, 6)};
  const std::vector<PixelArea> areas = Compared(still, moved);
  EXPECT_EQ(areas.size(), 2);
  EXPECT_NE(std::ranges::find(areas, Around(4, 4)), areas.end());
  EXPECT_NE(std::ranges::find(areas, Around(6, 4)), areas.end());
}

// Both shapes keep their digest and bounds, but what covers what has changed, so their place needs
// drawing anew.
TEST(Damage, CoversTwoShapesThatChangedPlacesInTheOrder) {
  const std::vector<Batcher::Mark> before = {Shape(1, 2, 2), Shape(2, 2, 2), Shape(3, 5, 5)};
  const std::vector<Batcher::Mark> now = {Shape(2, 2, 2), Shape(1, 2, 2), Shape(3, 5, 5)};
  EXPECT_EQ(Compared(before, now), std::vector{Around(2, 2)});
}

TEST(Damage, JoinsTouchingAreasAndGoesWholeOverMostOfTheView) {
  Damage damage;
  damage.Begin(SIDE, SIDE);
  damage.Add(Shape(1, 1, 1).bounds);
  damage.Add(Shape(1, 2, 1).bounds);
  ASSERT_EQ(damage.Areas().size(), 1);
  // With their margins the shapes span 14 to 34 and 30 to 50 across, which overlap and become one.
  EXPECT_EQ(damage.Areas().front(), (PixelArea{14, 14, 50, 34}));

  // Fills rows 2, 4 and 6 from side to side; the rows between them stay free.
  for (int i = 0; i < 24; ++i) damage.Add(Shape(1, i % 8, 2 + i / 8 * 2).bounds);
  EXPECT_FALSE(damage.IsWhole());
  EXPECT_LE(damage.Areas().size(), Damage::MOST_AREAS);
  // Covers three quarters of the height, as (0.5 + 1) / 2 = 0.75.
  damage.Add({-1, -1, 1, 0.5f});
  EXPECT_TRUE(damage.IsWhole());
  EXPECT_TRUE(damage.Areas().empty());
  EXPECT_FALSE(damage.IsEmpty());
}

}  // namespace
}  // namespace tilehaven::engine
