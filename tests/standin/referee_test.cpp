// The rarer turns of a match, on chosen walls. Seat 0 is East and the person.
#include "standin/table/referee.h"

#include <gtest/gtest.h>

#include "base/format.h"
#include "base/text.h"
#include "model/config/config_lobby.h"
#include "model/config/game_config.h"
#include "model/config/lobby.h"
#include "model/match/match.h"
#include "model/match/match_player.h"
#include "standin/refusal.h"
#include "standin/setup.h"

namespace tilehaven::standin {
namespace {

// Drives a Referee by hand through walls whose tiles are chosen one by one. Deal starts the match,
// Take and Throw answer for whichever seat is asked, bots' seats included, and last keeps the
// final step told.
class StandinReferee : public testing::Test {
 protected:
  // A wall is read in order: 14 tiles for East, 13 for South, 13 for West, and the rest are the
  // draws.
  void Deal(std::string_view wall, int minimumFan = 1) {
    lobby->lobbyMinFanToGame = minimumFan;
    const auto heading = MakeShared<model::Match>();
    for (int seat = 0; seat < SEATS; ++seat) {
      heading->matchPlayers[seat] = model::MatchPlayer::Create();
      heading->matchPlayers[seat]->matchPlayerWind = EnumName(static_cast<model::Wind>(seat));
    }
    referee.emplace(heading, lobby, std::vector{0}, TilesNamed(wall), NOW);
  }

  // Takes the first offer with that action or meld kind, and returns the steps as "action/drawer".
  std::string Take(int seat, std::string_view name, Tiles tiles = {}) {
    const auto& offers = At(seat).question.value().offers;
    const auto offer = std::ranges::find_if(offers, [&](const Offer& any) {
      return any.prompt->promptAction == name || any.prompt->promptMeldCriteria == name;
    });
    std::vector<std::string> told;
    for (const auto& step : referee->Answer(seat, {static_cast<size_t>(offer - offers.begin()), tiles}, NOW)) {
      last = step;
      told.push_back(step->responseActionMeld ? step->responseActionMeld->meldCriteria : step->responseActionAction);
      // "CANCEL/1" means that a cancel led to seat 1 drawing; without a drawer it is plain
      // "CANCEL".
      if (step->responseDrawtilePlayerSeat != NOBODY) told.back() += Format("/{0}", step->responseDrawtilePlayerSeat);
    }
    return Join(told, " ");
  }
  std::string Throw(int seat, Suit suit) { return Take(seat, "DISCARD", {OfSuit(At(seat).hand, suit).at(0)}); }
  const Seat& At(int seat) const { return referee->State().seats.at(seat); }

  // South pongs East's DOT5 and later draws the fourth, for which West waits.
  void GrowAPong() {
    Deal(
        "DOT5 DOT1 DOT1 DOT2 DOT2 DOT8 DOT8 DOT9 DOT9 EAST EAST WHITE WHITE WHITE"
        " DOT5 DOT5 DOT1 DOT1 DOT2 DOT2 DOT8 DOT8 DOT9 DOT9 EAST EAST SOUTH"
        " RED RED RED GREEN GREEN GREEN NORTH NORTH NORTH DOT3 DOT3 DOT4 DOT6"
        " SOUTH SOUTH DOT5 WEST WEST");
    Throw(0, Suit::DOT5);
    // West could win on the same DOT5, which fits between DOT4 and DOT6, so the pong waits until
    // West lets it go; then one answer tells both steps.
    EXPECT_EQ(Take(1, "PONG"), "LOWER_PRIORITY");
    EXPECT_EQ(last->responseSequence, 0);
    EXPECT_EQ(Take(2, "CANCEL"), "CANCEL PONG");
    // South throws from the hand, then West and East each throw the SOUTH just drawn, which leaves
    // DOT5 as South's next tile.
    for (const int seat : {1, 2, 0}) Throw(seat, Suit::SOUTH);
    EXPECT_EQ(Take(1, "PONGKONG"), "PONGKONG");
  }

