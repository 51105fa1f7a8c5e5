/*
 * Gives the leaderboard and hall messages their constructors, their field tables and their type
 * tags, which DEFINE_REQUEST and DEFINE_RESPONSE build from the class names. Every
 * RequestLeaderboard built with arguments ends in the eight-argument constructor, the one place
 * where those arguments reach the fields. AddLeaderboardMessages closes the file and registers
 * what the macros above it declared.
 */
#include "model/messages/leaderboard_messages.h"

#include "model/messages/message_tables.h"
#include "model/player/hall_of_fame.h"

namespace tilehaven::model {
namespace request {

// The tag becomes com.qrv.mahjong.game.model.request.RequestLeaderboard, so renaming the class
// changes the tag too.
DEFINE_REQUEST(RequestLeaderboard, FIELD(requestLeaderboardType), FIELD(requestLeaderboardLength),
               FIELD(requestPlayerScore), FIELD(requestPlayerRank), FIELD(requestNextRankScore),
               FIELD(requestNearbyLeaderboardLength), FIELD(requestFriendsLeaderboard),
               FIELD(requestSeasonAndSubseasons));

RequestLeaderboard::RequestLeaderboard(LeaderboardType leaderboardType, int leaderboardLength, bool playerScore,
                                       bool playerRank, bool nextRankScore, int nearbyLeaderboardLength,
                                       bool friendsLeaderboard, std::optional<std::vector<int>> seasonAndSubseasons)
    : RequestMessage(Class()),
      requestLeaderboardType(leaderboardType),
      requestLeaderboardLength(leaderboardLength),
      requestPlayerScore(playerScore),
      requestPlayerRank(playerRank),
      requestNextRankScore(nextRankScore),
      requestNearbyLeaderboardLength(nearbyLeaderboardLength),
      requestFriendsLeaderboard(friendsLeaderboard),
      requestSeasonAndSubseasons(std::move(seasonAndSubseasons)) {}

// The 0 is the nearby length and makes this a four-argument call, which picks the overload below.
// In a call with three arguments the third is always the friends flag: an int 10 there would
// convert to true.
RequestLeaderboard::RequestLeaderboard(LeaderboardType type, int length, bool friends)
    : RequestLeaderboard(type, length, 0, friends) {}

RequestLeaderboard::RequestLeaderboard(LeaderboardType type, int length, int nearbyLength, bool friends,
                                       std::optional<std::vector<int>> seasonPath)
    : RequestLeaderboard(type, length, false, false, false, nearbyLength, friends, std::move(seasonPath)) {}

DEFINE_REQUEST(RequestHallOfFame);
DEFINE_REQUEST(RequestHallOfChampion);

}  // namespace request

namespace response {

DEFINE_RESPONSE(ResponseLeaderboard, FIELD(responseLeaderboard), FIELD(responseNearbyLeaderboard),
                FIELD(responseLeaderboardPlayer));
DEFINE_RESPONSE(ResponseHallOfFame, FIELD(responseHallOfFame));
DEFINE_RESPONSE(ResponseHallOfChampion, FIELD(responseHallOfChampion));

}  // namespace response

// Has to stay last: it counts up to the present value of __COUNTER__, so a message declared after
// it would get a higher number and not be registered.
DEFINE_MESSAGE_LIST(AddLeaderboardMessages);

}  // namespace tilehaven::model
