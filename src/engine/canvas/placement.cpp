/*
 * Turns the text forms of anchors, alignments and insets into values, and throws a FormatError for
 * text that does not fit. Anchors and alignments share ParseAnchors, which tries the names first
 * and then plain numbers; insets take numbers only.
 */
#include "engine/canvas/placement.h"

#include <algorithm>
#include <array>
#include <span>
#include <utility>

#include "base/format.h"
#include "base/text.h"
#include "base/words.h"

namespace tilehaven::engine {
namespace {

constexpr std::pair<std::string_view, Anchors> NAMED_ANCHORS[] = {
    {"top-left", Anchors::At({0, 1})},     {"top", Anchors::At({0.5f, 1})},       {"top-right", Anchors::At({1, 1})},
    {"left", Anchors::At({0, 0.5f})},      {"center", Anchors::At({0.5f, 0.5f})}, {"right", Anchors::At({1, 0.5f})},
    {"bottom-left", Anchors::At({0, 0})},  {"bottom", Anchors::At({0.5f, 0})},    {"bottom-right", Anchors::At({1, 0})},
    {"stretch", Anchors::Stretch()},       {"stretch-top", {{0, 1}, {1, 1}}},     {"stretch-bottom", {{0, 0}, {1, 0}}},
    {"stretch-left", {{0, 0}, {0, 1}}},    {"stretch-right", {{1, 0}, {1, 1}}},   {"stretch-x", {{0, 0.5f}, {1, 0.5f}}},
    {"stretch-y", {{0.5f, 0}, {0.5f, 1}}},
};

// One or two numbers are repeated to make four.
Vec4 ParseFour(std::string_view text, std::string_view what) {
  std::array<std::string_view, 4> words;
  const size_t count = SplitWords(Trim(text), words);
  // Three words are refused. With none, this is false as well, which keeps the modulo below from
  // dividing by zero.
  const bool fits = count == 1 || count == 2 || count == 4;
  Vec4 numbers{};
  for (size_t i = 0; i < 4; ++i) {
    const std::optional<float> number = fits ? ParseFloat(words[i % count]) : std::nullopt;
    if (!number) throw FormatError(Format("\"{0}\" is not {1}", text, what));
    numbers[static_cast<int>(i)] = *number;
  }
  return numbers;
}

Anchors ParseAnchors(std::string_view text, std::string_view what) {
  // Names must match exactly; only the numbers are trimmed first.
  for (const auto& [name, anchors] : NAMED_ANCHORS) {
    if (name == text) return anchors;
  }
  const Vec4 numbers = ParseFour(text, what);
  return {{numbers.x, numbers.y}, {numbers.z, numbers.w}};
}

}  // namespace

void ParseValue(std::string_view text, Anchors& value) { value = ParseAnchors(text, "an anchor"); }

void ParseValue(std::string_view text, Alignment& value) {
  const Anchors anchors = ParseAnchors(text, "a point");
  // Two numbers pass, since "1 0" is repeated into two equal points, but a name such as "stretch"
  // is refused.
  if (anchors.min != anchors.max) throw FormatError(Format("\"{0}\" is not a point", text));
  value.point = anchors.min;
}

void ParseValue(std::string_view text, Insets& value) {
  // "10 20" becomes left 10, top 20, right 10 and bottom 20.
  const Vec4 numbers = ParseFour(text, "one, two or four numbers");
  value = {numbers.x, numbers.y, numbers.z, numbers.w};
}

}  // namespace tilehaven::engine
