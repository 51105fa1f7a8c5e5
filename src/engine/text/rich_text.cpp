#include "engine/text/rich_text.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>
#include <utility>

#include "base/text.h"

namespace tilehaven::engine {
namespace {

// Bounds the search for a tag's end, so that a text full of "<" still takes linear time.
constexpr size_t LONGEST_TAG = 32;
constexpr float SHORTEST_LENGTH = 0.1f;
constexpr float LONGEST_LENGTH = 8;

constexpr std::pair<std::string_view, std::string_view> NAMED_COLORS[] = {
    {"black", "#000"},     {"blue", "#00f"}, {"green", "#0f0"}, {"orange", "#ff8000"},
    {"purple", "#a020f0"}, {"red", "#f00"},  {"white", "#fff"}, {"yellow", "#ff0"},
};

std::optional<Color> ParseColor(std::string_view text) {
  for (const auto& [name, value] : NAMED_COLORS) {
    if (text == name) text = value;
  }
  if (!text.starts_with('#')) return std::nullopt;
  text.remove_prefix(1);
  if (text.size() != 3 && text.size() != 4 && text.size() != 6 && text.size() != 8) return std::nullopt;

  const size_t digits = text.size() <= 4 ? 1 : 2;
  float channels[] = {1, 1, 1, 1};
  for (size_t i = 0; i < text.size() / digits; ++i) {
    const char* first = text.data() + i * digits;
    uint8_t value = 0;
    if (std::from_chars(first, first + digits, value, 16).ptr != first + digits) return std::nullopt;
    channels[i] = static_cast<float>(value) / (digits == 1 ? 15.0f : 255.0f);
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

// In ems.
std::optional<float> ParseLength(std::string_view text, float size) {
  float perEm = size;
  if (text.ends_with("em")) {
    text.remove_suffix(2);
    perEm = 1;
  } else if (text.ends_with('%')) {
    text.remove_suffix(1);
    perEm = 100;
  }
  const std::optional<float> number = ParseFloat(text);
  if (!number || !(perEm > 0)) return std::nullopt;
  const bool isRelative = text.starts_with('+') || text.starts_with('-');
  return std::clamp(*number / perEm + (isRelative ? 1.0f : 0.0f), SHORTEST_LENGTH, LONGEST_LENGTH);
}

// The values of the open tags of one kind. Closing one too many is harmless.
template <class T>
class Nesting {
 public:
  bool Apply(bool closes, const std::optional<T>& value) {
    if (closes) {
      if (!values.empty()) values.pop_back();
      return true;
    }
    if (value) values.push_back(*value);
    return value.has_value();
  }
  std::optional<T> Innermost() const { return values.empty() ? std::nullopt : std::optional<T>(values.back()); }

 private:
  std::vector<T> values;
};

class Parser {
 public:
  explicit Parser(float size) : size(size) {}

  std::vector<StyledCharacter> Parse(std::string_view text) && {
    for (size_t position = 0; position < text.size();) {
      const size_t length = text[position] == '<' ? text.substr(position, LONGEST_TAG).find('>') : text.npos;
      if (length != text.npos && ApplyTag(ToLower(text.substr(position + 1, length - 1)))) {
        position += length + 1;
      } else {
        Add(NextCodePoint(text, position));
      }
    }
    return std::move(characters);
  }

 private:
  // False for what is no tag.
  bool ApplyTag(std::string_view tag) {
    if (tag == "br") {
      Add('\n');
      return true;
    }
    const bool closes = tag.starts_with('/');
    if (closes) tag.remove_prefix(1);
    if (tag == "b") return bold.Apply(closes, true);
    if (tag == "i") return italic.Apply(closes, true);

    const std::string_view name = tag.substr(0, tag.find('='));
    std::string_view value = tag.substr(std::min(name.size() + 1, tag.size()));
    if (value.size() >= 2 && value.starts_with('"') && value.ends_with('"')) value = value.substr(1, value.size() - 2);
    if (name == "color") return color.Apply(closes, ParseColor(value));
    if (name == "size") return scale.Apply(closes, ParseLength(value, size));
    if (name == "mspace") return fixedWidth.Apply(closes, ParseLength(value, size));
    return false;
  }

  void Add(char32_t code) {
    characters.push_back({code, color.Innermost(), scale.Innermost().value_or(1), fixedWidth.Innermost().value_or(0),
                          bold.Innermost().has_value(), italic.Innermost().has_value()});
  }

  float size;
  Nesting<Color> color;
  Nesting<float> scale;
  Nesting<float> fixedWidth;
  Nesting<bool> bold;
  Nesting<bool> italic;
  std::vector<StyledCharacter> characters;
};

}  // namespace

std::vector<StyledCharacter> ParseRichText(std::string_view text, float size) { return Parser(size).Parse(text); }

std::vector<StyledCharacter> ParsePlainText(std::string_view text) {
  std::vector<StyledCharacter> characters;
  for (size_t position = 0; position < text.size();) characters.push_back({.code = NextCodePoint(text, position)});
  return characters;
}

// No tag starts with a word joiner, and it does not show.
std::string EscapeRichText(std::string_view text) { return Replace(text, "<", "<\u2060"); }

}  // namespace tilehaven::engine
