// The game's window. It feeds input and focus to the current world, draws each of its frames, and lends the device
// its clipboard. F11 or Alt+Enter switches to full screen and back. Make it after the world and before the first scene,
// which may ask for the display's size.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/render/renderer.h"
#include "engine/window/gl_surface.h"

union SDL_Event;

namespace tilehaven::engine {

class Window final : public Tracked {
 public:
  // Logged once, so that the log tells how long the start took.
  static constexpr std::string_view FIRST_FRAME_LOG = "The first frame is shown";

  // Throws an Error of one line, fit to show the player, when there is no display or no OpenGL ES 3.
  explicit Window(const WindowOptions& options);
  ~Window();

  // A window that is put away or has lost its focus runs at this pace, and wakes at once for input or a message; one
  // that has lost its focus draws at most so many frames a second, however often it wakes.
  static constexpr int BACKGROUND_FRAMES_PER_SECOND = 5;
  // Slow ambient particles step at this pace while the window is open, unless every frame is drawn.
  static constexpr int AMBIENT_STEPS_PER_SECOND = 20;

  // Runs the world until it asks to quit or the window is closed: at sixty frames a second while something moves,
  // and otherwise when input or a message comes or something is due (`World::NextDue`). Of a frame only what
  // changed is drawn, and the window is shown again only then.
  void Run();
  // Takes the waiting events, and runs and shows one frame. `rested` is as for `World::RunFrame`.
  void RunFrame(double rested = 0);
  // Of the frames run, those that were shown.
  int64_t FramesShown() const { return framesShown; }

  void SetIcon(Bitmap icon);

 private:
  void Take(const SDL_Event& event);
  void TakeWindowEvent(int kind);
  void ToggleFullScreen();
  void Measure();
  void FollowTextEntry();
  void Draw();

  GlSurface surface;
  Renderer renderer;
  Vec2 pixelsPerPoint{1};
  std::optional<Rect> textEntry;
  bool redrawAlways;
  bool minimized = false;
  bool focused = true;
  int64_t framesShown = 0;
  // In milliseconds since the start, while unfocused.
  uint64_t nextBackgroundDraw = 0;
};

}  // namespace tilehaven::engine
