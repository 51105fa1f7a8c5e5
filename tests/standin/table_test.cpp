#include <gtest/gtest.h>

#include <array>
#include <random>

#include "base/text.h"
#include "model/codec/json_util.h"
#include "model/config/config_lobby.h"
#include "model/config/game_config.h"
#include "model/match/request_match_action.h"
#include "model/messages/profile_messages.h"
#include "model/player/player_match_stats.h"
#include "standin/seated_guest.h"
#include "standin/table/scoring.h"
#include "support/paths.h"

namespace tilehaven::test {
namespace {

using namespace model;
using namespace model::request;
using namespace model::response;
using standin::JoinRequest;
using standin::Mode;
using standin::TilesNamed;

// East wins at once, with 1 for the hand, 10 for honours, 2 for pongs, and 3 for East, red and green.
constexpr std::string_view HONOURS = "EAST EAST EAST RED RED RED GREEN GREEN GREEN NORTH NORTH NORTH WEST WEST";

void DealAsEast(SeatedGuest& guest, std::string_view wall) {
  guest.link.server.SetNextDeal({.wall = TilesNamed(wall), .seed = 1, .wind = Wind::EAST, .seat = 0});
}

// The other hands are named too, so that no bonus kong comes with the deal.
void DealHonours(SeatedGuest& guest) {
  // The wall is dealt from its front: the first 14 names are East's winning hand, and the two rows
  // of 13 are the hands of the other two seats. A name added or dropped here would shift the tiles
  // between hands.
  DealAsEast(guest, std::string(HONOURS) +
                        " DOT1 DOT1 DOT2 DOT2 DOT4 DOT4 DOT5 DOT5 DOT7 DOT8 DOT9 SOUTH WHITE"
                        " DOT1 DOT1 DOT2 DOT2 DOT4 DOT4 DOT5 DOT5 DOT7 DOT8 DOT9 SOUTH WHITE");
}

TEST(StandinScoring, FindsTheBestArrangement) {
  const std::pair<std::string_view, int> cases[] = {
      {HONOURS, 16},
      {"DOT1 DOT1 DOT1 DOT2 DOT2 DOT2 DOT3 DOT3 DOT3 DOT9 DOT9 DOT9 DOT5 DOT5", 4},  // Pongs rather than chows.
      {"DOT1 DOT2 DOT3 DOT4 JOKER DOT6 DOT8 DOT9 JOKER DOT2 DOT3 DOT4 NORTH NORTH", 2},
      {"DOT1 DOT2 DOT3 SOUTH SOUTH SOUTH JOKER JOKER JOKER RED RED RED WEST JOKER", 3},
      {"DOT8 DOT9 EAST DOT1 DOT2 DOT3 DOT1 DOT2 DOT3 DOT4 DOT5 DOT6 RED RED", 0},  // No chow runs into the winds.
      {"DOT1 DOT1 DOT3 DOT3 DOT5 DOT5 DOT7 DOT7 DOT9 DOT9 RED RED WEST WEST", 0}};
  for (const auto& [hand, fan] : cases) {
    const auto win = standin::BestWin({}, TilesNamed(hand));
    // An empty result is written as 0 in the cases. The last two hands must give one: the first
    // would need a chow of DOT8, DOT9 and EAST, and the second has seven pairs but not four sets
    // and a pair.
    EXPECT_EQ(win ? win->fan : 0, fan) << hand;
  }
}

TEST(StandinScoring, HintsNameTheWaitsOfEachDiscard) {
  standin::MatchState state;
  // Without SOUTH the hand holds three pongs, a pair of GREEN, and DOT4 DOT5, which wait for DOT3
  // or DOT6. The wall has two DOT3 and one DOT6, so 2 and 1 are unseen. A joker would complete the
  // hand too, but none is left in the wall.
  state.seats[0].hand = TilesNamed("RED RED RED WEST WEST WEST NORTH NORTH NORTH GREEN GREEN DOT4 DOT5 SOUTH");
  state.wall = TilesNamed("DOT3 DOT3 DOT6");
  const standin::Hints hints = standin::FindHints(state, 0);
  EXPECT_EQ(JsonUtil::ToJson(hints.fanByDiscard), R"({"SOUTH":{"JOKER":2,"DOT3":2,"DOT6":2}})");
  EXPECT_EQ(JsonUtil::ToJson(hints.unseen), R"({"JOKER":0,"DOT3":2,"DOT6":1})");
}

// The hints as the full scorer, which lays every arrangement out, would give them.
OrderedMap<std::string, SuitCounts> HintsByFullScorer(const standin::Seat& seat) {
  // Tries each kind of discard once. It takes one such tile out, adds one tile of each suit in
  // turn, and notes the fan of the best win. This is slower than FindHints but shares none of its
  // shortcuts.
  OrderedMap<std::string, SuitCounts> hints;
  for (const standin::TileId discard : seat.hand) {
    const std::string& name = EnumName(standin::SuitOf(discard));
    if (standin::IsJoker(discard) || hints.Contains(name)) continue;
    for (TileSuit suit = TileSuit::JOKER; suit < TileSuit::FLOWER; suit = standin::operator+(suit, 1)) {
      standin::Tiles hand = seat.hand;
      std::erase(hand, discard);
      // Looks for the first of the four copies that the hand does not hold. A suit with all four
      // in hand cannot be drawn, so it is skipped. The discard has been removed by now, so its own
      // suit can count as a wait.
      int number = 1;
      while (number <= 4 && standin::Holds(hand, standin::TileOf(suit, number))) ++number;
      if (number > 4) continue;
      hand.push_back(standin::TileOf(suit, number));
      const auto win = standin::BestWin(seat, hand);
      // Jokers are tried first. A joker can stand for the tile that is needed, so if it does not
      // complete the hand, no other suit will. With four jokers already held, the line above skips
      // this test and the other suits are still tried.
      if (!win && suit == TileSuit::JOKER) break;
      if (win) hints[name][EnumName(suit)] = win->fan;
    }
  }
  return hints;
}

// The hints count each wait by the hand's counts alone and skip hands that jokers cannot complete; the full scorer
// must agree.
TEST(StandinScoring, HintsCountEachWaitAsTheFullScorerDoes) {
  const auto meld = [](MeldCriteria kind, std::string_view suits) {
    standin::Meld meld{.kind = kind};
    for (const standin::TileId tile : TilesNamed(suits)) meld.tiles.push_back({tile, standin::SuitOf(tile)});
    return meld;
  };
  // The hand shrinks by three tiles for each meld laid down: 14 with none, 11 with one and 8 with
  // two.
  struct Case {
    std::string_view hand;
    std::vector<standin::Meld> melds;
    std::string_view bonus;
    Wind wind;
  };
  const Case cases[] = {
      {"RED RED RED WEST WEST WEST NORTH NORTH NORTH GREEN GREEN DOT4 DOT5 SOUTH", {}, "", Wind::EAST},
      {"DOT1 DOT1 DOT1 DOT2 DOT2 DOT2 DOT3 DOT3 DOT3 DOT9 DOT9 DOT9 DOT5 SOUTH", {}, "", Wind::EAST},
      {"RED RED WEST WEST DOT1 DOT2 DOT3 JOKER DOT5 DOT5 SOUTH",
       {meld(MeldCriteria::PONG, "EAST EAST EAST")},
       "FLOWER SEASON",
       Wind::EAST},
      {"DOT2 DOT3 DOT4 DOT6 DOT7 DOT8 DOT8 JOKER",
       {meld(MeldCriteria::CHOW, "DOT1 DOT2 DOT3"), meld(MeldCriteria::PONG, "SOUTH SOUTH SOUTH")},
       "",
       Wind::SOUTH},
      {"JOKER JOKER DOT1 DOT2 DOT3 EAST EAST WEST WEST WEST RED GREEN DOT5 DOT5", {}, "", Wind::WEST},
      {"JOKER JOKER JOKER DOT1 DOT1 DOT4 DOT7 WHITE WHITE NORTH DOT2 DOT3 DOT3 DOT8", {}, "SEASON", Wind::SOUTH},
      // Dots that share no group, each family one short, and two jokers for them.
      {"JOKER JOKER DOT1 DOT2 DOT5 DOT6 DOT6 DOT9 DOT9 DOT9 RED RED RED SOUTH", {}, "", Wind::EAST},
  };
  for (const Case& test : cases) {
    standin::MatchState state;
    standin::Seat& seat = state.seats[0];
    seat.hand = TilesNamed(test.hand);
    seat.melds = test.melds;
    seat.bonus = TilesNamed(test.bonus);
    seat.wind = test.wind;
    const auto expected = HintsByFullScorer(seat);
    // Two empty results would agree without testing anything, so each case must have at least one
    // hint.
    EXPECT_FALSE(expected.empty()) << test.hand;
    EXPECT_EQ(JsonUtil::ToJson(standin::FindHints(state, 0).fanByDiscard), JsonUtil::ToJson(expected)) << test.hand;
  }
}

// Wins of four sets and a pair of any kinds, some tiles turned to jokers, with one tile then swapped for another.
TEST(StandinScoring, HintsAgreeWithTheFullScorerOnDrawnHands) {
  std::mt19937 draw(7);
  // The engine's output for a given seed is fixed by the standard, while the library's
  // distributions may differ between platforms. Taking the remainder keeps the drawn hands the
  // same everywhere.
  const auto below = [&](int bound) { return static_cast<int>(draw() % static_cast<unsigned>(bound)); };
  int hinted = 0;
  for (int round = 0; round < 150; ++round) {
    std::array<int, standin::HAND_SUITS> used{};
    // The count in used also numbers the copies, so the third tile taken of a suit is its copy 3
    // and no tile is dealt twice. Callers must check that fewer than four are taken.
    const auto take = [&](int suit) { return standin::TileOf(static_cast<TileSuit>(suit), ++used.at(suit)); };
    standin::Tiles hand;
    for (int group = 0; group < 5;) {
      const int suit = 1 + below(standin::HAND_SUITS - 1);
      // The first group is the pair, so it cannot be a chow. A chow begins at suit 7 at the
      // latest, which keeps its last tile at suit 9, within the dots.
      const bool chow = group > 0 && suit <= 7 && below(2) == 0;
      const int size = group == 0 ? 2 : 3;
      const bool room = chow ? used[suit] < 4 && used[suit + 1] < 4 && used[suit + 2] < 4 : used[suit] + size <= 4;
      // Without enough copies left, a new suit is drawn and group does not advance, so the hand
      // still ends with 2 + 4 * 3 = 14 tiles.
      if (!room) continue;
      for (int place = 0; place < size; ++place) hand.push_back(take(chow ? suit + place : suit));
      ++group;
    }
    for (standin::TileId& tile : hand) {
      // Each tile turns into a joker with a chance of one in six, until four jokers are used. The
      // replaced copy stays counted in used, so it is not dealt again.
      if (used[0] < 4 && below(6) == 0) tile = take(0);
    }
    for (int suit = below(standin::HAND_SUITS);; suit = below(standin::HAND_SUITS)) {
      if (used[suit] == 4) continue;
      // Spoils the finished win by one tile. When that tile is discarded and the lost one drawn,
      // the win is back, which is how such a hand comes to have hints.
      hand.at(below(static_cast<int>(hand.size()))) = take(suit);
      break;
    }
    standin::MatchState state;
    state.seats[0].hand = hand;
    state.seats[0].wind = static_cast<Wind>(below(3));
    const auto expected = HintsByFullScorer(state.seats[0]);
    hinted += !expected.empty();
    EXPECT_EQ(JsonUtil::ToJson(standin::FindHints(state, 0).fanByDiscard), JsonUtil::ToJson(expected))
        << JsonUtil::ToJson(hand);
  }
  // More than 100 of the 150 hands must have hints, or agreement between empty results could hide
  // a fault in the quick count.
  EXPECT_GT(hinted, 100);
}

TEST(StandinTable, AWinPaysTaxBoostRatingAndStats) {
  SeatedGuest guest;
  DealHonours(guest);
  guest.Start(RequestJoinTable(LobbyType::NORMAL, 1, 50, 0));
  guest.Choose("SELFWIN");
  guest.CatchUp();

  const MatchPlayerScore& score = *guest.end->responseMatch->matchPlayers.At(0)->matchPlayerScore;
  // The hand's 16 fan bring 2 * 10 * 16 * 2 = 640 chips. A twentieth of that, 32, goes in tax, and
  // the boost of 50 percent is taken from the remaining 608, which gives 304. So 10'000 + 608 +
  // 304 makes the 10'912 chips below.
  EXPECT_EQ(score.matchPlayerFanWinnings, 2 * 10 * 16 * 2);
  EXPECT_EQ(score.matchPlayerTaxedWinnings, 32);
  EXPECT_EQ(score.matchPlayerChipBoostWinnings, 304);
  EXPECT_EQ(score.matchPlayerStarsObtained, (std::vector<std::string>{"WIN_CHIPS", "WIN_FAN", "USE_CHIP_BOOST"}));
  const Player& player = *guest.end->responsePlayer;
  EXPECT_EQ(player.playerChips, 10'912);
  EXPECT_EQ(player.playerGems, 195);
  EXPECT_EQ(player.playerStamina, 29);
  EXPECT_EQ(player.playerRating, 20);
  EXPECT_EQ(player.playerNormalMatchStats->matchesWon, 1);
}

TEST(StandinTable, BadAnswersAreRefusedAndChangeNothing) {
  SeatedGuest guest;
  DealHonours(guest);
  guest.Start(JoinRequest(Mode::Swap));
  const auto attempt = [&](const std::function<void()>& send) {
    // The server's full view is compared before and after each attempt, so a refused answer that
    // still moved a tile or used up a prompt would show. CatchUp must return no steps, but it does
    // put the refusal on the list that is checked at the end.
    const std::string before = JsonUtil::ToJson(guest.link.server.FullView());
    send();
    EXPECT_TRUE(guest.CatchUp().empty());
    EXPECT_EQ(JsonUtil::ToJson(guest.link.server.FullView()), before);
  };
  const TileList hand = guest.Own().matchPlayerInhand;
  const auto notHeld = standin::Record(TilesNamed("DOT1").at(0));
  attempt([&] { guest.Emit(RequestMatchAction(guest.match->_id, "no such prompt", nullptr)); });
  attempt([&] { guest.Emit(RequestMatchAction("no such match", guest.Prompts().at(0)->promptID, nullptr)); });
  attempt([&] { guest.Choose("TILESWAP", nullptr, {hand[0], hand[1]}); });
  attempt([&] { guest.Choose("TILESWAP", nullptr, {notHeld}); });
  // Both of these are accepted: a swap may give no tiles, and CANCEL turns down the win that the
  // honours hand offers. Only then is the guest asked to discard, which the last two attempts
  // need.
  for (const char* answer : {"TILESWAP", "CANCEL"}) {
    guest.Choose(answer);
    guest.WaitForPrompt();
  }
  attempt([&] { guest.Choose("DISCARD", notHeld); });
  attempt([&] { guest.Choose("DISCARD", nullptr); });
  EXPECT_EQ(guest.refusals, (std::vector<std::string>{"ERR_INVALID_PROMPT", "ERR_MATCH_NOT_FOUND", "ERR_TOO_MANY_TILES",
                                                      "ERR_INVALID_TILE", "ERR_INVALID_TILE", "ERR_INVALID_TILE"}));
}

TEST(StandinTable, JoiningIsRefusedWithoutCharge) {
  SeatedGuest guest;
  // A boost of 50 costs 5 gems, so 9 would pay for it alone. Together with three swaps the price
  // is too high, and the join must fail without taking the 5.
  guest.Player().playerGems = 9;
  const std::pair<RequestJoinTable, std::string> cases[] = {
      {{LobbyType::NORMAL, 9, 0, 0}, "ERR_LOBBY_NOT_FOUND"},
      {{LobbyType::NORMAL, 2, 0, 0}, "ERR_NOT_ENOUGH_RANK"},
      {{LobbyType::NORMAL, 1, 33, 0}, "ERR_INVALID_CHIP_BOOST"},
      {{LobbyType::NORMAL, 1, 0, -1}, "ERR_INVALID_TILESWAP"},
      {{LobbyType::NORMAL, 1, 50, 3}, "ERR_NOT_ENOUGH_GEMS"},
      {{LobbyType::NORMAL, 1, 0, 0, true}, "ERR_PROMOTIONAL_EXAM_NOT_ONGOING"}};
  for (const auto& [request, status] : cases) EXPECT_EQ(guest.Start(request), status);
  EXPECT_EQ(guest.Player().playerGems, 9);
  EXPECT_EQ(guest.Player().playerStamina, 30);
  // Emptied only after the checks above, which show that the refused joins took neither gems nor
  // stamina.
  guest.Player().playerStamina = 0;
  EXPECT_EQ(guest.Start(JoinRequest(Mode::Normal)), "ERR_NOT_ENOUGH_STAMINA");
}

TEST(StandinTable, ALoginBringsTheRunningMatchBackAndAStateRequestTheEndedOne) {
  SeatedGuest guest;
  DealHonours(guest);
  guest.Start(JoinRequest(Mode::Normal));
  guest.link.Cut();
  guest.Wait(30);  // Long enough for the offer of a win to run out.
  const auto login = guest.LogInOverSocket();
  EXPECT_EQ(Table::FromData(login->responseReconnectTableData)->_id, guest.table->_id);
  // The guest's own record stopped when the link was cut. The one from the login replaces it, so
  // that the steps still to come are applied to the current state.
  guest.match = Match::FromData(login->responseReconnectMatchData);
  // Steps are there although the guest sent no answer: the match went on by timeouts during the
  // cut.
  EXPECT_FALSE(guest.match->matchActions.empty());
  EXPECT_EQ(guest.Start(JoinRequest(Mode::Normal)), "ERR_PLAYER_ALREADY_IN_TABLE");
  EXPECT_EQ(guest.StatusOf(RequestLeaveTable(guest.table->_id)), "ERR_MATCH_IS_RUNNING");
  guest.WaitForEnd();
  EXPECT_EQ(guest.match->matchActions.size(), guest.end->responseMatch->matchActions.size());

  // After the end, a login over the socket no longer brings the table back. A plain LogIn still
  // does until the guest leaves, which the last three checks show.
  EXPECT_FALSE(guest.LogInOverSocket()->responseReconnectTableData);
  guest.Emit(RequestMatchState(guest.match->_id));
  EXPECT_EQ(JsonUtil::ToJson(guest.Take().As<ResponseMatchState>()->responseMatch),
            JsonUtil::ToJson(guest.end->responseMatch));
  EXPECT_TRUE(guest.LogIn()->responseReconnectTableData);
  EXPECT_EQ(guest.StatusOf(RequestLeaveTable(guest.table->_id)), "SUCCESS");
  EXPECT_FALSE(guest.LogIn()->responseReconnectTableData);
}

TEST(StandinTable, PlayingAgainStaysAtTheTableUntilItEnds) {
  SeatedGuest guest;
  guest.Start(JoinRequest(Mode::Normal));
  const std::string tableID = guest.table->_id;
  // A table lasts for four matches. Being ready after the first three starts the next one, while
  // after the fourth the table has ended and the request is refused. A new join then leads to
  // another table.
  for (int played = 1; played <= 4; ++played) {
    guest.WaitForEnd();
    // Each match numbers its steps from 1 again, even at the same table.
    EXPECT_EQ(guest.match->matchActions.at(0)->responseSequence, 1);
    EXPECT_EQ(guest.end->responseTable->tableEnded, played == 4);
    EXPECT_EQ(guest.Start(RequestSetTablePlayerReady(tableID, 0, 0)),
              played == 4 ? "ERR_TABLE_MATCH_LIMIT_REACHED" : "SUCCESS");
  }
  EXPECT_EQ(guest.Start(JoinRequest(Mode::Normal)), "SUCCESS");
  EXPECT_NE(guest.table->_id, tableID);
}

TEST(StandinTable, RevealAndReplayShowAllHandsButOnlyAfterTheEnd) {
  SeatedGuest guest;
  guest.Start(JoinRequest(Mode::Swap));
  const std::string id = guest.match->_id;
  EXPECT_EQ(guest.StatusOf(RequestMatchRevealTiles(id)), "ERR_MATCH_NOT_ENDED");
  EXPECT_EQ(guest.StatusOf(RequestMatchReplay(id)), "ERR_MATCH_NOT_ENDED");
  guest.WaitForEnd();

  const auto revealed = guest.Ask(RequestMatchRevealTiles(id)).As<ResponseMatchRevealTiles>()->responseMatch;
  EXPECT_TRUE(revealed->matchPlayers.At(guest.Own().matchPlayerSeat)->matchPlayerRevealTiles);
  const auto replay = guest.Ask(RequestMatchReplay(id)).As<ResponseMatchReplay>();
  // Playing the recorded steps onto the opening position must lead to the same hands as the
  // revealed match shows. The steps are not copied as in CatchUp, because nothing reads them
  // afterwards.
  for (const auto& step : replay->responseMatchActions) replay->responseMatch->UpdateMatch(step);
  for (const auto& [seat, player] : revealed->matchPlayers) {
    // A hidden hand would be shorter than the count of remaining tiles, so equal numbers show that
    // every seat's hand is laid open.
    EXPECT_EQ(std::ssize(player->matchPlayerInhand), player->matchPlayerRemainingInhand);
    EXPECT_EQ(DescribeTiles(replay->responseMatch->matchPlayers.At(seat)->matchPlayerInhand),
              DescribeTiles(player->matchPlayerInhand));
  }
  EXPECT_EQ(JsonUtil::ToJson(replay->responseWinPrompt), JsonUtil::ToJson(revealed->matchWinPrompt));
}

TEST(StandinTable, ExamMatchesCountTheirFanAndARetryReplacesTheLast) {
  SeatedGuest guest;
  guest.Player().playerRank = 103;
  guest.Player().playerRating = 100;
  guest.Ask(*request::Create<RequestStartPromotionalExam>());
  guest.Start(JoinRequest(Mode::Normal));
  guest.WaitForEnd();
  // This match is not won, so the exam counts it with 0 fan.
  EXPECT_EQ(guest.Player().playerPromotionalExamFansWon, std::vector{0});

  DealHonours(guest);
  guest.Start(RequestJoinTable(LobbyType::NORMAL, 1, 0, 0, true));
  guest.Choose("SELFWIN");
  guest.CatchUp();
  // The last argument of the join asks for a retry. Its 16 fan take the place of the 0, so the
  // list has one entry, not two.
  EXPECT_EQ(guest.Player().playerPromotionalExamFansWon, std::vector{16});
  EXPECT_EQ(guest.Player().playerGems, 195);
  // The rating stays as it was set, although an ordinary win raises it.
  EXPECT_EQ(guest.Player().playerRating, 100);
  EXPECT_TRUE(guest.end->responsePlayer->playerCanPassPromotionalExam);
}

TEST(StandinTable, ARevivalCostsGemsAndWhoeverResignsMayLeave) {
  for (const bool revives : {true, false}) {
    SeatedGuest guest;
    // The config must be changed before Start. With a blood meter of only 5, the first loss is
    // enough to bring the guest to the question of a revival.
    guest.link.server.Setup()
        .config->configLobby->GetLobbyByID("TOURNAMENT_BLOODBATH_1")
        ->lobbyBloodBathStartingBloodMeter = 5;
    // The guest sits as South here, so the honours hand at the front of the wall goes to another
    // seat, which wins at once.
    guest.link.server.SetNextDeal({.wall = TilesNamed(HONOURS), .wind = Wind::SOUTH});
    guest.Start(JoinRequest(Mode::Bloodbath));
    guest.WaitForPrompt();
    // Counted from the step that asks, as the client counts it when the date is gone, not from the end of its show.
    const int64_t countdown = guest.table->tableLobby->lobbyBloodBathReviveCountdownTime;
    EXPECT_EQ(guest.Own().matchPlayerTimeoutDate,
              guest.match->matchActions.back()->responseServerTime.AddMilliseconds(static_cast<double>(countdown)));
    // A revival costs 5 gems. With exactly 5 it succeeds and leaves 0. With 4 it is refused, and
    // the guest can still answer the same question with RESIGN.
    guest.Player().playerGems = revives ? 5 : 4;
    guest.Choose("REVIVE");
    if (revives) {
      EXPECT_FALSE(guest.CatchUp().at(0)->requestID.empty());
      EXPECT_EQ(guest.Own().matchPlayerBloodBathBloodMeter, 15);
      EXPECT_EQ(guest.Player().playerGems, 0);
      continue;
    }
    guest.Choose("RESIGN");
    guest.CatchUp();
    EXPECT_EQ(guest.refusals, std::vector<std::string>{"ERR_NOT_ENOUGH_GEMS"});
    // A guest who has resigned may leave, where one still playing is told ERR_MATCH_IS_RUNNING.
    EXPECT_EQ(guest.StatusOf(RequestLeaveTable(guest.table->_id)), "SUCCESS");
    EXPECT_TRUE(guest.link.server.View()->matchEndDate);
    EXPECT_LT(guest.Player().playerChips, 10'000);
  }
}

TEST(StandinTable, OneSeedGivesOneMatch) {
  const auto play = [](uint64_t seed) {
    SeatedGuest guest(seed);
    guest.Start(JoinRequest(Mode::Bloodbath));
    guest.WaitForEnd();
    // The whole closing message is compared as text, with the match, the table and the player in
    // it.
    return JsonUtil::ToJson(guest.end);
  };
  // Compared inside EXPECT_TRUE, because EXPECT_EQ would print both matches in full when it fails.
  EXPECT_TRUE(play(5) == play(5));
  EXPECT_FALSE(play(5) == play(6));
}

// One row of the client's tile table. The fields are spelled like the keys in the JSON file, and
// so differ in style from other names here.
struct TileRow {
  DECLARE_STRUCT(TileRow);
  int32_t TileID{};
  std::string TileSuit;
  int32_t TileNum{};
  std::string SpriteName;
};
DEFINE_CLASS(TileRow, "TileRow", FIELD(TileID), FIELD(TileSuit), FIELD(TileNum), FIELD(SpriteName));

TEST(StandinTiles, TheClientsTileTableAgreesWithTheServers) {
  const auto content = SourceDir() / "content";
  const auto rows =
      JsonUtil::FromJsonFile<OrderedMap<std::string, std::vector<TileRow>>>(content / "table/tile_table.json")
          .At("TileLookup");
  // The 84 tiles and a row 0 that stands for no tile. Its suit must not parse as a real one, and
  // it is left out of the comparison below.
  ASSERT_EQ(rows.size(), 85u);
  EXPECT_FALSE(TryParseEnum<TileSuit>(rows[0].TileSuit));
  for (int id = 0; id <= standin::TILE_COUNT; ++id) {
    const TileRow& row = rows[id];
    EXPECT_EQ(row.TileID, id);
    EXPECT_TRUE(std::filesystem::exists(content / "art/tiles" / (row.SpriteName + ".svg"))) << row.SpriteName;
    if (id == 0) continue;
    const auto tile = standin::Record(id);
    EXPECT_EQ(row.TileSuit, tile->tileSuit);
    EXPECT_EQ(row.TileNum, tile->tileNum);
    // Up to ID 68 the copies of a suit share one picture, named after the suit. Above that each
    // tile has a picture of its own, named after the tile.
    EXPECT_EQ(row.SpriteName, ToLower(id > 68 ? tile->ToString() : row.TileSuit));
  }
}

}  // namespace
}  // namespace tilehaven::test
