/*
 * Checks how texts are parsed into vectors, rectangles, rotations and colours, and the exact
 * wording of the errors. Each table pairs a text with either the expected value or the expected
 * message, and the helper turns a parse into the same kind of variant, so one comparison covers
 * both outcomes.
 */
#include "engine/field_types.h"

#include <gmock/gmock.h>

#include "base/error.h"

namespace tilehaven::engine {
namespace {

// The value a text gives when parsed over `value`, or the error it gives.
template <class T>
std::variant<T, std::string> Parsed(std::string_view text, T value = {}) {
  // Parsing writes over the value passed in, so parts that the text leaves out keep what the
  // caller gave.
  try {
    TYPE_OF<T>.Parse(text, &value);
    return value;
  } catch (const FormatError& error) {
    return error.what();
  }
}

template <class T>
using Cases = std::vector<std::pair<std::string, std::variant<T, std::string>>>;

TEST(FieldTypes, VectorsAreNumbersApartBySpaces) {
  // A single number fills both parts. 16777217 is one more than 2 to the power of 24 and has no
  // exact float, so 16777216 is expected, while 1e39 is beyond the range of a float and is
  // refused.
  const Cases<Vec2> pairs = {
      {"1 2", Vec2(1, 2)},
      {"  -1.5   +2e3 ", Vec2(-1.5f, 2000)},
      {"3", Vec2(3)},
      {"\t0.1 1e-3\r\n", Vec2(0.1f, 1e-3f)},
      {"\u00A0.5 -0\u3000", Vec2(0.5f, -0.0f)},
      // Blanks other than the space end the text, and within a word they are trimmed.
      {"1\u00A0 2", Vec2(1, 2)},
      {"16777217 3.4028235e38", Vec2(16777216, 3.4028235e38f)},
      {"", "\"\" is not 2 numbers"},
      {" ", "\" \" is not 2 numbers"},
      {"1 2 3", "\"1 2 3\" is not 2 numbers"},
      {"1 x", "\"x\" is not a number"},
      {"1\t2", "\"1\t2\" is not a number"},
      {"1 \t 2", "\"1 \t 2\" is not 2 numbers"},
      {"nan 1", "\"nan\" is not a number"},
      {"inf", "\"inf\" is not a number"},
      {"1e39 0", "\"1e39\" is not a number"},
      {"--1 2", "\"--1\" is not a number"},
      {"1,5 2", "\"1,5\" is not a number"},
      {"0x10", "\"0x10\" is not a number"},
      {"1e 2", "\"1e\" is not a number"},
  };
  for (const auto& [text, expected] : pairs) EXPECT_EQ(Parsed<Vec2>(text), expected) << text;

  const Cases<Vec3> triples = {
      {"1 2", Vec3(1, 2, 7)},
      {"1 2 3", Vec3(1, 2, 3)},
      {"-4", Vec3(-4)},
      {"1 2 3 4", "\"1 2 3 4\" is not 3 numbers"},
      {"1 2 3 4 5", "\"1 2 3 4 5\" is not 3 numbers"},
      {"1 . 3", "\".\" is not a number"},
  };
  // The start value has 7 in z, which shows what is left alone: "1 2" keeps the 7, but the single
  // number -4 replaces all three parts.
  for (const auto& [text, expected] : triples) EXPECT_EQ(Parsed<Vec3>(text, Vec3(0, 0, 7)), expected) << text;

  // The extra parentheses keep the macro from splitting its argument at the comma in the template
  // list.
  EXPECT_EQ(Parsed<Vec4>(" 1 2  3 4 "), (std::variant<Vec4, std::string>(Vec4(1, 2, 3, 4))));
  EXPECT_EQ(Parsed<Vec4>("1 2"), (std::variant<Vec4, std::string>("\"1 2\" is not 4 numbers")));
  const auto rect = std::get<Rect>(Parsed<Rect>("10 -20 300.5 4e2"));
  EXPECT_EQ(std::tuple(rect.x, rect.y, rect.width, rect.height), std::tuple(10.0f, -20.0f, 300.5f, 400.0f));
  // One number turns about z.
  EXPECT_EQ(Parsed<Quat>(" 90"), (std::variant<Quat, std::string>(FromEuler(Vec3(0, 0, 90)))));
  // Three numbers are angles about x, y and z. Unlike a Vec3, a rotation does not accept two.
  EXPECT_EQ(Parsed<Quat>("0 90 0"), (std::variant<Quat, std::string>(FromEuler(Vec3(0, 90, 0)))));
  EXPECT_EQ(Parsed<Quat>("0 90"), (std::variant<Quat, std::string>("\"0 90\" is not 3 numbers")));
}

TEST(FieldTypes, ColoursAreHexadecimalAndMayBeFaded) {
  // The percentage multiplies an alpha already in the digits: 80 is 128 of 255, and 25% of that is
  // about 0.125. The result is held between 0 and 1, so 150% gives 1 and -50% gives 0.
  const Cases<Color> cases = {
      {"#ff8000", Color{1, 128 / 255.0f, 0, 1}},
      {" #FF800040\n", Color{1, 128 / 255.0f, 0, 64 / 255.0f}},
      {"#ff0000 50%", Color{1, 0, 0, 0.5f}},
      {"#ff000080  25%", Color{1, 0, 0, 128 / 255.0f * 0.25f}},
      {"#ff0000 150%", Color{1, 0, 0, 1}},
      {"#ff0000 -5e1%", Color{1, 0, 0, 0}},
      {"#ff00", "\"#ff00\" is not a colour"},
      {"#ff00zz", "\"#ff00zz\" is not a colour"},
      {"#ff0000 50", "\"#ff0000 50\" is not a colour"},
      {"#ff0000 50% 1", "\"#ff0000 50% 1\" is not a colour"},
      {"#ff0000 x%", "\"x\" is not a number"},
      {"", "\"\" is not a colour"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(Parsed<Color>(text), expected) << text;
}

}  // namespace
}  // namespace tilehaven::engine
