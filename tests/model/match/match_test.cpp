/*
 * Feeds steps to a three-seat match and checks what they do to hands, melds, discards, the wall,
 * scores and the list of recorded steps. The fixture deals a known position, its helpers build a
 * step in memory, and UpdateMatch applies it; some cases decode their steps from JSON instead.
 * Order matters within a test, since a step works on the state the previous one left, and some of
 * that state lasts for a single step. The last tests need no fixture and query updates, seats and
 * tables directly.
 */
#include "model/match/match.h"

#include <gtest/gtest.h>

#include "model/codec/json_util.h"
#include "model/match/response_match_action.h"
#include "model/match/table.h"
#include "sim/doubles/virtual_platform.h"

namespace tilehaven::model {
namespace {

using response::ResponseMatchAction;
using IDs = std::vector<int32_t>;
using Names = std::vector<std::string>;

TileList Tiles(const IDs& ids) {
  TileList tiles;
  // The tiles share one suit and number, so only the ID tells them apart here.
  for (const int32_t id : ids) tiles.push_back(MakeShared<Tile>(id, TileSuit::DOT1, 1));
  return tiles;
}

IDs IDsOf(const TileList& tiles) {
  IDs ids;
  for (const Shared<Tile>& tile : tiles) ids.push_back(tile->tileID);
  return ids;
}

// Seat 0 acts. It holds tiles 1 to 4 and has two melds; seat 2 has discarded tiles 20 and 21.
class MatchStep : public testing::Test {
 protected:
  MatchStep() { Deal(); }

  void Deal() {
    // A new match drops whatever earlier steps did, which lets a looping test call this again
    // between cases. A reference taken from Seat before the call belongs to the old match.
    match = Match::Create();
    match->matchRemainingWallTiles = 40;
    for (int32_t seat = 0; seat < 3; ++seat) {
      match->matchPlayers[seat] = MatchPlayer::Create();
      Seat(seat).matchPlayerSeat = seat;
      Seat(seat).matchPlayerID = "p" + std::to_string(seat);
    }
    Seat(0).matchPlayerInhand = Tiles({1, 2, 3, 4});
    // Index and position agree, 0 then 1, so a step that names meld index 1 means the second meld.
    Seat(0).matchPlayerMelds = {Meld(MeldCriteria::CHOW, {}), Meld(MeldCriteria::PONG, {}, 1)};
    Seat(2).matchPlayerDiscarded = Tiles({20, 21});
  }

  MatchPlayer& Seat(int32_t seat) { return *match->matchPlayers.At(seat); }

  static Shared<MatchMeld> Meld(MeldCriteria criteria, const IDs& ids, int32_t index = 0) {
    return MakeShared<MatchMeld>(index, criteria, Tiles(ids));
  }

  static Shared<ResponseMatchAction> Act(MatchAction action) {
    auto step = ResponseMatchAction::Create();
    step->responseActionPlayerSeat = 0;
    // The action is held as text, so the enum's name is stored. UpdateMatch throws on a name that
    // is no action.
    step->responseActionAction = EnumName(action);
    return step;
  }

  // A meld of tiles 1 and 2 with seat 2's last discard.
  static Shared<ResponseMatchAction> Claim(MeldCriteria criteria) {
    auto step = Act(MatchAction::MELD);
    // Tile 21 is the one that does not come from seat 0's hand: taking 1, 21 and 2 out of {1, 2,
    // 3, 4} leaves {3, 4}.
    step->responseActionMeld = Meld(criteria, {1, 21, 2});
    step->responseActionMeld->meldTiles[1]->SetTileState(TileState::HIGHLIGHTED);
    step->responsePreviousDiscarderSeat = 2;
    return step;
  }

  // Placements come in seat order, so an expected list reads as seat 0, seat 1, seat 2.
  Names Placements() {
    Names placements;
    for (int32_t seat = 0; seat < 3; ++seat) placements.push_back(Seat(seat).matchPlayerScore->matchPlayerPlacement);
    return placements;
  }

