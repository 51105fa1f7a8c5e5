// The values that place a rectangle in its parent, and their text forms in content.
#pragma once

#include <optional>

#include "engine/field_types.h"

namespace tilehaven::engine {

// Two points of the parent, each from (0, 0) at its bottom left to (1, 1). Where they differ the rectangle stretches.
// In content: "center", "top-left", "stretch", "stretch-top", "stretch-x" and the like, or two or four numbers.
struct Anchors {
  Vec2 min{0.5f};
  Vec2 max{0.5f};

  static constexpr Anchors At(Vec2 point) { return {point, point}; }
  static constexpr Anchors Stretch() { return {Vec2(0), Vec2(1)}; }
  bool operator==(const Anchors&) const = default;
};

// A point of a rectangle, from (0, 0) to (1, 1). In content: "center", "left", "top-right" and the like, or numbers.
struct Alignment {
  Vec2 point{0.5f};
};

// In content: "all", "horizontal vertical" or "left top right bottom".
struct Insets {
  float left = 0, top = 0, right = 0, bottom = 0;

  Vec2 Min() const { return {left, bottom}; }
  Vec2 Total() const { return {left + right, bottom + top}; }
  Rect Shrink(const Rect& rect) const {
    return {rect.x + left, rect.y + bottom, rect.width - left - right, rect.height - bottom - top};
  }
  bool operator==(const Insets&) const = default;
};

void ParseValue(std::string_view text, Anchors& value);
void ParseValue(std::string_view text, Alignment& value);
void ParseValue(std::string_view text, Insets& value);

template <class T>
concept Placement = std::same_as<T, Anchors> || std::same_as<T, Alignment> || std::same_as<T, Insets>;

}  // namespace tilehaven::engine

namespace tilehaven {

template <engine::Placement T>
struct TypeFor<T> final : Describes<T> {
  constexpr TypeFor() : Describes<T>(TypeKind::Custom) {}
  void Parse(std::string_view text, void* value) const override { engine::ParseValue(text, this->Cast(value)); }
};

}  // namespace tilehaven
