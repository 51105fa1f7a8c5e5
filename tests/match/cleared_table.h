// A running match whose table has been cleared, with the driver switched off, so that a test lays out its own tiles.
#pragma once

#include "fixtures/game/table_test.h"
#include "match/seats/participant_manager.h"
#include "match/steps/game_controller.h"
#include "match/tiles/tile_list.h"
#include "match/tiles/tile_manager.h"
#include "support/log_watch.h"

namespace tilehaven::test {

MATCHER_P(IsAt, expected, "") { return glm::distance(arg, engine::Vec3(expected)) < 0.05f; }

class ClearedTable : public TableTest {
 protected:
  ClearedTable() {
    frameSeconds = 0.1;
    SitDown(Mode::Normal, {.wind = model::Wind::EAST});
    frameSeconds = 1.0 / 60;
    Driver()->SetEnabled(false);
    Driver()->StopAllRoutines();
    match::GameController::Instance()->Reset();
  }

  static match::Tiles Lay(const Handle<match::TileRow>& row, const std::vector<int>& ids) {
    match::Tiles tiles;
    for (const int id : ids) tiles.push_back(match::TileManager::Instance()->SpawnTile(row, id));
    return tiles;
  }

  static model::TileList ServerTiles(const std::vector<int>& ids) {
    model::TileList tiles;
    for (const int id : ids) {
      const Shared<match::TileData> row = match::TileManager::GetTileData(id);
      tiles.push_back(MakeShared<model::Tile>(id, row->Suit, row->Rank));
    }
    return tiles;
  }

  // Every tile is at rest in its slot.
  static void ExpectSettled(const Handle<match::TileRow>& row) {
    for (int i = 0; i < row->Count(); ++i) {
      const match::Tile& tile = *row->TileList[i];
      EXPECT_THAT(tile.Mesh->Position(), IsAt(row->GetPosition(i))) << tile.Owner().Path() << " " << i;
      EXPECT_THAT(tile.Owner().WorldScale(), IsAt(row->Owner().WorldScale())) << tile.Owner().Path() << " " << i;
    }
  }
};

}  // namespace tilehaven::test
