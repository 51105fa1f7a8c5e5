/*
 * Reads a curve from text, with semicolons between its keys, and looks up its value at a given
 * time. Parse builds the keys in order of time, and the lookups rely on that order through
 * KeyAfter.
 */
#include "engine/animation/curve.h"

#include <algorithm>

#include "base/format.h"
#include "base/run_state_fwd.h"
#include "base/text.h"
#include "engine/content/catalog.h"
#include "engine/field_types.h"

namespace tilehaven::engine {
namespace {

Vec4 ParseKeyValue(const std::vector<std::string>& words) {
  if (words.empty() || words.size() > 4) throw FormatError("a key needs a value of one to four numbers");
  if (words.size() == 1) {
    if (const std::optional<bool> flag = ParseBool(words[0])) return Vec4(*flag ? 1 : 0);
    // A single number fills all four, so it serves whichever channel a track picks; "1 2" instead
    // gives (1, 2, 0, 0).
    if (const std::optional<float> number = ParseFloat(words[0])) return Vec4(*number);
    const std::optional<Color> named = PerRun<Catalog>().FindColor(words[0]);
    const Color color = named ? *named : ParseAs<Color>(words[0]);
    return {color.r, color.g, color.b, color.a};
  }
  Vec4 numbers{0};
  for (int i = 0; i < std::ssize(words); ++i) numbers[i] = ParseAs<float>(words[i]);
  return numbers;
}

}  // namespace

Curve Curve::Parse(std::string_view text) {
  Curve curve;
  for (const std::string& piece : Split(text, ';')) {
    if (IsBlank(piece)) continue;
    const Key key = ParseKey(piece);
    // The binary search in KeyAfter needs sorted times. Equal times pass, which lets a curve jump.
    if (key.time < curve.Length()) throw FormatError(Format("the key \"{0}\" goes back in time", Trim(piece)));
    curve.keys.push_back(key);
  }
  return curve;
}

Curve::Key Curve::ParseKey(std::string_view text) {
  Key key{};
  if (const size_t colon = text.find(':'); colon != std::string_view::npos) {
    key.time = ParseAs<float>(Trim(text.substr(0, colon)));
    text.remove_prefix(colon + 1);
  }
  std::vector<std::string> words = Split(Trim(text), ' ', EmptyPieces::Drop);
  // The ease is taken off before the value's words are counted, so four numbers and an ease still
  // fit. Without a colon the time stays 0.
  if (const std::optional<Ease> ease = words.empty() ? std::nullopt : TryParseEnum<Ease>(words.back())) {
    key.ease = *ease;
    words.pop_back();
  }
  key.value = ParseKeyValue(words);
  return key;
}

// The first key strictly later than the time, so a key counts as reached at its own time.
Curve::KeyIterator Curve::KeyAfter(float time) const { return std::ranges::upper_bound(keys, time, {}, &Key::time); }

Vec4 Curve::Sample(float time) const {
  // A constant, and any curve past its last key, holds that key's value: a fade that is over needs no search.
  if (!keys.empty() && (keys.size() == 1 || time >= keys.back().time)) return keys.back().value;
  return SampleBefore(KeyAfter(time), time);
}

Vec4 Curve::SampleHeld(float time) const {
  if (keys.empty()) return Vec4(0);
  const auto next = KeyAfter(time);
  // With keys 1 at time 0 and 0 at time 2, this gives 1 at 1.9 and 0 at 2. Before the first key,
  // that key's value holds.
  return next == keys.begin() ? next->value : std::prev(next)->value;
}

}  // namespace tilehaven::engine
