/*
 * Runs the desktop program: reads the settings, plays until the window's loop returns, and turns
 * the outcome into an exit status. Play keeps the world, the application and the window as locals,
 * so they are gone before main resets the run state.
 */
#include <iostream>

#include "app/application.h"
#include "base/log.h"
#include "base/run_state.h"
#include "engine/audio/audio_device.h"
#include "engine/content/catalog.h"
#include "engine/render/sprite.h"
#include "engine/scene/world.h"
#include "engine/window/window.h"
#include "platform/desktop.h"
#include "platform/settings.h"
#include "platform/version.h"

namespace tilehaven::app {
namespace {

bool Play(const platform::Settings& settings) {
  if (settings.debug) log::SetLevel(log::Level::Debug);
  platform::ProvideDesktopServices(settings);
  log::Info("{0} {1}", platform::PRODUCT_NAME, platform::AppVersion());

  // Declared before the application, which needs it, and therefore destroyed after it and the
  // window.
  engine::World world;
  // Throws on unfit content before a window has opened; main prints the message.
  Application application;
  engine::Window window({.title = platform::PRODUCT_NAME,
                         .width = settings.windowWidth,
                         .height = settings.windowHeight,
                         .fullScreen = settings.fullScreen,
                         .redrawAlways = settings.redrawAlways});
  // The catalog is open by now. Content without this sprite just leaves the window without the
  // icon.
  if (const auto icon = PerRun<engine::Catalog>().FindNow<engine::Sprite>("art/logo/app_icon")) {
    window.SetIcon(icon->Pixels());
  }
  engine::ProvideSpeakers();
  application.Start();
  window.Run();
  return !application.FailedToStart();
}

}  // namespace
}  // namespace tilehaven::app

int main(int argc, char** argv) {
  using namespace tilehaven;
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const platform::SettingsResult read = platform::ReadSettings(arguments, std::cout, std::cerr);
  // Without settings there is nothing to play, and the reader has chosen the exit status.
  if (!read.settings) return read.exitStatus;

  // Stays false when Play throws, so that an exception also ends in status 1.
  bool played = false;
  try {
    played = app::Play(*read.settings);
  } catch (const std::exception& error) {
    std::cerr << "tilehaven: " << error.what() << '\n';
  }
  // The services' threads must end before any static does.
  ResetRunState();
  return played ? 0 : 1;
}
