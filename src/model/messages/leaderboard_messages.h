// Leaderboards and the two halls.
#pragma once

#include <optional>
#include <vector>

#include "model/messages/message_bases.h"
#include "model/player/leaderboard.h"

namespace tilehaven::model {

// The halls appear below only as elements of Shared, so these declarations are enough here;
// leaderboard_messages.cpp includes model/player/hall_of_fame.h.
class HallOfChampion;
class HallOfFame;

namespace request {

class RequestLeaderboard : public RequestMessage {
  DECLARE_CLASS(RequestLeaderboard, RequestMessage);

  RequestLeaderboard() = default;
  // Nothing is checked or clamped: a negative length is stored as it is.
  RequestLeaderboard(LeaderboardType leaderboardType, int leaderboardLength, bool playerScore, bool playerRank,
                     bool nextRankScore, int nearbyLeaderboardLength, bool friendsLeaderboard,
                     std::optional<std::vector<int>> seasonAndSubseasons);
  // These leave out the player's own score and rank.
  RequestLeaderboard(LeaderboardType type, int length, bool friends);
  // requestNextRankScore stays false here too. Without a season path the field holds std::nullopt,
  // which is not the same as an empty vector.
  RequestLeaderboard(LeaderboardType type, int length, int nearbyLength, bool friends,
                     std::optional<std::vector<int>> seasonPath = std::nullopt);

  LeaderboardType requestLeaderboardType{};
  int requestLeaderboardLength{};
  bool requestPlayerScore{};
  bool requestPlayerRank{};
  bool requestNextRankScore{};
  // Stays 0 with the three-argument constructor.
  int requestNearbyLeaderboardLength{};
  bool requestFriendsLeaderboard{};
  // For season 4 and its subseason 2 the vector is {4, 2}.
  std::optional<std::vector<int>> requestSeasonAndSubseasons;  // The season, then its subseasons.
};

// Has no fields of its own; the type tag alone says which hall is wanted.
class RequestHallOfFame : public RequestMessage {
  DECLARE_CLASS(RequestHallOfFame, RequestMessage);
};

class RequestHallOfChampion : public RequestMessage {
  DECLARE_CLASS(RequestHallOfChampion, RequestMessage);
};

}  // namespace request

namespace response {

class ResponseLeaderboard : public ResponseMessage {
  DECLARE_CLASS(ResponseLeaderboard, ResponseMessage);

  std::vector<Shared<LeaderboardPlayer>> responseLeaderboard;
  // Optional, so it can be absent and not merely empty: test it before reading the rows.
  std::optional<std::vector<Shared<LeaderboardPlayer>>> responseNearbyLeaderboard;
  Shared<LeaderboardPlayer> responseLeaderboardPlayer;  // The player's own row.
};

class ResponseHallOfFame : public ResponseMessage {
  DECLARE_CLASS(ResponseHallOfFame, ResponseMessage);

  std::vector<Shared<HallOfFame>> responseHallOfFame;
};

class ResponseHallOfChampion : public ResponseMessage {
  DECLARE_CLASS(ResponseHallOfChampion, ResponseMessage);

  std::vector<Shared<HallOfChampion>> responseHallOfChampion;
};

}  // namespace response
}  // namespace tilehaven::model
