/*
 * Sets the game up in two stages. The constructor registers the classes, provides the ports and
 * checks the content, and throws if that is unfit; Start then loads the first scene and learns of
 * its outcome in a callback.
 */
#include "app/application.h"

#include "app/registries.h"
#include "app/waiting_screens.h"
#include "base/format.h"
#include "base/run_state_fwd.h"
#include "engine/content/catalog.h"
#include "engine/registries.h"
#include "engine/scene/world.h"
#include "engine/text/debug_console.h"
#include "match/driver/register.h"
#include "platform/settings.h"

namespace tilehaven::app {
namespace {

constexpr std::string_view FIRST_SCENE = "Splash Scene";

std::filesystem::path ContentFolder() {
  const std::filesystem::path& chosen = Use<platform::Settings>().contentDir;
  if (!chosen.empty()) return chosen;
  // The link is resolved first, so a program at /opt/game/bin/tilehaven gets /opt/game/content,
  // whatever the working directory is.
  return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "content";
}

}  // namespace

Application::Application() {
  RegisterAll(PerRun<engine::Registries>());
  match::ProvideMatchDriverPort();
  ProvideWaitingScreensPort();

  const std::filesystem::path folder = ContentFolder();
  engine::Catalog& catalog = PerRun<engine::Catalog>();
  catalog.Open(folder);
  if (!std::filesystem::is_directory(folder) || !catalog.HasAddress(FIRST_SCENE)) {
    throw Error(Format("{0} is not the game's content: it has no \"{1}\"", folder.string(), FIRST_SCENE));
  }
}

void Application::Start() {
  // The console is built from a template in the content, so the debug setting alone is not enough.
  if (Use<platform::Settings>().debug && PerRun<engine::Catalog>().HasAddress(engine::DebugConsole::TEMPLATE_NAME))
    engine::DebugConsole::Create();
  PerRun<engine::Catalog>().LoadScene(FIRST_SCENE).Then(this, [this](const engine::PlainLoad& load) {
    // Set only once the load has ended, so FailedToStart means little before the frames have run.
    failedToStart = !load.Succeeded();
    if (failedToStart) engine::World::Current().RequestQuit();
  });
}

}  // namespace tilehaven::app
