/*
 * Raises one tile of a hand at a time and moves on by one whenever a step counter runs out. After
 * a random number of tiles, RandomStart pauses and picks a new place and direction. The old tile
 * is lowered before CurrentPosition changes, since that index is the only record of which tile is
 * up.
 */
#include "match/indicators/thinking_tiles.h"

#include "base/run_state_fwd.h"
#include "match/seats/participant.h"
#include "match/tiles/tile.h"
#include "match/tiles/tile_row.h"
#include "platform/random.h"

namespace tilehaven::match {
namespace {

constexpr int STEPS_OF_PAUSE = 30;
constexpr int STEPS_PER_TILE = 6;
constexpr float RAISE_HEIGHT = 10;

}  // namespace

DEFINE_CLASS(ThinkingTiles, "ThinkingTiles");

void ThinkingTiles::OnFirstRun() { HandRow = Get<Participant>()->HandRow; }

void ThinkingTiles::RandomStart() {
  if (TileCount() == 0) return;
  LowerCurrentTile();
  platform::Random& random = Use<platform::Random>();
  NextTileTimer = STEPS_OF_PAUSE;
  CurrentPosition = random.Int(0, TileCount());
  Direction = random.Float() < 0.5f ? 1 : -1;
  TilesBeforeNextRandom = random.Int(15, 25);
}

void ThinkingTiles::OnFixedStep() {
  if (TileCount() == 0 || --NextTileTimer > 0) return;
  NextTileTimer = STEPS_PER_TILE;
  // Also makes the first start if OnEnable ran before HandRow was set, as the counters are then
  // still at 0.
  if (--TilesBeforeNextRandom <= 0) return RandomStart();

  LowerCurrentTile();
  CurrentPosition += Direction;
  // Turns back past the end tile, so that it is not raised twice: with 13 tiles, 13 becomes 11. In
  // a hand of one the result lies outside, and GetTile gives nothing.
  if (CurrentPosition < 0) {
    Direction = 1;
    CurrentPosition = 1;
  } else if (CurrentPosition >= TileCount()) {
    Direction = -1;
    CurrentPosition = TileCount() - 2;
  }
  if (const Handle<Tile> tile = GetTile(CurrentPosition)) tile->RaiseTile(false, RAISE_HEIGHT);
}

Handle<Tile> ThinkingTiles::GetTile(int id) const {
  return id >= 0 && id < TileCount() ? HandRow->TileList[id] : nullptr;
}

int ThinkingTiles::TileCount() const { return HandRow ? std::ssize(HandRow->TileList) : 0; }

void ThinkingTiles::LowerCurrentTile() {
  if (const Handle<Tile> tile = GetTile(CurrentPosition)) tile->LowerTile(false, false);
}

}  // namespace tilehaven::match
