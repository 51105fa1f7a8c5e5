/*
 * Checks the marks that tell a player whose turn it is and which tiles matter: the compass, the
 * timer bars, the wave through a thinking opponent's hand and the glows on discarded tiles. Each
 * test deals a fixed wall, so that no early win upsets the turns, and waits for the prompt before
 * it reads or changes the local player's table. From then on the indicators are mostly driven by
 * direct calls, and time is run in small steps to look at them in the middle of a movement.
 */
#include <algorithm>
#include <set>

#include "engine/render/display.h"
#include "engine/render/sprite_renderer.h"
#include "fixtures/game/table_test.h"
#include "match/indicators/last_discarded_indicator.h"
#include "match/indicators/prior_tile_highlighter.h"
#include "match/indicators/thinking_tiles.h"
#include "match/indicators/timer_bar.h"
#include "match/indicators/turn_indicator.h"
#include "match/input/discard_tile_handler.h"
#include "match/seats/participant.h"
#include "match/tiles/tile.h"
#include "match/tiles/tile_manager.h"

namespace tilehaven::match {
namespace {

using engine::Color;
using testing::ElementsAre;

// Three hands that are far from a win.
constexpr std::string_view SCATTERED =
    "DOT1 DOT1 DOT3 DOT5 DOT7 DOT9 DOT9 EAST SOUTH WEST NORTH RED GREEN WHITE "
    "DOT1 DOT2 DOT4 DOT4 DOT6 DOT8 EAST SOUTH WEST NORTH RED GREEN WHITE "
    "DOT2 DOT3 DOT5 DOT6 DOT8 DOT9 EAST SOUTH WEST NORTH RED GREEN WHITE";

class TableIndicatorsTest : public test::TableTest {
 public:
  // A seat counts as lit when its compass sprite is pure white. The whole list is returned, so a
  // test also notices a second seat that was left lit.
  static std::vector<int> LitSeats() {
    std::vector<int> seats;
    for (int seat = 0; seat < 3; ++seat) {
      if (TurnIndicator::Instance()->Directions.at(seat)->GetColor() == Color::White()) seats.push_back(seat);
    }
    return seats;
  }

  static float Heading() { return TurnIndicator::Instance()->Highlight->LocalEuler().y; }

