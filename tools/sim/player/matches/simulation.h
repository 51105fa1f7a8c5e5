// Plays many matches and checks that the player is never stuck; docs/simulation.md tells how. They are played in
// sittings: each starts the application afresh, and repeats exactly from its seed.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "standin/link/variation.h"
#include "standin/mode.h"

namespace tilehaven::sim {

struct SimulationOptions {
  int matches = 1;
  // Of the first sitting; each further one takes the next.
  uint64_t seed = 1;
  standin::Mode mode = standin::Mode::Normal;
  bool faults = false;
  std::vector<standin::VariationKind> vary;
  // One more than the stand-in plays at a table, so that a sitting also changes tables.
  int matchesPerSitting = 5;
  // Hears the log, the faults and the player's clicks, each with its game time.
  std::ostream* trace = nullptr;
};

struct Tally {
  Tally& operator+=(const Tally& other);
  bool Passed() const { return failures.empty(); }

  int matches = 0;
  // Those whose result the player saw.
  int finished = 0;
  int stuck = 0;
  int mismatches = 0;
  int errors = 0;
  int resyncs = 0;
  int faults = 0;
  int variations = 0;
  int screenErrors = 0;
  double gameSeconds = 0;
  std::vector<std::string> failures;
};

// It ends early when the player is stuck.
Tally PlaySitting(const SimulationOptions& options);

// Prints each failure with the arguments that repeat it, and at last the figures.
Tally PlayMatches(const SimulationOptions& options, std::ostream& out);

}  // namespace tilehaven::sim
