/*
 * Turns the raw result of a match into final scores, then writes them to a player's record. Settle
 * rewrites the scores in the match state in place, so it has to run once per match and before
 * Credit, which reads the settled figures. Both steps look at the same flag on the seat's record
 * to decide whether rating counts.
 */
#include "standin/table/settlement.h"

#include <algorithm>

#include "base/format.h"
#include "model/config/lobby.h"
#include "model/match/match.h"
#include "model/match/match_player.h"
#include "model/player/player.h"
#include "model/player/player_match_stats.h"
#include "standin/lobby/career.h"

namespace tilehaven::standin {
namespace {

using namespace model;

// The fan of a seat's best win; 0 without one.
int BestFan(const Shared<MatchActionPrompt>& matchWin, PromptList wins, int seat) {
  // A win that is in the list already does no harm, since only the maximum counts.
  if (matchWin && matchWin->promptPlayerSeat == seat) wins.push_back(matchWin);
  int fan = 0;
  for (const auto& win : wins) fan = std::max(fan, win->promptTotalFan);
  return fan;
}

int64_t RatingGain(const Lobby& lobby, Placement placement) {
  switch (placement) {
    case Placement::NONE:
      return 0;
    case Placement::LOSER:
      return lobby.lobbyLoserRatingGain;
    case Placement::NONDISCARDER:
      return lobby.lobbyNonDiscarderRatingGain;
    case Placement::DISCARDLOSER:
    case Placement::ROBBEDKONGLOSER:
      return lobby.lobbyDiscardLoserRatingGain;
    // Every placement not named above gets the winner's gain, so a new kind of loser needs its own
    // case.
    default:
      return lobby.lobbyWinnerRatingGain;
  }
}

void AwardStars(MatchPlayerScore& score, const Lobby& lobby, int fan, int multiplier, int chipBoost) {
  const std::pair<StarCriteria, int64_t> reached[] = {{StarCriteria::WIN_CHIPS, score.matchPlayerTotalWinnings},
                                                      {StarCriteria::WIN_FAN, fan},
                                                      {StarCriteria::WIN_KONG_MULTIPLIER, multiplier},
                                                      {StarCriteria::USE_CHIP_BOOST, chipBoost}};
  for (const auto& [star, value] : reached) {
    // A star that the lobby does not list is skipped.
    const int64_t* needed = lobby.lobbyStarCriteria.Find(EnumName(star));
    if (needed && value >= *needed) score.matchPlayerStarsObtained.push_back(EnumName(star));
  }
  // A lobby that lists a star other than the four above never gives the reward, as the sizes then
  // stay unequal.
  score.matchPlayerAllStarsObtained = score.matchPlayerStarsObtained.size() == lobby.lobbyStarCriteria.size();
  if (score.matchPlayerAllStarsObtained) score.matchPlayerStarRewards = lobby.lobbyStarReward;
}

void Count(PlayerMatchStats& stats, const Match& match, int fan, int64_t chips) {
  const bool won = fan > 0;
  // Without a win of their own, a player loses if the match has a winning prompt and draws if not;
  // both end the streak.
  const bool lost = !won && match.matchWinPrompt;
  ++stats.matchesPlayed;
  ++(won ? stats.matchesWon : lost ? stats.matchesLost : stats.matchesDrawn);
  stats.currentWinStreak = won ? stats.currentWinStreak + 1 : 0;
  stats.highestWinStreak = std::max(stats.highestWinStreak, stats.currentWinStreak);
  stats.biggestWin = std::max(stats.biggestWin, chips);
  stats.highestFanWin = std::max(stats.highestFanWin, fan);
}

}  // namespace

void Settle(MatchState& state, const Match& heading, const Lobby& lobby) {
  for (const auto& [index, record] : heading.matchPlayers) {
    Seat& seat = state.seats.at(index);
    MatchPlayerScore& score = seat.score;
    if (const int64_t gross = score.matchPlayerTotalWinnings; gross > 0) {
      // With 1000 gross, a rate of 0.05 and a boost of 50, the tax is 50, the net 950, the boost
      // 475 and the total 1425. The total replaces the gross, so a second call would tax it again.
      const double rate = lobby.lobbyTax + (seat.resigned ? lobby.lobbyBloodBathResignedTax : 0);
      score.matchPlayerTaxedWinnings = TruncateToInt64(static_cast<double>(gross) * rate);
      const int64_t net = gross - score.matchPlayerTaxedWinnings;
      score.matchPlayerChipBoostWinnings = net * record->matchPlayerChipBoost / 100;
      score.matchPlayerTotalWinnings = net + score.matchPlayerChipBoostWinnings;
    }
    // Filled in before ParseEnum reads the name below; NONE gains no rating.
    if (score.matchPlayerPlacement.empty()) score.matchPlayerPlacement = EnumName(Placement::NONE);
    if (record->matchPlayerCanGainRating) {
      score.matchPlayerRatingGain = RatingGain(lobby, ParseEnum<Placement>(score.matchPlayerPlacement));
    }
    // Comes after tax and boost, so the chips star is measured against the final total.
    if (state.win && state.win->promptPlayerSeat == index) {
      AwardStars(score, lobby, state.win->promptTotalFan, state.multiplier, record->matchPlayerChipBoost);
    }
  }
}

void Credit(const Shared<Player>& player, const Match& match, const Lobby& lobby, const House& house) {
  const MatchPlayer& seat = *match.matchPlayers.At(match.matchPlayerSeats.At(player->_id));
  const MatchPlayerScore& score = *seat.matchPlayerScore;
  const int fan = BestFan(match.matchWinPrompt, seat.matchPlayerBloodBathWinPrompts, seat.matchPlayerSeat);
  Career career(player, house);
  career.GainChips(score.matchPlayerTotalWinnings);
  career.Grant(score.matchPlayerStarRewards);
  career.GainExp(lobby.lobbyExpGain);
  if (seat.matchPlayerCanGainRating) career.GainRating(score.matchPlayerRatingGain);
  if (seat.matchPlayerAttemptingPromotionalExam) career.RecordExamMatch(fan, seat.matchPlayerRetryingPromotionalExam);
  if (lobby.lobbyEventType.empty()) {
    Count(*player->playerNormalMatchStats, match, fan, score.matchPlayerTotalWinnings);
  } else {
    // An event match leaves the normal statistics alone, and a loss adds 0 instead of lowering the
    // total.
    player->playerTotalStats["LEADERBOARD_" + lobby.lobbyEventType] +=
        std::max<int64_t>(score.matchPlayerTotalWinnings, 0);
  }
  career.Refresh();
}

}  // namespace tilehaven::standin
