/*
 * Checks how CollectBloodBathWins turns one step into a list of wins, each with its winner and the
 * seats that pay. The match holds the totals after the whole step, while the step holds what
 * changed, so an earlier win has to be worked out by taking the later one back. The expected
 * fields are seat, winnings, blood meter and blood change.
 */
#include "match/steps/bloodbath_wins.h"

#include <gmock/gmock.h>

#include "model/match/match.h"

namespace tilehaven::match {
namespace {

using model::response::ResponseMatchAction;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::Pair;

class BloodBathWinsTest : public testing::Test {
 public:
  // As they stand after the step.
  BloodBathWinsTest() {
    // Winnings include the chip boost: seat 0 is later expected with 900 - 100 = 800.
    Seat(0, 900, 100, 30);
    Seat(1, -1'300, 50, 7);
    Seat(2, 500, 0, 25);
  }

  void Seat(int seat, int64_t winnings, int64_t boost, int blood) {
    const auto player = match.matchPlayers[seat] = MakeShared<model::MatchPlayer>();
    player->matchPlayerScore = MakeShared<model::MatchPlayerScore>();
    player->matchPlayerScore->matchPlayerTotalWinnings = winnings;
    player->matchPlayerScore->matchPlayerChipBoostWinnings = boost;
    player->matchPlayerBloodBathBloodMeter = blood;
  }

  // Replaces any earlier update of the seat, so calling this after Win for the same seat would
  // drop its prompt.
  ResponseMatchAction::MatchPlayerUpdate& Update(int seat, int64_t winnings, int blood) {
    const auto update = step.responseMatchPlayerUpdates[seat] = MakeShared<ResponseMatchAction::MatchPlayerUpdate>();
    update->bloodBathWinnings = winnings;
    update->bloodBathBloodIncrement = blood;
    return *update;
  }

  model::MatchActionPrompt& Win(int seat, int64_t winnings, int blood) {
    const auto prompt = Update(seat, winnings, blood).bloodBathWinPrompt = MakeShared<model::MatchActionPrompt>();
    prompt->promptBloodIncrement = blood;
    // No kong was robbed, unless a test sets a seat afterwards.
    prompt->promptRobbedKongSeat = -1;
    return *prompt;
  }

  model::Match match;
  ResponseMatchAction step;
};

TEST_F(BloodBathWinsTest, TheFirstOfTwoWinsOnOneDiscardShowsTheSecondAsUnpaid) {
  Win(2, 500, 5).promptDiscarderSeat = 1;
  Update(1, -1'300, -13);
  Win(0, 800, 8).promptDiscarderSeat = 1;

  const auto wins = CollectBloodBathWins(step, match);
  ASSERT_EQ(wins.size(), 2);
  EXPECT_THAT(wins[0].winnerPlayer, FieldsAre(2, 500, 25, 5));
  // The later win is undone for the payer: winnings of -1300 + 800 = -500 and a meter of 7 + 8 =
  // 15. The second entry shows the final -1300 and 7.
  EXPECT_THAT(wins[0].sourcePlayers, ElementsAre(Pair(1, FieldsAre(1, -500, 15, 0))));
  EXPECT_THAT(wins[1].winnerPlayer, FieldsAre(0, 800, 30, 8));
  EXPECT_THAT(wins[1].sourcePlayers, ElementsAre(Pair(1, FieldsAre(1, -1'300, 7, 0))));
}

// A record without a score has won nothing, as everywhere else.
TEST_F(BloodBathWinsTest, APayerWithoutAScoreHasWonNothing) {
  match.matchPlayers[1]->matchPlayerScore = nullptr;
  Win(2, 500, 5).promptDiscarderSeat = 1;
  Update(1, -500, -5);
  const auto wins = CollectBloodBathWins(step, match);
  ASSERT_EQ(wins.size(), 1);
  EXPECT_THAT(wins[0].sourcePlayers, ElementsAre(Pair(1, FieldsAre(1, 0, 7, 0))));
}

TEST_F(BloodBathWinsTest, BothOtherSeatsPayASelfDrawnWin) {
  step.responseActionMeld = MakeShared<model::MatchMeld>(0, model::MeldCriteria::SELFWIN, model::TileList{});
  Update(1, -400, -4);
  Update(2, -400, -3);
  // Updates without a win prompt make no win, even beside a SELFWIN meld.
  EXPECT_TRUE(CollectBloodBathWins(step, match).empty());

  Win(0, 800, 7);
  const auto wins = CollectBloodBathWins(step, match);
  ASSERT_EQ(wins.size(), 1);
  EXPECT_THAT(wins[0].winnerPlayer, FieldsAre(0, 800, 30, 7));
  // Self-drawn payers show their own blood change, where the payer of a discard shows 0. Seat 1
  // has -1300 - 50 = -1350 without its boost.
  EXPECT_THAT(wins[0].sourcePlayers,
              ElementsAre(Pair(1, FieldsAre(1, -1'350, 7, -4)), Pair(2, FieldsAre(2, 500, 25, -3))));
}

TEST_F(BloodBathWinsTest, TheOwnerOfARobbedKongPays) {
  step.responseRobbedKongMeld = MakeShared<model::MatchMeld>(3, model::MeldCriteria::PONG, model::TileList{});
  model::MatchActionPrompt& prompt = Win(0, 800, 8);
  prompt.promptDiscarderSeat = 1;
  // Set along with a discarder on purpose: seat 2, the kong's owner, has to pay and seat 1 must
  // not appear.
  prompt.promptRobbedKongSeat = 2;

  const auto wins = CollectBloodBathWins(step, match);
  EXPECT_EQ(wins.at(0).robKongMeldIndex, 3);
  EXPECT_THAT(wins.at(0).sourcePlayers.Keys(), ElementsAre(2));
}

}  // namespace
}  // namespace tilehaven::match
