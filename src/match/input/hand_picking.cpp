/*
 * Finds the hand tile under the pointer by comparing positions as shares of the screen, so the
 * reach does not depend on the resolution.
 */
#include "match/input/hand_picking.h"

#include "engine/input/input.h"
#include "engine/render/display.h"
#include "match/seats/participant_manager.h"
#include "match/tiles/tile_row.h"

namespace tilehaven::match {

using namespace engine;

Vec2 NormalizedPointer() { return Input::PointerPosition() / Display::Size(); }

Handle<TileRow> LocalHand() {
  const Handle<ParticipantManager> seats = ParticipantManager::KnownInstance();
  return seats && seats->Player ? seats->Player->HandRow : nullptr;
}

Handle<Tile> FindNearestTileToMouse() {
  // As shares of the screen.
  constexpr Vec2 REACH{0.07f, 0.09f};

  const Handle<TileRow> hand = LocalHand();
  if (!hand) return nullptr;
  Handle<Tile> nearest;
  float least = REACH.x;
  for (const Handle<Tile>& tile : hand->TileList) {
    // Tiles moved to a swap slot are inactive in the hand, so they cannot be picked twice.
    if (!tile->Owner().IsActive()) continue;
    const Vec2 distance = glm::abs(tile->ScreenPos() - NormalizedPointer());
    // `least` shrinks with each hit: of tiles 0.05 and 0.02 away sideways the second wins, and a
    // tie keeps the earlier one.
    if (distance.y > REACH.y || distance.x >= least) continue;
    nearest = tile;
    least = distance.x;
  }
  return nearest;
}

}  // namespace tilehaven::match
