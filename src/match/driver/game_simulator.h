// For developers: deals random hands at a table that has no server. Space deals again, and Escape shows an opponent's
// tile swap. It goes on the table driver's object.
#pragma once

#include "engine/scene/component.h"

namespace tilehaven::match {

class Tile;

class GameSimulator final : public engine::Component {
  DECLARE_CLASS(GameSimulator, Component);

  // Empty in every scene but the harness's own.
  static Handle<GameSimulator> Instance() { return instance; }

  engine::Routine BeginMatch();
  // Takes the discards that would otherwise go to the server.
  void ClickedTile(const Handle<Tile>&) {}

 private:
  void OnFirstRun() override;
  void OnFrame() override;

  static inline Handle<GameSimulator> instance;
};

}  // namespace tilehaven::match
