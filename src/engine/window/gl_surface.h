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
  // Draws with no display, for tests and tools.
  bool offscreen = false;
};

class GlSurface {
 public:
  // Throws an Error of one line, fit to show the player, when there is no display or no OpenGL ES 3.
  explicit GlSurface(const WindowOptions& options);

  SDL_Window* Native() const { return window.get(); }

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
};

}  // namespace tilehaven::engine
