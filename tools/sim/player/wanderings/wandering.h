// Wanders through the menus as a curious player does, and checks that every press is heard and that the main menu can
// always be reached again; docs/simulation.md tells how. Each wandering starts the application afresh, and repeats
// exactly from its seed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <set>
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
  // Where the screens and states that no wandering entered are listed, when it is given.
  std::filesystem::path coverage;
};

struct WanderingTally {
  WanderingTally& operator+=(const WanderingTally& other);
  bool Passed() const { return failures.empty(); }

  int wanderings = 0;
  int presses = 0;
  int escapes = 0;
  int scrolls = 0;
  int restarts = 0;
  // Visits of the main menu, on each of which every entry was opened.
  int homecomings = 0;
  int matches = 0;
  int deadPresses = 0;
  int deadEscapes = 0;
  int wrongFigures = 0;
  int deadEnds = 0;
  int errors = 0;
  int faults = 0;
  int variations = 0;
  int screenErrors = 0;
  double gameSeconds = 0;
  std::vector<std::string> failures;
  // The screens that showed, by class (as "ShopScreen"), and the states that graphs entered (as "mail: Claim One").
  std::set<std::string> screens;
  std::set<std::string> states;
};

// The screens that the shipped graphs open, and the states of those graphs, named as the tally names them.
struct ShippedFlows {
  std::set<std::string> screens;
  std::set<std::string> states;
};
// Read from the content of the application that is running.
ShippedFlows ReadShippedFlows();

WanderingTally Wander(const WanderingOptions& options);

// Prints each failure with the arguments that repeat it, and at last the figures.
WanderingTally PlayWanderings(const WanderingOptions& options, std::ostream& out);

}  // namespace tilehaven::sim