  // Declared before the match, so it is built first and destroyed last.
  sim::VirtualPlatform world;
  Shared<Match> match;
};

TEST_F(MatchStep, ALowerPriorityClaimOnlyClearsItsSeat) {
  Seat(0).matchPlayerTimedout = true;
  // Both seats get a date, so the checks can tell clearing the acting seat from clearing the whole
  // match.
  Seat(0).matchPlayerTimeoutDate = Seat(1).matchPlayerTimeoutDate = DateTime::Max();
  match->UpdateMatch(Act(MatchAction::LOWER_PRIORITY));
  // A null step is accepted and does nothing. Like the lower priority claim before it, it adds no
  // entry to matchActions.
  match->UpdateMatch(nullptr);
  EXPECT_FALSE(Seat(0).matchPlayerTimedout);
  EXPECT_FALSE(Seat(0).matchPlayerTimeoutDate);
  EXPECT_TRUE(Seat(1).matchPlayerTimeoutDate);
  EXPECT_EQ(match->matchRemainingWallTiles, 40);
  EXPECT_TRUE(match->matchActions.empty());
}

TEST_F(MatchStep, ADiscardGoesToThePileAndAJokerToTheBonusTiles) {
  const auto late = Act(MatchAction::TIMEOUT_DISCARD);
  // The flag marks the seat as timed out. The next discard comes without it and takes the mark
  // away again.
  late->responseTimeoutAction = true;
  late->responseActionDiscardTile = Tiles({2})[0];
  match->UpdateMatch(late);
  EXPECT_TRUE(Seat(0).matchPlayerTimedout);
  EXPECT_FALSE(late->IsDiscardAndNoDrawnTile());

  const auto joker = Act(MatchAction::DISCARD);
  // The hand's own tile 4 is a DOT1. Removal goes by ID, while the suit in the step picks the
  // pile, so this one lands among the bonus tiles.
  joker->responseActionDiscardTile = MakeShared<Tile>(4, TileSuit::JOKER, 1);
  joker->responseActionPlayerRemainingInhand = 13;
  match->UpdateMatch(joker);
  EXPECT_FALSE(Seat(0).matchPlayerTimedout);
  EXPECT_TRUE(joker->IsPlayerDiscardAndNoDrawnTile(0));
  EXPECT_EQ(IDsOf(Seat(0).matchPlayerInhand), IDs({1, 3}));
  EXPECT_EQ(IDsOf(Seat(0).matchPlayerDiscarded), IDs{2});
  EXPECT_EQ(IDsOf(Seat(0).matchPlayerBonus), IDs{4});
  // The count is taken from the step, not worked out from the two tiles left in the hand.
  EXPECT_EQ(Seat(0).matchPlayerRemainingInhand, 13);
  EXPECT_EQ(match->matchActions, std::vector({late, joker}));
}

TEST_F(MatchStep, EachKindOfMeldChangesItsOwnThings) {
  using enum MeldCriteria;
  struct Case {
    MeldCriteria criteria;
    bool bloodBath;
    IDs hand;
    size_t melds;
    bool fades;
    // Only a win outside a bloodbath hands out placements, so the other rows keep the empty ones.
    Names placements{"", "", ""};
  };
  const Case cases[] = {
      {CHOW, false, {3, 4}, 3, true},
      {PONG, false, {3, 4}, 3, true},
      {KONG, false, {3, 4}, 3, true},
      {SELFKONG, false, {3, 4}, 3, false},
      {PONGKONG, false, {3, 4}, 2, false},
      {INSUFFICIENTFAN, false, {1, 2, 3, 4}, 2, false},
      {WIN, false, {}, 3, true, {"WINNER", "NONDISCARDER", "DISCARDLOSER"}},
      {SELFWIN, false, {}, 3, false, {"SELFWINNER", "LOSER", "LOSER"}},
      {ROBKONGWIN, false, {}, 3, false, {"ROBKONGWINNER", "ROBBEDKONGLOSER", "NONDISCARDER"}},
      {WIN, true, {1, 2, 3, 4}, 2, true},
      {SELFWIN, true, {1, 2, 3, 4}, 2, false},
      {ROBKONGWIN, true, {1, 2, 3, 4}, 2, false},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(EnumName(each.criteria) + (each.bloodBath ? " in a bloodbath" : ""));
    // Each case needs a fresh deal, because the step before it may have emptied the hand, added a
    // meld or faded the discard.
    Deal();
    match->matchBloodBath = each.bloodBath;
    // Seat 1 gets a meld that can be robbed. The robbed seat and its replacement meld are set in
    // every case, which shows that other kinds of meld leave them unused.
    Seat(1).matchPlayerMelds = {Meld(PONGKONG, {})};
    const auto step = Claim(each.criteria);
    // PONGKONG replaces the meld at this index, so the count stays 2. Where a meld is added
    // instead, it goes to the end as the third and the second stays as it was.
    step->responseActionMeld->meldIndex = 1;
    step->responseRobbedKongPlayerSeat = 1;
    step->responseRobbedKongMeld = Meld(PONG, {});
    match->UpdateMatch(step);

    // A win outside a bloodbath empties the whole hand, not just the melded tiles 1 and 2. In a
    // bloodbath the winner plays on, so hand and melds stay.
    EXPECT_EQ(IDsOf(Seat(0).matchPlayerInhand), each.hand);
    EXPECT_EQ(Seat(0).matchPlayerMelds.size(), each.melds);
    EXPECT_EQ(Seat(0).matchPlayerMelds[1] == step->responseActionMeld, each.criteria == PONGKONG);
    // The robbed seat's meld changes in a bloodbath too, although the winner's own melds do not.
    EXPECT_EQ(Seat(1).matchPlayerMelds[0] == step->responseRobbedKongMeld, each.criteria == ROBKONGWIN);
    EXPECT_EQ(Seat(2).matchPlayerDiscarded.at(0)->tileState, "REGULAR");
    // Only the last discard, tile 21, can fade, and only for a meld that claims it. SELFKONG names
    // seat 2 as discarder as well, yet fades nothing.
    EXPECT_EQ(Seat(2).matchPlayerDiscarded.at(1)->tileState, each.fades ? "FADEOFF" : "REGULAR");
    EXPECT_EQ(Placements(), each.placements);
  }
}

TEST_F(MatchStep, ADiscardThatWasDeniedCanStillBeClaimed) {
  const auto denial = Act(MatchAction::CANCEL);
  denial->responseDelayWinDiscarderSeat = 2;
  // This is a new object with ID 21, so the tile in the pile has to be found by its ID.
  denial->responseDelayWinTile = Tiles({21})[0];
  denial->responseDelayWinAnimationDate = DateTime::Max();
  match->UpdateMatch(denial);
  EXPECT_TRUE(match->matchDelayWinAnimationDate);
  match->UpdateMatch(Claim(MeldCriteria::PONG));
  // The denial marked the tile first and the claim then faded it. The two states combine, so the
  // later one does not wipe out the earlier.
  EXPECT_EQ(Seat(2).matchPlayerDiscarded[1]->tileState, "FADEOFF_DENIED");
  // The claim carries no animation date, and that clears the one the denial set.
  EXPECT_FALSE(match->matchDelayWinAnimationDate);
}

TEST_F(MatchStep, ATileSwapTradesWithTheWall) {
  match->matchWallTiles = Tiles({30, 31, 32});
  Seat(0).matchPlayerTileSwapAvailable = Seat(1).matchPlayerTileSwapAvailable = true;
  const auto swap = Act(MatchAction::TIMEOUT_TILESWAP);
  swap->responseTileSwapDiscardedTiles = Tiles({1});
  swap->responseTileSwapObtainedTiles = Tiles({30});
  match->UpdateMatch(swap);
  // A swap that timed out trades nothing, even though the step lists tiles to give and to take.
  EXPECT_EQ(IDsOf(Seat(0).matchPlayerInhand), IDs({1, 2, 3, 4}));

  // The same step now counts as a real swap: tile 1 leaves the hand and 30 joins it at the end.
  swap->responseActionAction = "TILESWAP";
  match->UpdateMatch(swap);
  EXPECT_EQ(IDsOf(Seat(0).matchPlayerInhand), IDs({2, 3, 4, 30}));
  EXPECT_EQ(IDsOf(Seat(0).matchPlayerTileSwapDiscardTiles), IDs{1});
  EXPECT_EQ(IDsOf(Seat(0).matchPlayerTileSwapObtainedTiles), IDs{30});
  // Seat 1 has not swapped yet, so a swap is still open.
  EXPECT_TRUE(match->IsAnyPlayerTileSwap());

  using Finish = ResponseMatchAction::FinalizeTileSwap;
  const auto finish = ResponseMatchAction::Create();
  // The first list holds bonus tiles and the second their replacements. Tile 30 moves from the
  // hand to the bonus tiles along with 31, and 32 joins the hand. Seat 1 traded nothing, but its
  // swap must end too.
  finish->responseFinalizeTileSwap = {{0, MakeShared<Finish>(Finish{Tiles({30, 31}), Tiles({32})})},
                                      {1, MakeShared<Finish>()}};
  match->UpdateMatch(finish);
  EXPECT_EQ(IDsOf(Seat(0).matchPlayerInhand), IDs({2, 3, 4, 32}));
  EXPECT_EQ(IDsOf(Seat(0).matchPlayerBonus), IDs({30, 31}));
  // Tiles 30, 31 and 32 have left the wall, and the tile seat 0 gave away has come back to it.
  EXPECT_EQ(IDsOf(match->matchWallTiles), IDs{1});
  EXPECT_FALSE(match->IsAnyPlayerTileSwap());
}

TEST_F(MatchStep, AStepFromTheWireDrawsPaysAndPrompts) {
  // Seat 2 starts with a prompt and a suit left over from an earlier step. The new step has no
  // update for it, so both must be gone afterwards.
  Seat(2).matchPlayerActionPrompts["MELD"] = {MatchActionPrompt::Create()};
  Seat(2).matchPlayerExceededSuits = {"RED"};
  // Without a score the payouts below have nowhere to go, so the update has to create one.
  Seat(1).matchPlayerScore = nullptr;
  // With no drawer named, seat 0 draws.
  const auto step = JsonUtil::FromJson<ResponseMatchAction>(R"({
    "responseActionPlayerSeat": -1, "responseDrawtileDrawnTile": {"tileID": 9},
    "responseDrawtileBonusTiles": [{"tileID": 80}], "responseFlybackMeld": {"meldIndex": 1},
    "responseDrawtilePlayerRemainingInhand": 5, "responseDrawtilePlayerBonusFan": 2,
    "responseMatchRemainingWallTiles": 38, "responseMatchKongMultiplier": 4,
    "responseKongs": [{"kongPayouts": {"0": 100, "1": -100}}, {"kongPayouts": {"1": -100}}],
    "responseMatchPlayerUpdates": {
      "0": {"matchActionPrompts": [null, {"promptID": "a", "promptAction": "DISCARD"}, {"promptAction": "DISCARD"}],
            "hintss": {"DOT1": {"RED": 6}}, "hintSuitsRemaining": {"RED": 3}, "exceededSuits": ["EAST"],
            "timeoutDate": {"$date": "2025-06-07T08:00:00Z"}},
      "1": {"bloodBathWinPrompt": {}, "bloodBathWinningTile": {}, "bloodBathWinnings": 500,
            "bloodBathBloodIncrement": 99, "bloodBathResigned": true}}})");
  // The step has no action and an acting seat of -1, which is valid here because the draw, payouts
  // and player updates do not depend on an actor.
  match->UpdateMatch(step);

