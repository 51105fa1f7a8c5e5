/*
 * Sorts the players by the score that the requested board stands for, turns each into a row with
 * its rank, and cuts two pieces out of the result: the top, and the neighbourhood of the player
 * who asks. Score decides which boards exist, and an unknown one is refused before the reply is
 * touched.
 */
#include "standin/lobby/leaderboards.h"

#include <algorithm>

#include "model/player/player.h"
#include "model/player/player_match_stats.h"
#include "standin/refusal.h"

namespace tilehaven::standin {
namespace {

using namespace model;
using Rows = std::vector<Shared<LeaderboardPlayer>>;

int64_t Score(const Player& player, LeaderboardType type) {
  switch (type) {
    case LeaderboardType::LEADERBOARD_PLAYER_CHIPS:
      return player.playerChips;
    case LeaderboardType::LEADERBOARD_PLAYER_RANK:
      return player.playerRank;
    case LeaderboardType::LEADERBOARD_TOURNAMENT_BLOODBATH:
    case LeaderboardType::LEADERBOARD_TOURNAMENT_KOM:
    case LeaderboardType::LEADERBOARD_TOURNAMENT_TILESWAP:
    case LeaderboardType::LEADERBOARD_PREKOM:
    case LeaderboardType::LEADERBOARD_CHIPS_WON:
      // The totals are stored under the name of the board's enum value, so that name is part of
      // the player record.
      return player.playerTotalStats.ValueOr(EnumName(type));
    case LeaderboardType::LEADERBOARD_BIGGEST_WIN:
      // A player without match statistics scores 0 instead of being left out.
      return player.playerNormalMatchStats ? player.playerNormalMatchStats->biggestWin : 0;
    case LeaderboardType::LEADERBOARD_BIGGEST_FAN:
      return player.playerNormalMatchStats ? player.playerNormalMatchStats->highestFanWin : 0;
    case LeaderboardType::LEADERBOARD_BOSS_BLOODBATH:
      return player.playerBossBloodBathProgress;
    default:
      throw Refusal(GameStatus::ERR_LEADERBOARD_NOT_FOUND);
  }
}

Shared<LeaderboardPlayer> Row(const Player& player, LeaderboardType type) {
  const auto row = LeaderboardPlayer::Create();
  row->_id = player._id;
  row->playerName = player.playerName;
  row->playerAvatar = player.playerAvatar;
  row->playerData = {{"playerRank", JsonValue::Of(player.playerRank)},
                     {"playerEquippedBorder", JsonValue::Of(player.playerEquippedBorder)},
                     {"playerEquippedBorderLevel", JsonValue::Of(int64_t{1})}};
  row->leaderboardScore = Score(player, type);
  return row;
}

// Cuts the length down first, then shifts the start so that the piece still fits. Of 10 rows, 5
// from index 8 on become the rows 5 to 9, so a player near the end still sees a full piece.
Rows Slice(const Rows& rows, int64_t first, int64_t count) {
  const int64_t length = std::clamp<int64_t>(count, 0, std::ssize(rows));
  const auto begin = rows.begin() + std::clamp<int64_t>(first, 0, std::ssize(rows) - length);
  return {begin, begin + length};
}

}  // namespace

void FillLeaderboard(const request::RequestLeaderboard& request, std::vector<Shared<Player>> players,
                     const Shared<Player>& asker, response::ResponseLeaderboard& reply) {
  const LeaderboardType type = request.requestLeaderboardType;
  // Highest first. Players with equal scores keep the order they came in and still get ranks of
  // their own: two leaders with 500 are first and second.
  std::ranges::stable_sort(players, std::greater(), [&](const auto& player) { return Score(*player, type); });
  Rows rows;
  for (const auto& player : players) {
    const auto row = Row(*player, type);
    // The row before is the rank above, so this is the score to catch up with. The first row has
    // nobody above and gets none.
    if (!rows.empty()) row->leaderboardNextRankScore = rows.back()->leaderboardScore;
    rows.push_back(row);
    row->leaderboardRank = static_cast<int32_t>(rows.size());
    // Compares the objects, not their ids, so the asker has to be the same shared player as in the
    // list.
    if (player == asker) reply.responseLeaderboardPlayer = row;
  }
  reply.responseLeaderboard = Slice(rows, 0, request.requestLeaderboardLength);
  if (const int nearby = request.requestNearbyLeaderboardLength; nearby > 0) {
    // Ranks start at 1 and rows at 0. For rank 7 and 5 nearby rows the start is 7 - 1 - 2 = 4,
    // which gives the ranks 5 to 9 with the asker in the middle.
    reply.responseNearbyLeaderboard =
        Slice(rows, reply.responseLeaderboardPlayer->leaderboardRank - 1 - nearby / 2, nearby);
  }
}

}  // namespace tilehaven::standin
