// A native window with a current OpenGL ES 3 context, or the same with no display at all. One at a time.
#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace tilehaven::engine {

struct WindowOptions {
  std::string title;
  int width = 1280;
  int height = 720;
  bool fullScreen = false;
  // Every frame drawn whole and shown, sixty a second, focused or not, as if every pixel changed every frame.
  bool redrawAlways = false;
  // Draws with no display, for tests and tools.
  bool offscreen = false;
};

class GlSurface {
 public:
  // Throws an Error of one line, fit to show the player, when there is no display or no OpenGL ES 3.
  explicit GlSurface(const WindowOptions& options);

  SDL_Window* Native() const { return window.get(); }
  // Whether what was drawn into the window is still there after it is shown, to be drawn over.
  bool KeepsBackBuffer() const { return keepsBackBuffer; }

 private:
  struct Video {
    explicit Video(bool offscreen);
    ~Video();
    Video(const Video&) = delete;
  };

  struct Closer {
    void operator()(SDL_Window* window) const;
    void operator()(void* context) const;
  };

  Video video;
  std::unique_ptr<SDL_Window, Closer> window;
  std::unique_ptr<void, Closer> context;
  bool keepsBackBuffer = false;
};

}  // namespace tilehaven::engine