  // Tile 9 joins the four dealt tiles, and the count of 5 marks the last of them as the drawn one.
  EXPECT_EQ(match->GetExtraTilePlayerSeat(), 0);
  EXPECT_EQ(Seat(0).GetExtraTile()->tileID, 9);
  EXPECT_EQ(IDsOf(Seat(0).matchPlayerBonus), IDs{80});
  EXPECT_EQ(Seat(0).matchPlayerBonusFan, 2);
  // The flyback meld takes the place of the second meld, picked by its index 1.
  EXPECT_EQ(Seat(0).matchPlayerMelds[1], step->responseFlybackMeld);
  EXPECT_EQ(match->matchRemainingWallTiles, 38);
  EXPECT_EQ(match->matchKongMultiplier, 4);
  EXPECT_EQ(match->matchKongs, step->responseKongs);

  // A null among the prompts is none.
  EXPECT_EQ(Seat(0).matchPlayerActionPrompts.At("DISCARD").size(), 2u);
  EXPECT_EQ(step->responseMatchPlayerUpdates.At(0)->GetPromptActionID("DISCARD"), "a");
  EXPECT_EQ(Seat(0).matchPlayerHintss.At("DOT1").At("RED"), 6);
  EXPECT_EQ(Seat(0).matchPlayerHintSuitsRemaining.At("RED"), 3);
  EXPECT_EQ(Seat(0).matchPlayerExceededSuits, Names{"EAST"});
  // The wire gives 08:00 in UTC, while the match holds 16:00, eight hours ahead.
  EXPECT_EQ(Seat(0).matchPlayerTimeoutDate, DateTime(2025, 6, 7, 16));
  EXPECT_TRUE(Seat(2).matchPlayerActionPrompts.empty());
  EXPECT_TRUE(Seat(2).matchPlayerExceededSuits.empty());

