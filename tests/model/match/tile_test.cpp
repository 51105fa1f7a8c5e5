/*
 * Checks tiles and the player state built from them: sorting, matching by ID, display states,
 * winnings, the hand with its log, and the blood meter. Tiles are compared in two ways, by weight
 * when a hand is sorted and by ID when one is looked up or removed. The hand tests share a fixture
 * with a two-tile hand, where the remaining count decides whether the last tile is set apart as
 * drawn.
 */
#include "model/match/tile.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "model/codec/json_util.h"
#include "model/match/match_player.h"
#include "model/match/request_match_action.h"
#include "sim/doubles/virtual_platform.h"
#include "support/log_watch.h"

namespace tilehaven::model {
namespace {

using enum TileSuit;

Shared<Tile> MakeTile(int32_t id, TileSuit suit, int32_t number = 1) { return MakeShared<Tile>(id, suit, number); }

TEST(Tile, TypeFollowsTheSuit) {
  const std::pair<TileSuit, TileType> cases[] = {
      {JOKER, TileType::JOKER}, {DOT1, TileType::PLAIN},   {DOT9, TileType::PLAIN}, {EAST, TileType::HONOR},
      {WHITE, TileType::HONOR}, {FLOWER, TileType::BONUS}, {HEAD, TileType::BONUS}};
  for (const auto& [suit, type] : cases) EXPECT_EQ(Tile(1, suit, 1).GetTileType(), type) << EnumName(suit);
  // Suit names match exactly, so lower case is an error. A tile without a suit can be built, but
  // it has no type.
  EXPECT_THROW(Tile(1, "dot1", 1).GetTileType(), Error);
  EXPECT_THROW(Tile().GetTileType(), Error);
}

TEST(Tile, AJokerSortsFirstOrJustBeforeTheSuitItStandsFor) {
  const Tile five(1, DOT5, 2);
  Tile joker(2, JOKER, 3);
  EXPECT_EQ(five.GetTileWeight(), 620);
  EXPECT_EQ(joker.GetTileWeight(), 103);
  joker.jokerSuit = "DOT5";
  // Standing for DOT5, the joker weighs 603 instead of 103, and 603 - 620 = -17 puts it just
  // before the real tile.
  EXPECT_EQ(joker.compareTo(five), -17);
  joker.jokerSuit = "";
  EXPECT_THROW(joker.GetActiveTileSuit(), Error);
}

TEST(Tile, FadedAndDeniedAddUp) {
  using enum TileState;
  // Each row is a first state, a second state and the result. FADEOFF and DENIED combine in either
  // order, but once combined, the next state set replaces the pair.
  const TileState cases[][3] = {{FADEOFF, DENIED, FADEOFF_DENIED},
                                {DENIED, FADEOFF, FADEOFF_DENIED},
                                {FADEOFF, FADEOFF, FADEOFF},
                                {FADEOFF_DENIED, DENIED, DENIED},
                                {FADEOFF_DENIED, REGULAR, REGULAR}};
  for (const auto& [first, second, result] : cases) {
    // The result depends on the state already there, so each row starts with a new tile.
    Tile tile(1, DOT1, 1);
    tile.SetTileState(first);
    tile.SetTileState(second);
    EXPECT_EQ(tile.tileState, EnumName(result));
  }
}

TEST(Tile, IsFoundByItsIdAlone) {
  // The lookup asks no more of a table tile than a TileID method, so this stand-alone struct is
  // enough.
  struct TableTile {
    int32_t TileID() const { return id; }
    int32_t id;
  };
  const std::vector onTable{std::make_shared<TableTile>(TableTile{3}), std::make_shared<TableTile>(TableTile{7})};
  const Tile tile(7, DOT1, 1);
  EXPECT_TRUE(tile.IsEqual(TableTile{7}));
  // The result is the list's own pointer, not a copy of the tile.
  EXPECT_EQ(tile.GetClientTileFromList(onTable), onTable[1]);
  EXPECT_EQ(Tile(8, DOT1, 1).GetClientTileFromList(onTable), nullptr);
  // Suits play no part: a RED tile with ID 7 matches, a DOT1 with ID 8 does not.
  EXPECT_TRUE(tile.IsContainedIn({MakeTile(7, RED)}));
  EXPECT_FALSE(tile.IsContainedIn({MakeTile(8, DOT1)}));
}

TEST(Tile, GoesBackToTheServerAsItCame) {
  const sim::VirtualPlatform world;
  // The null members must come back as null, neither dropped nor turned into empty text, and in
  // the same order.
  const std::string json = R"({"tileID":4,"tileSuit":"JOKER","jokerSuit":null,"tileNum":2,"tileState":null})";
  const std::string sent = JsonUtil::ToJson(request::RequestMatchAction("m", "p", JsonUtil::FromJson<Tile>(json)));
  EXPECT_NE(sent.find(R"("requestDiscardTile":)" + json + R"(,"requestTileSwapTiles":[])"), std::string::npos) << sent;
}

TEST(MatchPlayerScore, TakesTheMultipliersOutWithoutDividingByZero) {
  MatchPlayerScore score;
  score.AddFanWinnings(-1001);
  score.AddKongWinnings(300);
  EXPECT_EQ(score.matchPlayerTotalWinnings, -701);
  EXPECT_EQ(score.GetBaseFanKongMultiplierWinnings(9), -1001);
  // The 10 brings a factor of 2, so the divisor is 2 * 3 = 6, and -1001 / 6 is cut toward zero to
  // -166. A 9 still leaves the amount whole.
  EXPECT_EQ(score.GetBaseFanWinnings(10, 3), -166);
  EXPECT_EQ(score.GetBaseFanWinnings(10, 0), 0);
  // A first argument of -10 makes the divisor zero, and the result is then 0, as it is for a
  // multiplier of 0.
  EXPECT_EQ(score.GetBaseFanKongMultiplierWinnings(-10), 0);
  score.AddFanWinnings(std::numeric_limits<int64_t>::min());
  // The sum stops at the lowest 64-bit value instead of wrapping. Dividing that by -1 has no exact
  // 64-bit result, so the highest value is returned.
  EXPECT_EQ(score.GetBaseFanWinnings(0, -1), std::numeric_limits<int64_t>::max());
}

class Hand : public testing::Test {
 protected:
  Hand() {
    seat.matchPlayerSeat = 1;
    seat.matchPlayerInhand = {MakeTile(1, RED), MakeTile(2, DOT3)};
  }

