/*
 * Placement texts are parsed into anchors, alignments and insets, and each result is compared as
 * four numbers or as the exact error message. One helper brings the three types into that common
 * form, so a single table format serves them all.
 */
#include "engine/canvas/placement.h"

#include <gmock/gmock.h>

#include "base/error.h"

namespace tilehaven::engine {
namespace {

// The four numbers a text gives, or its error.
template <class T>
std::variant<Vec4, std::string> Parsed(std::string_view text) {
  T value{};
  try {
    TYPE_OF<T>.Parse(text, &value);
  } catch (const FormatError& error) {
    return error.what();
  }
  if constexpr (std::same_as<T, Anchors>) {
    return Vec4(value.min, value.max);
  } else if constexpr (std::same_as<T, Alignment>) {
    // A point has only two numbers; they are repeated so that it compares like anchors whose
    // corners coincide.
    return Vec4(value.point, value.point);
  } else {
    return Vec4(value.left, value.top, value.right, value.bottom);
  }
}

using Cases = std::vector<std::pair<std::string, std::variant<Vec4, std::string>>>;

TEST(Placement, TextsGiveOneTwoOrFourNumbersOrAName) {
  // One number serves for all four and two give a point, used for both corners. Three are refused,
  // as are NaN and 1e39, which is too large for a float. No-break and ideographic spaces separate
  // numbers like plain ones.
  const Cases anchors = {
      {"top-left", Vec4(0, 1, 0, 1)},
      {"stretch-x", Vec4(0, 0.5f, 1, 0.5f)},
      {"0.5 0 1 0.5", Vec4(0.5f, 0, 1, 0.5f)},
      {"  .25\t", Vec4(0.25f)},
      {"0 1", Vec4(0, 1, 0, 1)},
      {"-1e-1 +2", Vec4(-0.1f, 2, -0.1f, 2)},
      {"1\u00A0 2\u3000", Vec4(1, 2, 1, 2)},
      // A name is only a name as it stands.
      {" top-left", "\" top-left\" is not an anchor"},
      {"", "\"\" is not an anchor"},
      {"middle", "\"middle\" is not an anchor"},
      {"1 2 3", "\"1 2 3\" is not an anchor"},
      {"1 2 3 4 5", "\"1 2 3 4 5\" is not an anchor"},
      {"1 nan", "\"1 nan\" is not an anchor"},
      {"1e39", "\"1e39\" is not an anchor"},
  };
  for (const auto& [text, expected] : anchors) EXPECT_EQ(Parsed<Anchors>(text), expected) << text;

  // An alignment is a single point, so stretching names and four numbers are refused here although
  // anchors take them.
  const Cases points = {
      {"bottom-right", Vec4(1, 0, 1, 0)},
      {"0.3 0.7", Vec4(0.3f, 0.7f, 0.3f, 0.7f)},
      {"stretch", "\"stretch\" is not a point"},
      {"0 0 1 1", "\"0 0 1 1\" is not a point"},
      {"x", "\"x\" is not a point"},
  };
  for (const auto& [text, expected] : points) EXPECT_EQ(Parsed<Alignment>(text), expected) << text;

  // Two numbers are the horizontal and the vertical inset: 10 20 gives left 10, top 20, right 10,
  // bottom 20.
  const Cases insets = {
      {"8", Vec4(8)},
      {"10 20", Vec4(10, 20, 10, 20)},
      {" 1  2 3 4 ", Vec4(1, 2, 3, 4)},
      {"1 2 3", "\"1 2 3\" is not one, two or four numbers"},
      {"center", "\"center\" is not one, two or four numbers"},
  };
  for (const auto& [text, expected] : insets) EXPECT_EQ(Parsed<Insets>(text), expected) << text;
}

}  // namespace
}  // namespace tilehaven::engine
