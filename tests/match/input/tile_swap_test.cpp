/*
 * Plays the exchange of hand tiles that precedes the first discard. Taps move tiles from the hand
 * to the overlay, where they can be given back or confirmed; a confirmed selection is sent as one
 * answer, and the overlay closes when the new tiles have arrived. Picked tiles stay in the hand's
 * list and are merely hidden, so the number of hidden tiles shows how far a selection has come.
 * The remaining tests end the swap early, by timeout, reset or a wrong count, and the last one
 * looks at an opponent's hand.
 */
#include "engine/render/display.h"
#include "fixtures/game/hud_test.h"
#include "match/input/discard_tile_handler.h"
#include "match/input/hand_picking.h"
#include "match/input/tile_swap_handler.h"
#include "match/seats/participant.h"
#include "match/tiles/tile_row.h"
#include "support/log_watch.h"

namespace tilehaven::match {
namespace {

class TileSwap : public test::HudTest {
 public:
  static Handle<TileSwapHandler> Overlay() { return TileSwapHandler::Instance(); }
  static int HiddenHandTiles() {
    return std::ranges::count_if(LocalHand()->TileList, [](auto& tile) { return !tile->Owner().IsActive(); });
  }

  // The number of tiles to swap is part of the request to join, so it is fixed before the deal.
  void SitForSwapOf(int count) {
    model::request::RequestJoinTable request = standin::JoinRequest(Mode::Swap);
    request.requestTileSwap = count;
    Join(request, {.wall = standin::TilesNamed(READY_HAND), .wind = model::Wind::EAST});
    WaitForPrompt();
  }
  // The pause lets the picked tiles finish their flight before anything is counted.
  void Pick(std::initializer_list<std::string_view> suits) {
    for (const std::string_view suit : suits) Tap(suit);
    RunSeconds(0.4);
  }
};

TEST_F(TileSwap, TilesArePickedGivenBackAndSwapped) {
  deliverAnswers = true;
  SitForSwapOf(2);
  // The 2 in the text is the number asked for on joining, not the 3 passed here.
  Overlay()->ShowPrompt(3);
  EXPECT_EQ(TextOf("[Prompt Label]"), "Choose tiles to swap: 2");
  // The numbers are noted before the swap, because afterwards the hand holds other tiles.
  const int green = HandTile("GREEN")->TileID(), west = HandTile("WEST")->TileID();
  // Two tiles may be picked, so the third tap is ignored and GREEN stays visible. Giving DOT1 back
  // then makes room for it, and WEST and GREEN are sent.
  Pick({"DOT1", "WEST", "GREEN"});
  EXPECT_EQ(HiddenHandTiles(), 2);
  EXPECT_TRUE(HandTile("GREEN")->Owner().IsActive());
  Screenshot("hud_swap");

  person.Click("TileBtn X");
  RunSeconds(0.4);
  EXPECT_TRUE(HandTile("DOT1")->Owner().IsActive());
  Pick({"GREEN"});
  person.Click("Confirm Btn");
  EXPECT_FALSE(person.Sees("Btn X") || person.Sees("Confirm Btn"));
  EXPECT_TRUE(Overlay()->GetSelectedTiles().at(0)->Greyed());

  ASSERT_TRUE(RunUntil([] { return !Overlay()->IsActive(); }));
  ASSERT_EQ(answers.size(), 1);
  std::vector<int> given;
  for (const Shared<model::Tile>& tile : answers[0]->requestTileSwapTiles) given.push_back(tile->tileID);
  EXPECT_THAT(given, testing::UnorderedElementsAre(green, west));
  EXPECT_EQ(HiddenHandTiles(), 0);
  PlayUntil([] { return Seat(0)->DiscardRow->Count() > 0; });
}

TEST_F(TileSwap, ASelectionThatIsNeverConfirmedComesBackToTheHand) {
  engine::Display::SetSize(1024, 768);
  SitForSwapOf(3);
  Pick({"DOT1", "RED"});
  Screenshot("hud_swap_4x3", 1024, 768);
  // Nobody confirms, so the overlay has to close by itself, bring the tiles back and leave
  // discarding possible again.
  ASSERT_TRUE(RunUntil([] { return !Overlay()->IsActive(); }, 60));
  EXPECT_EQ(HiddenHandTiles(), 0);
  EXPECT_TRUE(DiscardTileHandler::Instance()->IsLive());
}

TEST_F(TileSwap, AResetStopsATileThatIsFlyingBack) {
  SitForSwapOf(1);
  const Handle<Tile> tile = HandTile("WEST");
  Pick({"WEST"});
  person.Click("Btn X");
  Overlay()->Reset();
  // The tile gets a new number while its flight back would still be running. A flight that Reset
  // had not stopped could write to the tile at its end, and the number would no longer be 1.
  tile->SetTileID(1);
  RunSeconds(0.5);
  EXPECT_EQ(tile->TileID(), 1);
  Overlay()->ShowPrompt(1);
  EXPECT_TRUE(Overlay()->GetSelectedTiles().empty());
}

TEST_F(TileSwap, TheWrongNumberOfNewTilesEndsTheSwap) {
  SitForSwapOf(1);
  Pick({"WEST"});
  const Tiles selected = Overlay()->GetSelectedTiles();
  // One tile is given and none comes back. The routine must log the mismatch and end, not wait for
  // a tile or change the selected one.
  const auto swap = Overlay()->StartRoutine(Overlay()->AnimateTileSwapWithPool(selected, model::TileList()));
  ASSERT_TRUE(RunUntil([&] { return !swap.IsRunning(); }, 2));
  EXPECT_TRUE(test::Logged("TILE SWAP COUNT MISMATCH"));
  EXPECT_EQ(selected.at(0)->Suit(), "WEST");
}

TEST_F(TileSwap, AnOpponentKeepsItsLastTileAndGetsTheOthersBackInPlace) {
  SitForSwapOf(1);
  const Handle<TileRow> hand = Seat(1)->HandRow;
  // Lists the slots whose tile lies more than 0.1 away from its place, in rising order, so back()
  // is the highest of them.
  const auto astray = [&] {
    std::vector<int> slots;
    for (int i = 0; i < hand->Count(); ++i) {
      if (glm::distance(hand->TileList[i]->Owner().Position(), hand->GetPosition(i)) > 0.1f) slots.push_back(i);
    }
    return slots;
  };
  // Asks for 99 tiles, far more than the hand holds. With 13 tiles, 12 leave their places; the
  // highest empty slot is 11, and the tile in slot 12 stays.
  const auto swap = Seat(1)->StartRoutine(Overlay()->AnimateTileSelection(1, 99));
  RunSeconds(1.7);
  EXPECT_EQ(astray().size(), hand->Count() - 1);
  EXPECT_EQ(astray().back(), hand->Count() - 2);
  ASSERT_TRUE(RunUntil([&] { return !swap.IsRunning(); }));
  EXPECT_THAT(astray(), testing::IsEmpty());
}

}  // namespace
}  // namespace tilehaven::match
