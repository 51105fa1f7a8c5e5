/*
 * Reads the text of vectors, rotations, rectangles and colours in content. The ParseValue
 * overloads split the text into words, hand them to ParseNumbers or, for colours, to ParseHex or
 * the catalogue's palette, and assign only at the end, so a FormatError thrown here leaves the old
 * value.
 */
#include "engine/field_types.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <span>

#include "base/format.h"
#include "base/run_state_fwd.h"
#include "base/text.h"
#include "base/words.h"
#include "engine/content/catalog.h"

namespace tilehaven::engine {
namespace {

// A value has at most four words.
struct Words {
  std::array<std::string_view, 4> items;
  size_t count = 0;

  explicit Words(std::string_view text) : count(SplitWords(Trim(text), items)) {}
  std::string_view operator[](size_t i) const { return items[i]; }
};

Vec4 ParseNumbers(std::string_view text, const Words& words, size_t count) {
  if (words.count == 1) return Vec4(ParseAs<float>(words[0]));
  if (words.count != count) throw FormatError(Format("\"{0}\" is not {1} numbers", text, count));
  Vec4 numbers{};
  for (size_t i = 0; i < count; ++i) numbers[static_cast<int>(i)] = ParseAs<float>(words[i]);
  return numbers;
}

Vec4 ParseNumbers(std::string_view text, size_t count) { return ParseNumbers(text, Words(text), count); }

Color ParseHex(std::string_view text) {
  const bool opaque = text.size() == 7;
  uint32_t bits = 0;
  // The number must reach the end of the text, or "#12xx56" would pass with its leading digits.
  if ((!opaque && text.size() != 9) || std::from_chars(text.begin() + 1, text.end(), bits, 16).ptr != text.end()) {
    throw FormatError(Format("\"{0}\" is not a colour", text));
  }
  // Six digits are moved up and get full alpha: 0xFF8000 becomes 0xFF8000FF.
  if (opaque) bits = bits << 8 | 0xFF;
  const auto channel = [bits](int shift) { return static_cast<float>(bits >> shift & 0xFF) / 255; };
  return {channel(24), channel(16), channel(8), channel(0)};
}

}  // namespace

void ParseValue(std::string_view text, Vec2& value) { value = Vec2(ParseNumbers(text, 2)); }

void ParseValue(std::string_view text, Vec3& value) {
  const Words words(text);
  // Two words read the old z, so value must be set before the call: "1 2" on (0, 0, 5) gives (1,
  // 2, 5).
  value = words.count == 2 ? Vec3(Vec2(ParseNumbers(text, words, 2)), value.z) : Vec3(ParseNumbers(text, words, 3));
}

void ParseValue(std::string_view text, Vec4& value) { value = ParseNumbers(text, 4); }

void ParseValue(std::string_view text, Quat& value) {
  const Words words(text);
  const Vec3 degrees(ParseNumbers(text, words, 3));
  // ParseNumbers has spread a single number over all axes, so x and y are cleared again.
  value = FromEuler(words.count == 1 ? Vec3(0, 0, degrees.z) : degrees);
}

void ParseValue(std::string_view text, Rect& value) {
  const Vec4 numbers = ParseNumbers(text, 4);
  value = {numbers.x, numbers.y, numbers.z, numbers.w};
}

void ParseValue(std::string_view text, Color& value) {
  const Words words(text);
  const bool faded = words.count == 2 && words[1].ends_with('%');
  std::optional<Color> color;
  if (words.count == 1 || faded) {
    color = words[0].starts_with('#') ? ParseHex(words[0]) : PerRun<Catalog>().FindColor(words[0]);
  }
  if (!color) throw FormatError(Format("\"{0}\" is not a colour", text));
  // Scales the colour's own alpha: "#ff000080 50%" ends near 0.25. The clamp keeps "150%" from
  // raising it.
  if (faded) color->a *= Clamp01(ParseAs<float>(words[1].substr(0, words[1].size() - 1)) / 100);
  value = *color;
}

}  // namespace tilehaven::engine
