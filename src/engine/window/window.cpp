#include "engine/window/window.h"

#include <SDL.h>

#include <algorithm>

#include "base/log.h"
#include "base/run_state_fwd.h"
#include "engine/animation/ambient_pace.h"
#include "engine/input/input.h"
#include "engine/render/display.h"
#include "engine/scene/frame_due.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "engine/text/toast.h"
#include "engine/window/frame_pacer.h"
#include "engine/window/input_feed.h"
#include "platform/clock.h"
#include "platform/device.h"
#include "platform/dispatcher.h"

namespace tilehaven::engine {
namespace {

constexpr PixelSize SMALLEST_WINDOW{480, 270};

std::string ReadClipboard() {
  const std::unique_ptr<char, void (*)(void*)> text(SDL_GetClipboardText(), SDL_free);
  return text ? text.get() : "";
}

// Posted from any thread to wake a loop that waits for input.
uint32_t wakeEvent = 0;

void Wake() {
  SDL_Event event{};
  event.type = wakeEvent;
  SDL_PushEvent(&event);
}

bool WaitForEvent(double seconds) {
  return SDL_WaitEventTimeout(nullptr, std::max(1, static_cast<int>(seconds * 1000 + 0.5))) == 1;
}

bool IsFullScreenKey(const SDL_Event& event) {
  if (event.type != SDL_KEYDOWN) return false;
  const SDL_Keysym& key = event.key.keysym;
  return key.sym == SDLK_F11 || (key.sym == SDLK_RETURN && (key.mod & KMOD_ALT));
}

}  // namespace

Window::Window(const WindowOptions& options) : surface(options), redrawAlways(options.redrawAlways) {
  SDL_SetWindowMinimumSize(surface.Native(), SMALLEST_WINDOW.width, SMALLEST_WINDOW.height);
  // Where the display cannot be waited for, the pacer alone keeps time.
  SDL_GL_SetSwapInterval(1);
  // It starts switched on, and an input method would then swallow keys.
  SDL_StopTextInput();
  Measure();
  World::Current().On(Phase::Draw).Subscribe(this, &Window::Draw);
  Use<platform::Device>().SetWindowHooks({
      .setClipboard = [](const std::string& text) { SDL_SetClipboardText(text.c_str()); },
      .getClipboard = ReadClipboard,
      .setKeepAwake = [](bool keep) { keep ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver(); },
      .showToast = Toast::Show,
  });
  if (!wakeEvent) wakeEvent = SDL_RegisterEvents(1);
  if (!redrawAlways) AmbientPace::step = 1.0 / AMBIENT_STEPS_PER_SECOND;
  if (auto* dispatcher = TryUse<platform::Dispatcher>()) dispatcher->SetWaker(Wake);
}

Window::~Window() {
  AmbientPace::step = 0;
  if (auto* dispatcher = TryUse<platform::Dispatcher>()) dispatcher->SetWaker(nullptr);
  if (auto* device = TryUse<platform::Device>()) device->SetWindowHooks({});
}

void Window::Run() {
  FramePacer pacer;
  for (double rested = 0; !World::Current().QuitRequested();) {
    RunFrame(rested);
    // Not after a wait: nothing may be due.
    if (World::Current().QuitRequested()) break;
    if (redrawAlways) {
      pacer.WaitForNextFrame();
      continue;
    }
    // Until input, a message, or whatever is due next; a window out of sight or out of focus polls more seldom.
    const double due = World::Current().NextDue();
    const double period =
        focused && !minimized ? 1.0 / FramePacer::FRAMES_PER_SECOND : 1.0 / BACKGROUND_FRAMES_PER_SECOND;
    rested = pacer.WaitUntil(due, Use<platform::Clock>(), period, WaitForEvent);
  }
}

void Window::RunFrame(double rested) {
  for (SDL_Event event; SDL_PollEvent(&event);) Take(event);
  World::Current().RunFrame(rested);
  FollowTextEntry();
}

void Window::SetIcon(Bitmap icon) {
  SDL_Surface* native = SDL_CreateRGBSurfaceWithFormatFrom(icon.Pixels().data(), icon.Width(), icon.Height(), 32,
                                                           icon.Width() * 4, SDL_PIXELFORMAT_RGBA32);
  SDL_SetWindowIcon(surface.Native(), native);
  SDL_FreeSurface(native);
}

void Window::Take(const SDL_Event& event) {
  if (event.type == wakeEvent) {
    // Only to end a wait: the message is in the dispatcher.
  } else if (event.type == SDL_QUIT) {
    World::Current().RequestQuit();
  } else if (event.type == SDL_WINDOWEVENT) {
    TakeWindowEvent(event.window.event);
  } else if (!IsFullScreenKey(event)) {
    FeedInput(event, pixelsPerPoint);
  } else if (!event.key.repeat) {
    ToggleFullScreen();
  }
}

void Window::TakeWindowEvent(int kind) {
  switch (kind) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
      Measure();
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
      focused = kind == SDL_WINDOWEVENT_FOCUS_GAINED;
      World::Current().SetFocused(focused);
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      // What the window showed may be lost.
      renderer.ForgetKept();
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
      minimized = kind == SDL_WINDOWEVENT_MINIMIZED;
      World::Current().SetPaused(minimized);
      // A window put back may have lost its pixels meanwhile.
      renderer.ForgetKept();
      break;
    default:
      break;
  }
}

void Window::ToggleFullScreen() {
  const bool isFull = SDL_GetWindowFlags(surface.Native()) & SDL_WINDOW_FULLSCREEN;
  SDL_SetWindowFullscreen(surface.Native(), isFull ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void Window::Measure() {
  PixelSize pixels;
  PixelSize points;
  SDL_GL_GetDrawableSize(surface.Native(), &pixels.width, &pixels.height);
  SDL_GetWindowSize(surface.Native(), &points.width, &points.height);
  Display::SetSize(pixels.width, pixels.height);
  pixelsPerPoint = Display::Size() / glm::max(Vec2(points.width, points.height), 1.0f);
}

void Window::FollowTextEntry() {
  const std::optional<Rect> area = Input::TextEntry();
  if (area == textEntry) return;
  if (area) {
    const glm::ivec2 topLeft(Vec2(area->x, Display::Size().y - area->Max().y) / pixelsPerPoint);
    const glm::ivec2 size(area->Size() / pixelsPerPoint);
    const SDL_Rect native{topLeft.x, topLeft.y, size.x, size.y};
    SDL_SetTextInputRect(&native);
    if (!textEntry) SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
  textEntry = area;
}

// The world runs on while the window is put away, so that the connection stays alive.
void Window::Draw() {
  if (minimized) return;
  if (!focused && !redrawAlways) {
    // Rounds that input or a message woke run between these, and draw nothing: what changed meanwhile waits.
    const uint64_t now = SDL_GetTicks64();
    if (now < nextBackgroundDraw) {
      // What changed is drawn then, though nothing else may bring a round.
      FrameDue::At(Time::UnscaledNow() + static_cast<double>(nextBackgroundDraw - now) / 1000);
      return;
    }
    nextBackgroundDraw = now + 1000 / BACKGROUND_FRAMES_PER_SECOND;
  }
  if (redrawAlways) {
    renderer.Draw();
  } else if (!renderer.DrawChanges(surface.KeepsBackBuffer())) {
    return;
  }
  SDL_GL_SwapWindow(surface.Native());
  if (framesShown++ == 0) log::Info(FIRST_FRAME_LOG);
}

}  // namespace tilehaven::engine