  // The server then waits for the local player, so the table stands still.
  void SitDownAsEast() {
    // The wall names 14 tiles for the first hand and 13 for each of the other two. East starts, so
    // the prompt comes without an opponent having to play first.
    SitDown(Mode::Normal, {.wall = standin::TilesNamed(SCATTERED), .wind = model::Wind::EAST});
    WaitForPrompt();
  }
};

TEST_F(TableIndicatorsTest, TheCompassGivesEastToItsSeatAndPointsThere) {
  SitDown(Mode::Normal, {.wall = standin::TilesNamed(SCATTERED), .wind = model::Wind::WEST, .seat = 1});
  const Handle<TurnIndicator> compass = TurnIndicator::Instance();
  // Winds run on from the seat that holds East: seat 1 has wind 0, seat 2 has wind 1, and seat 0
  // has wind 2, which is (seat + 2) % 3.
  for (const auto& [seat, wind] : {std::pair{1, 0}, {2, 1}, {0, 2}}) {
    EXPECT_EQ(compass->Directions.at(seat)->GetSprite(), compass->DirectionSprites.at(wind));
    EXPECT_EQ(compass->PlayerChildPositionToTurnOrder(seat), wind);
  }
  EXPECT_THAT(LitSeats(), ElementsAre(1));
  EXPECT_NEAR(Heading(), 240, 0.1);
  EXPECT_TRUE(Seat(1)->TimerBar->IsLive());
  Screenshot("opponent_turn");

  // The hand grows from 13 to 14 tiles when the local player draws, which marks the start of the
  // player's own turn.
  PlayUntil([] { return Seat(0)->HandRow->TileList.size() == 14; });
  WaitForPrompt();
  EXPECT_THAT(LitSeats(), ElementsAre(0));
  EXPECT_TRUE(Seat(0)->TimerBar->IsLive());
  EXPECT_FALSE(Seat(1)->TimerBar->IsLive() || Seat(2)->TimerBar->IsLive());
  // The size changes after the last check, so it affects the picture alone.
  engine::Display::SetSize(1024, 768);
  RunSeconds(3);
  Screenshot("own_turn", 1024, 768);
}

TEST_F(TableIndicatorsTest, ThePointerTurnsOneWayAndOnlyOneWindStaysLit) {
  SitDownAsEast();
  const Handle<TurnIndicator> compass = TurnIndicator::Instance();
  compass->SetDirection(2, true);
  RunSeconds(0.2);
  EXPECT_NEAR(Heading(), 240, 20);  // The long way, past the right seat.
  RunSeconds(0.3);

  // Pointing again at the seat already reached must not start another round. If it did, the
  // heading would be away from 120 after 0.2 seconds.
  compass->SetDirection(2, true);
  RunSeconds(0.2);
  EXPECT_NEAR(Heading(), 120, 0.1);

  // The turn to seat 0 is interrupted after 0.1 seconds by a jump to seat 1. Half a second later
  // the first turn would have ended, so a heading of 240 and a single lit seat show that it no
  // longer has a say.
  compass->SetDirection(0, true);
  RunSeconds(0.1);
  compass->SetDirection(1, false);
  RunSeconds(0.5);
  EXPECT_NEAR(Heading(), 240, 0.1);
  EXPECT_THAT(LitSeats(), ElementsAre(1));
}

TEST_F(TableIndicatorsTest, TheThinkingWaveRaisesOneTileAtATimeAndLeavesNoneUp) {
  SitDownAsEast();
  const Handle<ThinkingTiles> wave = Seat(1)->ThinkingTiles;
  const auto raised = [] {
    return std::ranges::count_if(Seat(1)->HandRow->TileList, [](const Handle<Tile>& tile) { return tile->Raised; });
  };
  wave->SetEnabled(true);
  // Collects the different positions at which a tile was up. More than six of them prove that the
  // wave travels and does not lift the same tile again and again.
  std::set<int> places;
  for (int frame = 0; frame < 300; ++frame) {
    RunFrames();
    ASSERT_LE(raised(), 1);
    if (raised() == 1) places.insert(wave->CurrentPosition);
  }
  EXPECT_GT(places.size(), 6);

  // Switching off is tried while a tile is up, since otherwise the count of 0 could hold by
  // chance. No frame runs before the check, so SetEnabled itself must lower the tile.
  ASSERT_TRUE(RunUntil([&] { return raised() == 1; }));
  wave->SetEnabled(false);
  EXPECT_EQ(raised(), 0);
}

TEST_F(TableIndicatorsTest, ASuitIsLitWhereverItLiesAndAgainAfterHiding) {
  SitDownAsEast();
  const standin::Tiles tiles = standin::TilesNamed("RED RED RED GREEN");
  // The seats come out as 0, 1, 2, 0: one RED lies in each discard row, and GREEN shares the row
  // of seat 0.
  for (int i = 0; i < 4; ++i) TileManager::Instance()->SpawnTile(Seat(i % 3)->DiscardRow, tiles.at(i), -1);
  const Handle<PriorTileHighlighter> highlighter = DiscardTileHandler::Instance()->PriorTileHighlighter;
  const auto lit = [&] {
    return std::ranges::count_if(highlighter->HighlightGlows, [](const auto& glow) { return glow->IsActive(); });
  };

  highlighter->HighlightSuit("RED");
  EXPECT_EQ(lit(), 3);
  LastDiscardedIndicator::Instance()->MarkTile(Seat(0)->DiscardRow->TileList.back());
  Screenshot("prior_tiles");
  highlighter->Hide();
  EXPECT_EQ(lit(), 0);
  highlighter->HighlightSuit("RED");
  EXPECT_EQ(lit(), 3);
  // No Hide comes before this call, so the three RED glows must go out by themselves: the count is
  // 1, not 4.
  highlighter->HighlightSuit("GREEN");
  EXPECT_EQ(lit(), 1);
}

}  // namespace
}  // namespace tilehaven::match