  // Payouts of both kongs add up: -100 and -100 make -200. With the bloodbath winnings of 500 the
  // total is 300.
  EXPECT_EQ(Seat(1).matchPlayerScore->matchPlayerKongWinnings, -200);
  EXPECT_EQ(Seat(1).matchPlayerScore->matchPlayerTotalWinnings, 300);
  EXPECT_EQ(Seat(1).matchPlayerBloodBathBloodMeter, 99);
  EXPECT_EQ(Seat(1).matchPlayerBloodBathWinPrompts.size(), 1u);
  // The step never mentions auto mode; it follows from the rest of seat 1's update.
  EXPECT_TRUE(Seat(1).matchPlayerBloodBathAutoMode);
  EXPECT_EQ(match->GetResignedPlayerIDs(), Names{"p1"});
}

TEST_F(MatchStep, AStepThatDoesNotFitIsAnErrorAndIsNotRecorded) {
  // Seats run from 0 to 2 and seat 0 has melds 0 and 1, so a 3, or a -1 where a seat or meld is
  // required, finds nothing. Names must match exactly, which rules out "pong". A discard needs its
  // tile, and a null is no kong.
  const char* const steps[] = {
      R"({"responseActionAction": "DANCE"})",
      R"({"responseActionAction": "DISCARD"})",
      R"({"responseActionAction": "CANCEL", "responseActionPlayerSeat": 3})",
      R"({"responseActionAction": "LOWER_PRIORITY", "responseActionPlayerSeat": -1})",
      R"({"responseActionAction": "MELD", "responseActionMeld": {"meldCriteria": "pong"}})",
      R"({"responseActionAction": "MELD", "responseActionMeld": {"meldCriteria": "PONGKONG", "meldIndex": 2}})",
      R"({"responseActionAction": "MELD", "responseActionMeld": {"meldCriteria": "PONG"},
          "responsePreviousDiscarderSeat": -1})",
      R"({"responseActionPlayerSeat": -1, "responseFlybackMeld": {"meldIndex": -1}})",
      R"({"responseActionPlayerSeat": -1, "responseDrawtilePlayerSeat": 3})",
      R"({"responseActionPlayerSeat": -1, "responseFinalizeTileSwap": {"3": {}}})",
      R"({"responseActionPlayerSeat": -1, "responseKongs": [{"kongPayouts": {"3": 1}}]})",
      R"({"responseActionPlayerSeat": -1, "responseKongs": [null]})",
      R"({"responseActionPlayerSeat": -1, "responseDelayWinDiscarderSeat": 3, "responseDelayWinTile": {}})",
  };
  for (const char* json : steps) {
    // Decoding stays outside the check: these steps are well formed as JSON, and the error has to
    // come from UpdateMatch.
    const auto step = JsonUtil::FromJson<ResponseMatchAction>(json);
    EXPECT_THROW(match->UpdateMatch(step), Error) << json;
  }
  // One match takes the steps in turn, so a single recorded one would show up here.
  EXPECT_TRUE(match->matchActions.empty());
}

