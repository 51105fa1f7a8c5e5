/*
 * Plays matches in sittings, each with a fresh game, and adds up what they found. PlayMatches
 * hands out the sittings and prints each failure with the arguments that repeat it; PlaySitting
 * lets the visitor act step by step until the inspector is done. Latency and the seeds of the
 * game, the saboteur and the visitor are drawn in turn from the sitting's one seed, so a draw
 * added or moved changes what every seed plays.
 */
#include "sim/player/matches/simulation.h"

#include <algorithm>
#include <chrono>
#include <ostream>

#include "base/text.h"
#include "model/player/player.h"
#include "sim/player/game.h"
#include "sim/player/matches/inspector.h"
#include "sim/player/matches/saboteur.h"
#include "sim/player/matches/visitor.h"
#include "sim/player/process_notes.h"

namespace tilehaven::sim {
namespace {

constexpr double MOST_LATENCY_SECONDS = 0.15;

std::string ArgumentsOf(const SimulationOptions& sitting) {
  // A repeat splits its matches by the default of 5 to a sitting, so a longer sitting has to name
  // its size: 8 matches without --sitting would be played as 5 and 3.
  return Format(
             "--seed {0} --matches {1}{2} --mode {3}{4}", sitting.seed, sitting.matches,
             sitting.matches > SimulationOptions().matchesPerSitting ? Format(" --sitting {0}", sitting.matches) : "",
             ToLower(EnumName(sitting.mode)), sitting.faults ? " --faults" : "") +
         (sitting.vary.empty() ? "" : " --vary " + standin::NamesOf(sitting.vary));
}

// Whatever happens at the table, the player can afford the next match and stays in the first lobby.
void KeepInPlay(model::Player& player) {
  player.playerChips = 10'000;
  player.playerGems = 1'000;
  player.playerStamina = 30;
  player.playerRating = 50;
}

}  // namespace

Tally& Tally::operator+=(const Tally& other) {
  // A new count must join this list, or the totals leave it at 0.
  for (int Tally::* count : {&Tally::matches, &Tally::finished, &Tally::stuck, &Tally::mismatches, &Tally::errors,
                             &Tally::resyncs, &Tally::faults, &Tally::variations, &Tally::screenErrors}) {
    this->*count += other.*count;
  }
  gameSeconds += other.gameSeconds;
  failures.insert(failures.end(), other.failures.begin(), other.failures.end());
  return *this;
}

Tally PlaySitting(const SimulationOptions& options) {
  platform::SeededRandom seeds(options.seed);
  Game game({.seed = seeds.Bits(), .vary = options.vary});
  game.platform.Network().latency = TimeSpan::FromSeconds(seeds.Double() * MOST_LATENCY_SECONDS);
  Saboteur saboteur(game.StandIn(), seeds.Bits(), options.faults);
  Inspector inspector(game, saboteur, options);
  Visitor visitor(game, seeds.Bits(), options.mode);

  while (!inspector.IsDone()) {
    if (const auto player = game.StandIn().server.Player()) KeepInPlay(*player);
    // Holds the visitor at the result until it has been checked and the match has had its share of
    // faults. Without faults HasStruckEnough is true from the start.
    visitor.mayLeaveResult = inspector.HasCheckedResult() && saboteur.HasStruckEnough();
    visitor.Step();
  }
  return inspector.Conclude();
}

Tally PlayMatches(const SimulationOptions& options, std::ostream& out) {
  const auto start = std::chrono::steady_clock::now();
  // Struck counts for the whole process, so only the difference at the end belongs to this call.
  const FaultKinds before = Saboteur::Struck();
  Tally total;
  // Each sitting starts on the pages that the last one freed: handing them back and touching them afresh cost more
  // time than the few megabytes of peak that keeping them adds.
  for (SimulationOptions sitting = options; total.matches < options.matches; ++sitting.seed) {
    // With 12 matches at 5 to a sitting, three full sittings ask for 5, 5 and 2.
    sitting.matches = std::min(options.matchesPerSitting, options.matches - total.matches);
    const CrashNote note(ArgumentsOf(sitting));
    const Tally tally = PlaySitting(sitting);
    // Flushed line by line, so that a crash in a later sitting does not swallow what this one
    // found.
    if (!tally.Passed()) out << "failed: " << ArgumentsOf(sitting) << std::endl;
    for (const std::string& failure : tally.failures) out << "  " << failure << std::endl;
    total += tally;
  }

  const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
  out << Format("matches={0} finished={1} stuck={2} mismatches={3} errors={4} resyncs={5} faults={6} {7} ",
                total.matches, total.finished, total.stuck, total.mismatches, total.errors, total.resyncs, total.faults,
                (Saboteur::Struck() - before).Describe())
      << Format("variations={0} screen_errors={1} ", total.variations, total.screenErrors)
      << Format("game_seconds={0:F0} wall_seconds={1:F1} peak_mb={2:F1}", total.gameSeconds, wall.count(),
                PeakMegabytes())
      << std::endl;
  return total;
}

}  // namespace tilehaven::sim
