#include "engine/window/gl_surface.h"

#include <SDL.h>

#include <string_view>

#include "base/error.h"
#include "base/format.h"
#include "engine/window/driver_leaks.h"

namespace tilehaven::engine {
namespace {

[[noreturn]] void ThrowNoGl() { throw Error(Format("Cannot draw with OpenGL ES 3: {0}", SDL_GetError())); }

// With no display SDL falls back to a driver that shows nothing, which only someone who asked for it can want.
bool FellBackToNothing() {
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  return !SDL_GetHint(SDL_HINT_VIDEODRIVER) && (driver == "offscreen" || driver == "dummy" || driver == "evdev");
}

// Asked for a display that it has no means to find, the Wayland library prints an error of its own.
bool CannotReachWayland() {
  return std::string_view(SDL_GetPlatform()) == "Linux" && !SDL_getenv("XDG_RUNTIME_DIR") &&
         !SDL_getenv("WAYLAND_DISPLAY") && !SDL_getenv("WAYLAND_SOCKET");
}

// Asks EGL, where the context is one of EGL's, to keep the window's pixels across a swap.
bool AskToKeepBackBuffer() {
  constexpr int DRAW = 0x3059;
  constexpr int SWAP_BEHAVIOR = 0x3093;
  constexpr int BUFFER_PRESERVED = 0x3094;
  using Handle = void*;
  const auto getDisplay = reinterpret_cast<Handle (*)()>(SDL_GL_GetProcAddress("eglGetCurrentDisplay"));
  const auto getSurface = reinterpret_cast<Handle (*)(int)>(SDL_GL_GetProcAddress("eglGetCurrentSurface"));
  const auto query =
      reinterpret_cast<unsigned (*)(Handle, Handle, int, int*)>(SDL_GL_GetProcAddress("eglQuerySurface"));
  const auto set = reinterpret_cast<unsigned (*)(Handle, Handle, int, int)>(SDL_GL_GetProcAddress("eglSurfaceAttrib"));
  if (!getDisplay || !getSurface || !query || !set) return false;
  const Handle display = getDisplay();
  const Handle surface = getSurface(DRAW);
  if (!display || !surface) return false;
  int behaviour = 0;
  if (!set(display, surface, SWAP_BEHAVIOR, BUFFER_PRESERVED)) return false;
  return query(display, surface, SWAP_BEHAVIOR, &behaviour) && behaviour == BUFFER_PRESERVED;
}

}  // namespace

GlSurface::Video::Video(bool offscreen) {
  SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
  // Otherwise the driver is started for GLX first, only to be started again for EGL.
  SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  if (CannotReachWayland()) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm");
  if (offscreen) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    // Nobody would read the quit event that a signal turns into.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || FellBackToNothing()) {
    SDL_Quit();
    throw Error("Cannot open a window: no display was found");
  }
}

GlSurface::Video::~Video() { SDL_Quit(); }

void GlSurface::Closer::operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
void GlSurface::Closer::operator()(void* context) const { SDL_GL_DeleteContext(context); }

GlSurface::GlSurface(const WindowOptions& options) : video(options.offscreen) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
    SDL_GL_SetAttribute(channel, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                options.height, flags));
  if (!window) ThrowNoGl();
  context.reset(SDL_GL_CreateContext(window.get()));
  ExcuseDriverLeaks();
  if (!context) ThrowNoGl();
  keepsBackBuffer = !options.offscreen && AskToKeepBackBuffer();
}

}  // namespace tilehaven::engine
