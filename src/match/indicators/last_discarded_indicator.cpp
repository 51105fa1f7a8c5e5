/*
 * Places one marker at a tile on request, and hides the two sample sprites at the first run.
 */
#include "match/indicators/last_discarded_indicator.h"

#include "engine/render/sprite_renderer.h"
#include "match/tiles/tile.h"

namespace tilehaven::match {

DEFINE_CLASS(LastDiscardedIndicator, "LastDiscardedIndicator", FIELD(TileFace), FIELD(TileBacking));

void LastDiscardedIndicator::OnFirstRun() {
  for (const Handle<engine::SpriteRenderer>& sample : {TileFace, TileBacking}) {
    if (sample) sample->Owner().SetActive(false);
  }
}

void LastDiscardedIndicator::MarkTile(Handle<Tile> tile) {
  if (!tile) return;
  SetVisible(true);
  // Copied once: the marker does not follow a tile that moves later.
  Owner().SetPosition(tile->Owner().Position());
}

}  // namespace tilehaven::match
