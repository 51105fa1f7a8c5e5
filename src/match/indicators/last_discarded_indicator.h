// The marker that hovers over the tile that was discarded last.
#pragma once

#include "engine/scene/scene_singleton.h"

namespace tilehaven::engine {
class SpriteRenderer;
}

namespace tilehaven::match {

class Tile;

class LastDiscardedIndicator final : public engine::SceneSingleton<LastDiscardedIndicator> {
  DECLARE_CLASS(LastDiscardedIndicator, engine::SceneSingleton<LastDiscardedIndicator>);

  // No tile leaves the marker as it is.
  void MarkTile(Handle<Tile> tile);
  void SetVisible(bool visible) { Owner().SetActive(visible); }

  // A sample tile that content may place the marker by. It never shows in play.
  Handle<engine::SpriteRenderer> TileFace;
  Handle<engine::SpriteRenderer> TileBacking;

 private:
  void OnFirstRun() override;
};

}  // namespace tilehaven::match
