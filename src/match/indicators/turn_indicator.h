// The compass in the middle of the table: it shows each seat's wind, and its pointer turns to the seat on turn.
#pragma once

#include <vector>

#include "engine/scene/scene_singleton.h"

namespace tilehaven::engine {
class Sprite;
class SpriteRenderer;
}  // namespace tilehaven::engine

namespace tilehaven::match {

class TurnIndicator final : public engine::SceneSingleton<TurnIndicator> {
  DECLARE_CLASS(TurnIndicator, engine::SceneSingleton<TurnIndicator>);

  // Takes a client seat, and returns how many seconds the turn of the pointer lasts.
  float SetDirection(int clientdirection, bool animate);
  void HideDirection();
  void PopDirection(Handle<engine::SpriteRenderer> directionsprite, float delay);
  // Hands out the winds. Without the animation they stay invisible until the next SetDirection.
  engine::Routine SetEastPlayer(int serverseatid, bool animate);
  // Flashes each seat's wind on the table, in turn order.
  engine::Routine HighlightDirectionsLarge();
  // Of a client seat; East is 0.
  int PlayerChildPositionToTurnOrder(int playerid) const;
  engine::Routine Test();

  Handle<engine::SceneObject> Highlight;
  std::vector<Handle<engine::SpriteRenderer>> Directions;  // By client seat.
  std::vector<Shared<engine::Sprite>> DirectionSprites;    // By wind.
  int CurrentDirection = 0;
  int EastPositionID = -1;  // A server seat.

 private:
  void OnCreate() override;
  void OnFrame() override;

  void SpinWindsCircle(bool animate);
  Handle<engine::SpriteRenderer> DirectionAfterEast(int steps) const;
};

}  // namespace tilehaven::match
