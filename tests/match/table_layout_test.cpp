/*
 * Loads the three seats' rows with tiles and checks, from the world-space corners of each spawned
 * tile, that they stay on the felt, keep clear of each other and remain in the main camera's view
 * at four window widths. Fill has to come before ExpectTidy, since it also lets the time pass in
 * which the tiles reach their places.
 */
#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/mesh_renderer.h"
#include "fixtures/game/table_test.h"
#include "match/indicators/timer_bar.h"
#include "match/seats/participant_manager.h"
#include "match/tiles/tile_manager.h"
#include "sim/player/full_table.h"

namespace tilehaven::match {
namespace {

using namespace engine;

std::vector<Vec3> CornersOf(const Tile& tile) {
  std::vector<Vec3> corners;
  for (int i = 0; i < 8; ++i) {
    // The bits of i pick the corner: 5 is binary 101, which gives (1, 0, 1) - 0.5 = (0.5, -0.5,
    // 0.5), then scaled by the mesh's size.
    const Vec3 side = Vec3(i & 1, i >> 1 & 1, i >> 2) - 0.5f;
    corners.push_back(tile.Mesh->PointToWorld(side * tile.MeshRenderer->size));
  }
  return corners;
}

struct Box {
  explicit Box(const Tile& tile) : name(tile.Owner().Path() + " " + tile.DebugName) {
    for (const Vec3 corner : CornersOf(tile)) {
      low = glm::min(low, corner);
      high = glm::max(high, corner);
    }
  }
  // Touching is fine.
  bool Overlaps(const Box& other) const {
    // The shared length on an axis is the lesser high minus the greater low, and it must pass 0.2
    // on all three axes. Spans of 0 to 10 and 9.9 to 20 share 0.1 and count as apart.
    return glm::all(glm::greaterThan(glm::min(high, other.high) - glm::max(low, other.low), Vec3(0.2f)));
  }

  std::string name;
  // The bounds start inverted, so the first corner replaces both.
  Vec3 low{1e6f};
  Vec3 high{-1e6f};
};

class TableLayout : public test::TableTest {
 protected:
  void Fill(const std::array<sim::SeatLoad, 3>& loads) {
    for (int seat = 0; seat < 3; ++seat) {
      sim::FillSeat(*Seat(seat), loads.at(seat));
      Seat(seat)->TimerBar->StartTimerNow(12, 20);
    }
    RunSeconds(1.2);
  }

  void ExpectTidy(const std::string& name) {
    const Tiles tiles = TileManager::Instance()->TilePool.Pool;
    std::vector<Box> boxes;
    for (const Handle<Tile>& tile : tiles) {
      if (!tile->Spawned) continue;
      const Box box(*tile);
      EXPECT_TRUE(box.low.y > -0.2f && box.low.x > -220 && box.high.x < 220 && box.low.z > -210 && box.high.z < 210)
          << box.name << " is off the felt";
      // Comparing with the boxes gathered so far tests each pair once and no tile against itself.
      for (const Box& other : boxes) EXPECT_FALSE(box.Overlaps(other)) << box.name << " and " << other.name;
      boxes.push_back(box);
    }

    // 1174 is the narrowest window that gets the wide camera.
    for (const int width : {1280, 960, 1174, 1680}) {
      Display::SetSize(width, 720);
      RunFrames();
      Screenshot(Format("{0}_{1}", name, width), width, 720);
      for (const Handle<Tile>& tile : tiles) {
        const auto isInView = [](Vec3 point) {
          // Viewport coordinates run from 0 to 1 across the window, whatever its size.
          return Rect{0, 0, 1, 1}.Contains(Camera::Main()->WorldToViewport(point));
        };
        EXPECT_TRUE(!tile->Spawned || std::ranges::all_of(CornersOf(*tile), isInView)) << tile->Owner().Path();
      }
    }
  }
};

TEST_F(TableLayout, FullRowsKeepApartAndInView) {
  SitDown(Mode::Normal, {.wind = model::Wind::EAST});
  RunSeconds(2);
  Fill({{{}, {.kongs = 4}, {.kongs = 1}}});
  ExpectTidy("table_full");
}

TEST_F(TableLayout, SoDoRowsThatHadToShrink) {
  SitDown(Mode::Normal, {.wind = model::Wind::EAST});
  for (int seat = 0; seat < 3; ++seat) Seat(seat)->Get("Bloodmeter").SetActive(true);
  RunSeconds(2);
  const sim::SeatLoad most{.kongs = 4, .discards = 28, .bonusTiles = 20, .winningTiles = 12};
  Fill({most, {.discards = 28, .bonusTiles = 16, .winningTiles = 8}, most});
  ExpectTidy("table_overfull");
}

}  // namespace
}  // namespace tilehaven::match
