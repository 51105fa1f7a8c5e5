// Plays a match at the table as a person does, with the pointer alone: it discards by tap or drag, takes or passes
// options, picks among melds, swaps tiles and revives. Every choice is one that is on offer, drawn from its own seed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/handle.h"
#include "model/fwd.h"
#include "platform/random.h"

namespace tilehaven::match {
class GameNetwork;
class Tile;
}  // namespace tilehaven::match

namespace tilehaven::sim {

class Stage;

class TablePlayer {
 public:
  // Each is the chance of doing so, whenever there is the occasion.
  struct Habits {
    double win = 0.9;
    double meld = 0.7;
    double drag = 0.4;
    // Of discarding the tile that fits its hand least, without which it would hardly ever win.
    double think = 0.85;
    double revive = 0.6;
    double letTimeRunOut = 0.02;
  };

  TablePlayer(Stage& stage, uint64_t seed) : stage(stage), random(seed) {}

  // Whether the table is showing a prompt, and whether that is one that it has not dealt with yet.
  bool SeesPrompt() const;
  // Whether the table is showing a prompt, also one on a driver that a forced reconnection has stopped.
  bool ShowsPrompt() const;
  bool IsAsked() const;
  // Answers that prompt, in as many frames as that takes, or else runs one frame.
  void Step();

  // Single moves, for a test that chooses by itself.
  void Tap(const Handle<match::Tile>& tile);
  void DiscardByTaps(const Handle<match::Tile>& tile);
  void DiscardByDrag(const Handle<match::Tile>& tile);

  Habits habits;

 private:
  void Discard();
  void ChooseOption();
  void SwapTiles();
  void Revive();
  // False when the prompt has gone meanwhile, as it does when its time runs out.
  bool Pause(double seconds);
  bool IsAnswering() const;
  bool IsAnswering(const Handle<match::GameNetwork>& driver, std::string_view prompt) const;

  Stage& stage;
  platform::SeededRandom random;
  // A rebuilt table has a new record, and may ask again what was answered into a dead connection.
  std::weak_ptr<model::Match> answeredMatch;
  std::string answeredPrompt;
};

}  // namespace tilehaven::sim
