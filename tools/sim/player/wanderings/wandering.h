// Wanders through the menus as a curious player does, and checks that every press is heard and that the main menu can
// always be reached again; docs/simulation.md tells how. Each wandering starts the application afresh, and repeats
// exactly from its seed.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "standin/link/variation.h"

namespace tilehaven::sim {

struct WanderingOptions {
  int wanderings = 1;
  // Of the first wandering; each further one takes the next.
  uint64_t seed = 1;
  bool faults = false;
  std::vector<standin::VariationKind> vary;
  // Presses, Escapes and restarts in each.
  int steps = 40;
  // Hears the log, the faults and the player's presses, each with its game time.
  std::ostream* trace = nullptr;
};

struct WanderingTally {
  WanderingTally& operator+=(const WanderingTally& other);
  bool Passed() const { return failures.empty(); }

  int wanderings = 0;
  int presses = 0;
  int escapes = 0;
  int restarts = 0;
  // Visits of the main menu, on each of which every entry was opened.
  int homecomings = 0;
  int matches = 0;
  int deadPresses = 0;
  int deadEnds = 0;
  int errors = 0;
  int faults = 0;
  int variations = 0;
  int screenErrors = 0;
  double gameSeconds = 0;
  std::vector<std::string> failures;
};

WanderingTally Wander(const WanderingOptions& options);

// Prints each failure with the arguments that repeat it, and at last the figures.
WanderingTally PlayWanderings(const WanderingOptions& options, std::ostream& out);

}  // namespace tilehaven::sim
