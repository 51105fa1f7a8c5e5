// A person who wants to play one match after another: signs in, accepts every dialog, finds the way to a table of the
// mode and plays again or goes back to the menu. Now and then it taps twice, or taps when it is not asked.
#pragma once

#include <cstdint>

#include "base/handle.h"
#include "platform/random.h"
#include "standin/mode.h"

namespace tilehaven::engine {
class SceneObject;
}

namespace tilehaven::sim {

class Game;

class Visitor {
 public:
  Visitor(Game& game, uint64_t seed, standin::Mode mode);

  // Does one thing, or looks on for a moment.
  void Step();

  bool mayLeaveResult = false;

 private:
  // False when there was nothing to press.
  bool FindTheWay();
  void ChooseExtras();
  void Press(const Handle<engine::SceneObject>& button);
  void MaybeTapAgain();
  void Fidget();

  Game& game;
  platform::SeededRandom random;
  standin::Mode mode;
};

}  // namespace tilehaven::sim
