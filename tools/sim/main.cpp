/*
 * Runs one of three tasks chosen on the command line: a script, matches, or wanderings through the
 * menus. The options are bound to local variables, which the parse fills; the seed, the faults and
 * the variations are then copied into the options of the matches or the wanderings. The exit code
 * is 0 for a pass, 1 for a task that failed and 2 for a `--vary` that cannot be read; other errors
 * of the command line leave with the parser's own codes.
 */
#include <CLI/App.hpp>
#include <CLI/Config.hpp>
#include <CLI/Formatter.hpp>
#include <iostream>

#include "base/log.h"
#include "platform/files.h"
#include "sim/player/game.h"
#include "sim/player/matches/simulation.h"
#include "sim/player/script.h"
#include "sim/player/wanderings/wandering.h"

int main(int argc, char** argv) {
  using namespace tilehaven;
  sim::GameOptions options;
  sim::SimulationOptions simulation;
  sim::WanderingOptions wandering;
  std::filesystem::path script;
  std::filesystem::path folder;
  // Starts from the defaults in `options`, so that a run without `--size` writes the same numbers
  // back.
  std::pair size{options.width, options.height};
  bool verbose = false;

  CLI::App app("Plays Tilehaven with no display, as a person would");
  CLI::Option_group* task = app.add_option_group("Task");
  // Exactly one of the group must be given, so after the parse a run with neither wanderings nor
  // matches is a script.
  task->require_option(1);
  CLI::Option* scripted = task->add_option("--script", script, "Steps, one to a line")->check(CLI::ExistingFile);
  app.add_option("--folder", folder, "Where the script's pictures and notes go; by default the current folder")
      ->needs(scripted);
  CLI::Option* matches =
      task->add_option("--matches", simulation.matches, "Plays so many, and checks them against the stand-in")
          ->check(CLI::PositiveNumber);
  // IsMember compares with the keys and leaves `mode` as text, so the lookup by `at` after the
  // parse cannot miss.
  const std::map<std::string, standin::Mode> modes = {
      {"normal", standin::Mode::Normal}, {"swap", standin::Mode::Swap}, {"bloodbath", standin::Mode::Bloodbath}};
  std::string mode = "normal";
  app.add_option("--mode", mode, "Of the matches")->check(CLI::IsMember(modes))->capture_default_str()->needs(matches);
  CLI::Option* wanderings =
      task->add_option("--wanderings", wandering.wanderings,
                       "Wanders through the menus so often, and checks that every press is heard and the way home open")
          ->check(CLI::PositiveNumber);
  app.add_option("--steps", wandering.steps, "Of each wandering")
      ->check(CLI::PositiveNumber)
      ->capture_default_str()
      ->needs(wanderings);
  app.add_option("--coverage", wandering.coverage, "Lists there the screens and states that no wandering entered")
      ->needs(wanderings);
  bool faults = false;
  app.add_flag("--faults", faults, "Harms the link, the server and the clock")->excludes(scripted);
  std::string vary;
  app.add_option("--vary", vary, "Varies the stand-in's replies and pushes: all, or kinds such as drop,enum")
      ->excludes(scripted);
  app.add_option("--sitting", simulation.matchesPerSitting, "Matches for each start of the application")
      ->check(CLI::PositiveNumber)
      ->capture_default_str()
      ->needs(matches);
  // `1280x720` is split at the x into width 1280 and height 720, and the range holds for each.
  app.add_option("--size", size, "Of the screen")->delimiter('x')->type_name("WxH")->check(CLI::Range(240, 8192));
  app.add_option("--language", options.language, "As if chosen before")
      ->check(CLI::IsMember({"loc_en", "loc_cn", "loc_tw"}));
  app.add_option("--data-dir", options.dataDir, "Keeps the preferences and the player for the next run");
  app.add_option("--seed", options.seed, "Of the walls, the bots and the player's choices")->capture_default_str();
  CLI::Option* http = app.add_option("--http-url", options.httpUrl, "A real server, played in real time");
  CLI::Option* socket = app.add_option("--socket-url", options.socketUrl, "Where its tables are played");
  // Each address requires the other, so `*http` alone tells later that a real server is meant.
  http->needs(socket);
  socket->needs(http);
  app.add_flag("--verbose", verbose, "Print the whole log, with the states of the graphs");
  // Matches and wanderings take only the seed from `options`, so these would go unheeded;
  // `--socket-url` is ruled out through `--http-url`, which it needs. The loop follows the options
  // because `get_option` throws for a name not yet added.
  for (const char* name : {"--size", "--language", "--data-dir", "--http-url"}) {
    matches->excludes(app.get_option(name));
    wanderings->excludes(app.get_option(name));
  }
  CLI11_PARSE(app, argc, argv);
  std::tie(options.width, options.height) = size;
  // Never the folder of the person's own game.
  if (*http && options.dataDir.empty()) options.dataDir = platform::DefaultDataDir() / "sim";

  if (verbose) log::SetLevel(log::Level::Debug);
  std::vector<standin::VariationKind> kinds;
  try {
    kinds = standin::ParseVariationKinds(vary);
  } catch (const std::exception& error) {
    std::cerr << "tilehaven-sim: " << error.what() << '\n';
    return 2;
  }
  if (*wanderings) {
    wandering.seed = options.seed;
    wandering.faults = faults;
    wandering.vary = kinds;
    wandering.trace = verbose ? &std::cout : nullptr;
    return sim::PlayWanderings(wandering, std::cout).Passed() ? 0 : 1;
  }
  if (*matches) {
    simulation.faults = faults;
    simulation.vary = kinds;
    simulation.seed = options.seed;
    simulation.mode = modes.at(mode);
    simulation.trace = verbose ? &std::cout : nullptr;
    return sim::PlayMatches(simulation, std::cout).Passed() ? 0 : 1;
  }

  const log::Listener console([&](log::Level level, std::string_view text) {
    // The real platform prints warnings and errors itself.
    if (level >= log::Level::Warning ? !*http : verbose) std::cerr << text << '\n';
  });
  try {
    sim::Game game(options);
    sim::RunScript(game, platform::ReadFile(script).value(), folder);
  } catch (const std::exception& error) {
    std::cerr << script.string() << ": " << error.what() << '\n';
    return 1;
  }
}
