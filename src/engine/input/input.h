// The state of the pointer and the keys for the running frame. Mouse and touch are one pointer. Positions
// are pixels from the Display's bottom left corner.
//
// The window or a scripted player posts events between frames; they take effect at Phase::Input. A frame takes them up
// to the first press or release of the pointer and leaves the rest to the next, so no tap is too quick to be seen.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <variant>

#include "base/event.h"
#include "engine/math.h"

namespace tilehaven::engine {

// A key that prints has the code of its lower-case character: see KeyOf.
enum class Key {
  Backspace = 8,
  Tab = 9,
  Enter = 13,
  Escape = 27,  // Also a phone's Back.
  Space = 32,
  Delete = 127,
  Left,
  Right,
  Up,
  Down,
  Home,
  End,
  PageUp,
  PageDown,
};

constexpr Key KeyOf(char lowerCase) { return static_cast<Key>(lowerCase); }

struct PointerMove {
  Vec2 position{};
};

struct PointerButton {
  Vec2 position{};
  bool down = true;
};

// In notches. Positive y is away from the player and shows what lies above; positive x shows what lies to the right.
struct WheelTurn {
  Vec2 notches{};
};

// A held key repeats as further strokes with `down` set.
struct KeyStroke {
  Key key{};
  bool down = true;
  bool control = false;
  bool shift = false;
};

struct TypedText {
  std::string text;
  // An input method's text so far, which replaces the one before and is not yet part of the field.
  bool composing = false;
};

using InputEvent = std::variant<PointerMove, PointerButton, WheelTurn, KeyStroke, TypedText>;

class Input {
 public:
  static void Post(InputEvent event);

  static Vec2 PointerPosition();
  // Held is true from the frame of the press up to, but not in, the frame of the release.
  static bool PointerWentDown();
  static bool PointerHeld();
  static bool PointerWentUp();
  static bool PointerOverUi();
  static Vec2 Wheel();

  // Keys that print stay silent here while text is being entered.
  static bool KeyWentDown(Key key);
  static bool KeyHeld(Key key);
  static bool KeyWentUp(Key key);

  // This frame's events in their order, for a text field.
  static std::span<const InputEvent> Events();
  // Where on the screen text is being entered, if anywhere. The window shows the keyboard or input method for it.
  static std::optional<Rect> TextEntry();
  static void SetTextEntry(std::optional<Rect> area);

  // Raised at Phase::Input, once the state above is this frame's.
  static Event<>& Updated();
};

}  // namespace tilehaven::engine