  sim::VirtualPlatform world;
  MatchPlayer seat;
};

TEST_F(Hand, SortsAllButTheDrawnTile) {
  // The hand is now RED, DOT3, JOKER, DOT9, DOT1 in order of arrival.
  seat.AddToInhand(TileList{MakeTile(3, JOKER), MakeTile(4, DOT9), MakeTile(5, DOT1)});
  seat.matchPlayerRemainingInhand = 5;
  // With a count of 5 the last tile is the drawn one: DOT1 stays at the end, and only the four
  // before it are sorted.
  EXPECT_EQ(seat.GetInHandTilesString(), "JOKER[1] DOT3[1] DOT9[1] RED[1] DOT1[1] ");
  EXPECT_EQ(seat.GetExtraTile()->tileID, 5);

  // The list still has five tiles. The count alone says that none was drawn, so DOT1 is sorted in
  // with the rest.
  seat.matchPlayerRemainingInhand = 4;
  EXPECT_EQ(seat.GetInHandTilesString(), "JOKER[1] DOT1[1] DOT3[1] DOT9[1] RED[1] ");
  EXPECT_FALSE(seat.GetExtraTile());
}

TEST_F(Hand, MayBeHiddenFromTheClient) {
  seat.matchPlayerRemainingInhand = 14;
  // Hidden tiles have no suit. The last is set apart as drawn, but the other is among those to
  // sort, and it has no weight.
  seat.AddToInhand(TileList{MakeShared<Tile>(), MakeShared<Tile>()});
  const TileList before = seat.matchPlayerInhand;
  EXPECT_THROW(seat.GetSortedHand(), Error);
  // A failed sort must leave the hand as it was, with the same tiles in the same order.
  EXPECT_EQ(seat.matchPlayerInhand, before);

  seat.matchPlayerInhand.clear();
  // The count alone answers whether there is a drawn tile; fetching it needs a tile in the list
  // and otherwise gives null.
  EXPECT_TRUE(seat.HasExtraTile());
  EXPECT_FALSE(seat.GetExtraTile());
  EXPECT_TRUE(seat.GetSortedHand().empty());
}

// A server may put a null among the tiles: it is no tile, to describe, to find or to count as removed.
TEST(Tiles, ANullAmongThemIsNoTile) {
  TileList tiles{MakeTile(1, DOT1), nullptr, MakeTile(2, RED)};
  EXPECT_EQ(DescribeTiles(tiles), "DOT1[1] RED[1] ");
  EXPECT_TRUE(Tile(2, RED, 1).IsContainedIn(tiles));
  EXPECT_FALSE(Tile(3, RED, 1).IsContainedIn(tiles));
  // The null leaves the list along with tile 1, yet only the real tile is counted.
  EXPECT_EQ(RemoveTiles(tiles, {nullptr, MakeTile(1, DOT1)}), 1);
  ASSERT_EQ(tiles.size(), 1u);
  EXPECT_EQ(tiles.front()->tileID, 2);
}

TEST_F(Hand, LosesEveryTileWithTheId) {
  seat.AddToInhand(MakeTile(1, WEST));
  // Two tiles now share ID 1 and both are found. ID 9 matches nothing and is skipped.
  EXPECT_EQ(seat.FindTilesInHand({1, 9}).size(), 2u);
  EXPECT_EQ(seat.RemoveFromInhand(MakeTile(9, RED)), 0);
  EXPECT_EQ(seat.RemoveFromInhand(seat.matchPlayerInhand.front()), 2);
  // The hand is passed as the list to remove from itself, so the removal must cope with its
  // argument changing underneath.
  EXPECT_EQ(seat.RemoveFromInhand(seat.matchPlayerInhand), 1);
}

TEST_F(Hand, IsLoggedAndSortedOnlyWhileTheSwitchIsOn) {
  seat.AddToInhand(MakeTile(3, DOT1), "quiet");
  EXPECT_FALSE(test::Logged("quiet"));
  // With the switch off the hand keeps its order of arrival, so the RED tile is still in front.
  EXPECT_EQ(seat.matchPlayerInhand.front()->tileID, 1);

  // The switch belongs to the class, not to one seat.
  MatchPlayer::SetShowDebugLog(true);
  seat.RemoveFromInhand(TileList{MakeTile(1, RED)}, "PONG");
  // The log escapes line breaks, so each entry stays one line.
  EXPECT_EQ(test::LogLines().back(),
            "MatchPlayerInhand log: PONG\\nMatchPlayer [1] RemoveFromInHand tiles: RED[1] \\n"
            "Hand before remove: DOT1[1] DOT3[1] RED[1] \\nHand after remove : DOT1[1] DOT3[1] ");
  seat.AddToInhand(MakeTile(4, DOT2), "DRAWTILE");
  EXPECT_EQ(test::LogLines().back(),
            "MatchPlayerInhand log: DRAWTILE\\nMatchPlayer [1] AddToInhand tile: DOT2[1]\\n"
            "Hand before add: DOT1[1] DOT3[1] \\nHand after add : DOT1[1] DOT2[1] DOT3[1] \\n");
}

TEST_F(Hand, LogTextsShowTilesMeldsAndPrompts) {
  seat.matchPlayerDiscarded = {MakeTile(3, EAST, 2)};
  seat.matchPlayerMelds = {MakeShared<MatchMeld>(0, MeldCriteria::PONG, seat.matchPlayerDiscarded)};
  EXPECT_EQ(seat.GetMatchPlayerTilesString(true, true, true, true),
            "LogMatchPlayerTiles: discard:{EAST[2] } bonus[0]:{} meld:{[0:PONG:EAST[2] ] } hand:{DOT3[1] RED[1]  }");

  const auto prompt = MatchActionPrompt::Create();
  prompt->promptAction = "MELD";
  prompt->promptMeldCriteria = "CHOW";
  prompt->promptTiles = seat.matchPlayerInhand;
  // The index was never set, so it shows the -1 that a created prompt starts with.
  EXPECT_EQ(prompt->ToString(), "{action:MELD|criteria:CHOW|index:-1|tiles:[DOT3[1]RED[1]]}");
}

TEST(MatchPlayer, TheBloodMeterHasACeilingButNoFloor) {
  constexpr int32_t MOST = std::numeric_limits<int32_t>::max();
  // Each row is meter, blood, maximum and expected change. 6 + 5 is capped at 8, a change of 2; -3
  // - 2 goes down to -5 unhindered; the last sum would overflow 32 bits if added before the cap.
  const int32_t cases[][4] = {{6, 5, 8, 2}, {-3, -2, 8, -2}, {MOST - 1, 5, MOST, 1}};
  for (const auto& [meter, blood, maximum, change] : cases) {
    MatchPlayer seat;
    seat.matchPlayerBloodBathBloodMeter = meter;
    EXPECT_EQ(seat.AddBloodMeter(blood, maximum), change);
    EXPECT_EQ(seat.matchPlayerBloodBathBloodMeter, meter + change);
  }
}

}  // namespace
}  // namespace tilehaven::model
