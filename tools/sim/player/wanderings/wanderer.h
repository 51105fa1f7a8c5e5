// A curious player in the menus: presses whatever it can, Escape (a phone's Back) too, now and then twice in quick
// succession, and restarts the application now and then. Every few steps it goes home to the main menu, by the ways
// on screen and Escape, and opens every entry there.
#pragma once

#include <cstdint>
#include <string>

#include "base/handle.h"
#include "platform/random.h"

namespace tilehaven::engine {
class SceneObject;
}

namespace tilehaven::sim {

class Game;
class Saboteur;
class WanderingInspector;

class Wanderer {
 public:
  Wanderer(Game& game, WanderingInspector& inspector, Saboteur& saboteur, uint64_t seed);

  void Step();
  // From wherever the player is to the main menu, and there through each entry. False at a dead end.
  bool ComeHome();
  // Only to the main menu, as from a start.
  bool GoHome();
  // Kills the client and starts it again, as a player may at any time.
  void Restart();

 private:
  void AwaitCalm();
  bool OpenEachEntry();
  bool IsHome();
  bool IsInMatch() const;
  // Plays the match on to its end. False at a dead end.
  bool PlayOn();
  void PlayAgainNowAndThen();
  void PressAny();
  void PressKey(bool twice);
  void ScrollTo(const Handle<engine::SceneObject>& card);
  void Type();
  Handle<engine::SceneObject> WayBack();
  void Glance();

  Game& game;
  WanderingInspector& inspector;
  Saboteur& saboteur;
  platform::SeededRandom random;
  int stepsToHome = 0;
  Handle<engine::SceneObject> quickPlay;
};

}  // namespace tilehaven::sim
