#include "sim/player/wanderings/wandering.h"

#include <malloc.h>

#include <chrono>
#include <ostream>

#include "base/log.h"
#include "base/text.h"
#include "engine/scene/time.h"
#include "sim/player/game.h"
#include "sim/player/matches/saboteur.h"
#include "sim/player/process_notes.h"
#include "sim/player/wanderings/inspector.h"
#include "sim/player/wanderings/wanderer.h"
#include "standin/setups.h"

namespace tilehaven::sim {
namespace {

// Enough for two quick presses to be sent before the first is answered.
constexpr double MOST_LATENCY_SECONDS = 0.6;
// A wandering that spends this long has gone round in circles.
constexpr double LONGEST_WANDERING_SECONDS = 7200;

std::string ArgumentsOf(const WanderingOptions& wandering) {
  return Format("--seed {0} --wanderings 1{1}{2}", wandering.seed,
                wandering.steps != WanderingOptions().steps ? Format(" --steps {0}", wandering.steps) : "",
                wandering.faults ? " --faults" : "") +
         (wandering.vary.empty() ? "" : " --vary " + standin::NamesOf(wandering.vary));
}

}  // namespace

WanderingTally& WanderingTally::operator+=(const WanderingTally& other) {
  for (int WanderingTally::* count :
       {&WanderingTally::wanderings, &WanderingTally::presses, &WanderingTally::escapes, &WanderingTally::restarts,
        &WanderingTally::homecomings, &WanderingTally::matches, &WanderingTally::deadPresses, &WanderingTally::deadEnds,
        &WanderingTally::errors, &WanderingTally::faults, &WanderingTally::variations, &WanderingTally::screenErrors}) {
    this->*count += other.*count;
  }
  gameSeconds += other.gameSeconds;
  failures.insert(failures.end(), other.failures.begin(), other.failures.end());
  return *this;
}

WanderingTally Wander(const WanderingOptions& options) {
  platform::SeededRandom seeds(options.seed);
  Game game({.seed = seeds.Bits(), .vary = options.vary});
  // So that every flow that a graph can open is there to be found. One wandering in four has the two other tournaments
  // too, with the qualifiers under one of them, at the cost of the modes that their buttons push out of view.
  if (options.seed % 4 == 0) standin::SetUp(game.StandIn().server, "tournaments");
  standin::SetUp(game.StandIn().server, "everything");
  game.platform.Network().latency = TimeSpan::FromSeconds(seeds.Double() * MOST_LATENCY_SECONDS);
  game.platform.Http().latency = game.platform.Network().latency;
  Saboteur saboteur(game.StandIn(), seeds.Bits(), options.faults);
  WanderingInspector inspector(game, saboteur, options);
  Wanderer wanderer(game, inspector, saboteur, seeds.Bits());

  bool lost = !wanderer.GoHome();
  for (int step = 0; step < options.steps && !lost && inspector.Tally().Passed(); ++step) {
    wanderer.Step();
    lost = engine::Time::UnscaledNow() > LONGEST_WANDERING_SECONDS;
  }
  if (!lost && inspector.Tally().Passed()) wanderer.ComeHome();
  return inspector.Conclude();
}

WanderingTally PlayWanderings(const WanderingOptions& options, std::ostream& out) {
  const auto start = std::chrono::steady_clock::now();
  const FaultKinds before = Saboteur::Struck();
  WanderingTally total;
  for (WanderingOptions wandering = options; total.wanderings < options.wanderings; ++wandering.seed) {
    const CrashNote note(ArgumentsOf(wandering));
    const WanderingTally tally = Wander(wandering);
    if (!tally.Passed()) out << "failed: " << ArgumentsOf(wandering) << std::endl;
    for (const std::string& failure : tally.failures) out << "  " << failure << std::endl;
    total += tally;
    malloc_trim(0);
  }

  const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
  out << Format("wanderings={0} presses={1} escapes={2} restarts={3} homecomings={4} matches={5} ", total.wanderings,
                total.presses, total.escapes, total.restarts, total.homecomings, total.matches)
      << Format("dead_presses={0} dead_ends={1} errors={2} faults={3} {4} ", total.deadPresses, total.deadEnds,
                total.errors, total.faults, (Saboteur::Struck() - before).Describe())
      << Format("variations={0} screen_errors={1} ", total.variations, total.screenErrors)
      << Format("game_seconds={0:F0} wall_seconds={1:F1} peak_mb={2:F1}", total.gameSeconds, wall.count(),
                PeakMegabytes())
      << std::endl;
  return total;
}

}  // namespace tilehaven::sim
