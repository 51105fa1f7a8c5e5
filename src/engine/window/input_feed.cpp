/*
 * Turns an SDL event into the matching Input message, with mouse positions changed from window
 * points counted from the top to display pixels counted from the bottom. Events of other kinds are
 * dropped.
 */
#include "engine/window/input_feed.h"

#include <SDL.h>

#include "engine/input/input.h"
#include "engine/render/display.h"

namespace tilehaven::engine {
namespace {

std::optional<Key> Translate(SDL_Keycode code) {
  static constexpr std::pair<SDL_Keycode, Key> NAMED[] = {
      {SDLK_AC_BACK, Key::Escape}, {SDLK_KP_ENTER, Key::Enter},   {SDLK_LEFT, Key::Left}, {SDLK_RIGHT, Key::Right},
      {SDLK_UP, Key::Up},          {SDLK_DOWN, Key::Down},        {SDLK_HOME, Key::Home}, {SDLK_END, Key::End},
      {SDLK_PAGEUP, Key::PageUp},  {SDLK_PAGEDOWN, Key::PageDown}};
  // SDL gives these keys their character codes, and Key must use the same numbers: SDLK_a, 97,
  // passes straight through. Arrows and the like lie far above and need the table.
  if (code > 0 && code <= SDLK_DELETE) return static_cast<Key>(code);
  for (const auto& [native, key] : NAMED) {
    if (native == code) return key;
  }
  return std::nullopt;
}

}  // namespace

void FeedInput(const SDL_Event& event, Vec2 pixelsPerPoint) {
  const auto toDisplay = [&](int x, int y) {
    // The half aims at the middle of a point: at 2 pixels per point, x 10 becomes 21, between
    // pixel edges 20 and 22.
    const Vec2 fromTop = (Vec2(x, y) + 0.5f) * pixelsPerPoint;
    return Vec2(fromTop.x, Display::Size().y - fromTop.y);
  };
  switch (event.type) {
    case SDL_MOUSEMOTION:
      Input::Post(PointerMove{toDisplay(event.motion.x, event.motion.y)});
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT) break;
      Input::Post(PointerButton{toDisplay(event.button.x, event.button.y), event.button.state == SDL_PRESSED});
      break;
    case SDL_MOUSEWHEEL:
      Input::Post(WheelTurn{{event.wheel.preciseX, event.wheel.preciseY}});
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (const std::optional<Key> key = Translate(event.key.keysym.sym)) {
        // Ctrl and the GUI key, which is Command on a Mac, set the same flag.
        const int held = event.key.keysym.mod;
        Input::Post(KeyStroke{*key, event.key.state == SDL_PRESSED, (held & (KMOD_CTRL | KMOD_GUI)) != 0,
                              (held & KMOD_SHIFT) != 0});
      }
      break;
    case SDL_TEXTINPUT:
      Input::Post(TypedText{event.text.text});
      break;
    case SDL_TEXTEDITING:
      // Text still being composed in an input method, marked by the flag as not yet final.
      Input::Post(TypedText{event.edit.text, true});
      break;
    default:
      break;
  }
}

}  // namespace tilehaven::engine