  const DateTime NOW{2025, 1, 1};
  Shared<model::Lobby> lobby = Setup::Load().config->configLobby->GetLobby(model::LobbyType::NORMAL, 1);
  std::optional<Referee> referee;
  Shared<Step> last;
};

TEST_F(StandinReferee, ARobbedKongIsAPongAgainAndPaysDouble) {
  GrowAPong();
  EXPECT_EQ(Take(2, "ROBKONGWIN"), "ROBKONGWIN");
  // The fourth DOT5 is the tile West wins with, so three are left in the meld.
  EXPECT_EQ(last->responseRobbedKongMeld->meldTiles.size(), 3u);
  EXPECT_EQ(At(1).score.matchPlayerPlacement, "ROBBEDKONGLOSER");
  EXPECT_EQ(At(1).score.matchPlayerTotalWinnings, -2 * 10 * 4);
  EXPECT_EQ(At(0).score.matchPlayerTotalWinnings, 0);
}

TEST_F(StandinReferee, AKongThatIsLetGoPaysAndDrawsItsReplacement) {
  GrowAPong();
  EXPECT_EQ(Take(2, "CANCEL"), "CANCEL/1");
  // The two others pay 40 each and South receives the 80.
  EXPECT_EQ(last->responseKongs.at(0)->kongPayouts, (OrderedMap<int32_t, int64_t>{{2, -40}, {1, 80}, {0, -40}}));
  EXPECT_EQ(last->responseMatchKongMultiplier, 2);
}

TEST_F(StandinReferee, AJokerFliesBackAndTheEmptyWallEndsInADraw) {
  Deal(
      "DOT5 DOT1 DOT1 DOT2 DOT2 DOT8 DOT8 DOT9 DOT9 EAST EAST WHITE WHITE WHITE"
      " DOT5 JOKER DOT1 DOT1 DOT2 DOT2 DOT8 DOT8 DOT9 DOT9 EAST EAST SOUTH"
      " RED RED RED GREEN GREEN GREEN NORTH NORTH NORTH DOT3 DOT3 DOT7 WEST"
      " SOUTH SOUTH HEAD DOT5 FLOWER");
  Throw(0, Suit::DOT5);
  Take(1, "PONG");
  for (const int seat : {1, 2}) Throw(seat, Suit::SOUTH);
  // No drawer is told yet, because South is first asked about the joker in the pong.
  EXPECT_EQ(Throw(0, Suit::SOUTH), "DISCARD");
  EXPECT_EQ(Take(1, "FLYBACK"), "FLYBACK/1");
  // The drawn DOT5[3] has taken the joker's place, after HEAD was set aside as a bonus; the joker
  // then counts as the tile drawn.
  EXPECT_EQ(DescribeTiles(last->responseFlybackMeld->meldTiles), "DOT5[2] DOT5[1] DOT5[3] ");
  EXPECT_EQ(DescribeTiles(last->responseDrawtileBonusTiles), "HEAD[1] ");
  EXPECT_TRUE(last->responseDrawtileDrawnTile->IsJoker());

  EXPECT_EQ(Throw(1, Suit::JOKER), "DISCARD/2");
  EXPECT_EQ(At(1).BonusFan(), 2);
  // FLOWER was the last tile of the wall, so West is left without a drawn tile and nobody wins.
  EXPECT_FALSE(last->responseDrawtileDrawnTile);
  EXPECT_TRUE(referee->State().endDate && !referee->State().win);
}

TEST_F(StandinReferee, AHandBelowTheMinimumFanIsToldSoAndCannotWin) {
  Deal(
      "DOT1 DOT2 DOT3 DOT4 DOT5 DOT6 DOT7 DOT8 DOT9 WEST WEST WEST NORTH NORTH"
      " DOT1 DOT1 DOT2 DOT2 DOT4 DOT4 DOT5 DOT5 DOT7 DOT8 DOT9 SOUTH WHITE"
      " RED RED RED GREEN GREEN GREEN EAST EAST EAST DOT3 DOT3 DOT7 WEST",
      5);
  // The hand is complete, DOT1 to DOT9 with three WEST and a pair of NORTH, but falls short of 5
  // fan; the offer only tells so and cannot be taken as a win.
  EXPECT_THROW(Take(0, "SELFINSUFFICIENTFAN"), Refusal);
  EXPECT_EQ(Take(0, "CANCEL"), "CANCEL");
}

}  // namespace
}  // namespace tilehaven::standin
