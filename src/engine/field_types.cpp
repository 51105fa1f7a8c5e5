#include "engine/field_types.h"

#include <charconv>

#include "base/format.h"
#include "base/text.h"

namespace tilehaven::engine {
namespace {

Vec4 ParseNumbers(std::string_view text, size_t count) {
  const std::vector<std::string> words = Split(Trim(text), ' ', EmptyPieces::Drop);
  if (words.size() == 1) return Vec4(ParseAs<float>(words[0]));
  if (words.size() != count) throw FormatError(Format("\"{0}\" is not {1} numbers", text, count));
  Vec4 numbers{};
  for (size_t i = 0; i < count; ++i) numbers[static_cast<int>(i)] = ParseAs<float>(words[i]);
  return numbers;
}

}  // namespace

void ParseValue(std::string_view text, Vec2& value) { value = Vec2(ParseNumbers(text, 2)); }
void ParseValue(std::string_view text, Vec3& value) { value = Vec3(ParseNumbers(text, 3)); }
void ParseValue(std::string_view text, Vec4& value) { value = ParseNumbers(text, 4); }
void ParseValue(std::string_view text, Quat& value) { value = FromEuler(Vec3(ParseNumbers(text, 3))); }

void ParseValue(std::string_view text, Rect& value) {
  const Vec4 numbers = ParseNumbers(text, 4);
  value = {numbers.x, numbers.y, numbers.z, numbers.w};
}

void ParseValue(std::string_view text, Color& value) {
  const bool opaque = text.size() == 7;
  uint32_t bits = 0;
  if (!text.starts_with('#') || (!opaque && text.size() != 9) ||
      std::from_chars(text.begin() + 1, text.end(), bits, 16).ptr != text.end()) {
    throw FormatError(Format("\"{0}\" is not a colour", text));
  }
  if (opaque) bits = bits << 8 | 0xFF;
  const auto channel = [bits](int shift) { return static_cast<float>(bits >> shift & 0xFF) / 255; };
  value = {channel(24), channel(16), channel(8), channel(0)};
}

}  // namespace tilehaven::engine
