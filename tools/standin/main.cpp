/*
 * Reads the command line into options and ports and hands both to Listen. Log text goes to
 * standard error, which leaves standard output to the line that tells the addresses, so a script
 * can wait for that line.
 */
#include <CLI/App.hpp>
#include <CLI/Config.hpp>
#include <CLI/Formatter.hpp>
#include <iostream>

#include "base/log.h"
#include "base/text.h"
#include "standin/link/listener.h"
#include "standin/setups.h"

int main(int argc, char** argv) {
  using namespace tilehaven;
  // Drawn before parsing, so that --seed simply overwrites it.
  standin::ServerOptions options{.seed = platform::SystemRandom().Bits()};
  standin::Ports ports;
  CLI::App app("A local game server to run and test Tilehaven against");
  app.add_option("--http-port", ports.http, "0 takes a free one")->capture_default_str();
  app.add_option("--socket-port", ports.socket, "0 takes a free one")->capture_default_str();
  app.add_option("--seed", options.seed, "Of the walls and the bots; a new one on each start by default");
  app.add_option("--data-dir", options.dataDir, "Where players are kept; without it they are forgotten");
  std::string tiles;
  app.add_option("--deal", tiles, "The person is East in the first match, and its wall begins so: \"RED RED DOT1\"");
  app.add_option("--setup", options.setUps,
                 "Flows made ready at once: everything, or any of " + Join(standin::SetUpNames(), ", "))
      ->check(CLI::IsMember([] {
        std::vector<std::string> names = standin::SetUpNames();
        names.push_back("everything");
        return names;
      }()));
  std::string vary;
  app.add_option("--vary", vary,
                 "Varies a share of the replies and pushes, as another server may: all, or kinds such as "
                 "drop,enum");
  // Returns from main on a bad argument and also on --help, so nothing below runs then.
  CLI11_PARSE(app, argc, argv);

  // Declared outside the try, so it is still alive when the catch block runs.
  const log::Listener console([](log::Level, std::string_view text) { std::cerr << text << '\n'; });
  try {
    options.vary = standin::ParseVariationKinds(vary);
    if (!tiles.empty()) options.deal = {.wall = standin::TilesNamed(tiles), .wind = model::Wind::EAST};
    // A port asked for as 0 is known only once taken, so the line is printed from this callback.
    // The endl flushes it, and a waiting process sees it at once.
    standin::Listen(options, ports, [](standin::Ports taken) {
      std::cout << "ready http://127.0.0.1:" << taken.http << " http://127.0.0.1:" << taken.socket << std::endl;
    });
  } catch (const std::exception& error) {
    std::cerr << "tilehaven-standin: " << error.what() << '\n';
    return 1;
  }
}