TEST_F(MatchStep, TheMatchSurvivesTheCompressedForm) {
  // The win fills in placements, a meld, a faded discard and a recorded step, so the round trip
  // has more to carry than a fresh deal.
  match->UpdateMatch(Claim(MeldCriteria::WIN));
  EXPECT_EQ(JsonUtil::ToJson(Match::FromData(JsonUtil::CompressJsonAsString(match))), JsonUtil::ToJson(match));
  EXPECT_FALSE(Match::FromData(std::nullopt));
}

TEST(MatchPlayerUpdate, AnEmptyPromptListIsAnUpdateButExceededSuitsAreNot) {
  using Update = ResponseMatchAction::MatchPlayerUpdate;
  // An empty list still says something, namely that there are no prompts now. A null list says
  // nothing.
  EXPECT_TRUE(JsonUtil::FromJson<Update>(R"({"matchActionPrompts": []})").HasUpdate());
  EXPECT_FALSE(JsonUtil::FromJson<Update>(R"({"matchActionPrompts": null, "exceededSuits": ["RED"]})").HasUpdate());
}

TEST(Match, SeatsWrapAndAreWalkedInTheServersOrder) {
  // The players are listed as 2, 0, 1, and that order is kept when they are walked.
  const auto match = JsonUtil::FromJson<Match>(R"({"matchPlayers": {
    "2": {"matchPlayerSeat": 2, "matchPlayerRemainingInhand": 14, "matchPlayerBloodBathResigned": true},
    "0": {"matchPlayerSeat": 0, "matchPlayerRemainingInhand": 14, "matchPlayerBloodBathBloodMeter": 1},
    "1": {"matchPlayerSeat": 1, "matchPlayerBloodBathBloodMeter": 1}}})");
  // The distance wraps around the three seats: from 2 to 0 is 0 - 2 + 3 = 1.
  EXPECT_EQ(match->GetRelativeSeat(2, 0), 1);
  EXPECT_EQ(match->GetRelativeSeat(0, 2), 2);
  EXPECT_EQ(match->GetNextPlayer(2)->matchPlayerSeat, 0);
  EXPECT_EQ(match->GetPreviousPlayer(0)->matchPlayerSeat, 2);
  // Seats 2 and 0 both hold 14 tiles, a count that includes a drawn one. Seat 2 wins because it
  // was listed first.
  EXPECT_EQ(match->GetExtraTilePlayerSeat(), 2);
  EXPECT_EQ(match->GetUnresignedCount(), 2);
  // Seat 2 has no blood left on record, but it has resigned and so does not count.
  EXPECT_FALSE(match->HasBloodBathEmptyBloodMeter());

  const Match empty;
  // With no players there is nothing to wrap around, so the plain difference 0 - 2 = -2 comes
  // back.
  EXPECT_EQ(empty.GetRelativeSeat(2, 0), -2);
  EXPECT_EQ(empty.GetExtraTilePlayerSeat(), -1);
  EXPECT_THROW(empty.GetNextPlayer(0), Error);
}

TEST(Table, FindsSeatedPlayersAndHasDefaultsOnlyWhenBuiltHere) {
  const auto table = JsonUtil::FromJson<Table>(
      R"({"tablePlayerSeats": {"a": 1, "b": 2}, "tablePlayers": {"0": {}, "1": {"playerSeat": 1}}})");
  EXPECT_EQ(table->GetTablePlayer("a")->playerSeat, 1);
  // Player "b" has a seat number but nobody sits at seat 2, and "c" has no seat at all. Both give
  // null.
  EXPECT_FALSE(table->GetTablePlayer("b"));
  EXPECT_FALSE(table->GetTablePlayer("c"));
  // Decoding leaves a member that is absent at zero; the -1 is set only by the constructor that
  // takes an argument.
  EXPECT_EQ(table->tablePreviousMatchWinnerSeat, 0);
  EXPECT_EQ(Table(nullptr).tablePreviousMatchWinnerSeat, -1);
}

}  // namespace
}  // namespace tilehaven::model
