/*
 * Serves leaderboards from an entry kept per type, or asks the server and stores the answer.
 * GetLeaderboardData tests the stored entry first; otherwise the request goes through
 * RequestLeaderboardData to the hub, and onResponseLeaderboard replaces the entry before the
 * caller hears of it. The richest player's id is kept beside the entries and is refreshed by
 * successful chip leaderboards that have rows. Initialize must have received a client before data
 * is asked for.
 */
#include "core/events/leaderboard_controller.h"

#include "base/log.h"
#include "core/hub/hub.h"
#include "core/net/statuses.h"
#include "ui/pools/simple_object_pool.h"

namespace tilehaven::core {

using model::CommonResponseStatus;
using model::LeaderboardType;

namespace {

// The first row's player; a null row is none.
std::string FirstId(const std::vector<Shared<model::LeaderboardPlayer>>& rows) {
  return rows.empty() || !rows.front() ? "" : rows.front()->_id;
}

}  // namespace

// The reply must not be null, since UpdateData reads its time at once; onResponseLeaderboard
// checks that beforehand.
LeaderboardController::LeaderboardData::LeaderboardData(LeaderboardType type, Shared<Reply> reply,
                                                        Shared<Request> request)
    : leaderboardType(type), request(std::move(request)) {
  UpdateData(std::move(reply));
}

void LeaderboardController::LeaderboardData::UpdateData(Shared<Reply> reply) {
  // The time is read before the move, which leaves the parameter empty. It is the server's time,
  // so that the age is later measured against the same clock.
  lastUpdated = reply->responseServerTime;
  data = std::move(reply);
}

Shared<LeaderboardController> LeaderboardController::Create(Handle<Hub> gameClient) {
  const auto controller = ui::SimpleObjectPool<LeaderboardController>::Spawn();
  controller->Initialize(std::move(gameClient));
  // A null client leaves the controller uninitialized, and the caller then gets none instead of a
  // controller that refuses requests.
  return controller->initialized ? controller : nullptr;
}

void LeaderboardController::Initialize(Handle<Hub> client) {
  if (!client) return log::Warning("GameClient should not be null");
  gameClient = std::move(client);
  initialized = true;
}

// Drops the entries and the id along with the client, so that a controller initialized again
// starts without data from its former client. A second call does nothing.
void LeaderboardController::Dispose() {
  if (!initialized) return;
  leaderboards.clear();
  richestPlayerId.clear();
  gameClient = nullptr;
  initialized = false;
}

void LeaderboardController::GetLeaderboardData(LeaderboardType leaderboardType, int length, int nearbyLeaderboardLength,
                                               Callback<Shared<LeaderboardData>> onSuccess,
                                               Callback<std::string> onFailure, bool playerScoreRequest,
                                               bool playerRankRequest, bool nextRankScoreRequest, bool forceUpdate,
                                               std::optional<std::vector<int>> seasonAndSubseason) {
  if (!initialized) return onFailure("LeaderboardController is not initialized");

  if (const Shared<LeaderboardData> cached = leaderboards.ValueOr(leaderboardType); cached && !forceUpdate) {
    // An entry serves only a request that it covers: as many rows and neighbours or more, of the same season.
    const Request& asked = *cached->request;
    // A flag counts only when the caller wants it, so an entry fetched with more than is asked
    // still serves. An entry of 50 rows covers a request for 20 but not for 100. Seasons must be
    // equal, and no season matches only no season.
    const bool covers =
        (!playerScoreRequest || asked.requestPlayerScore) && (!playerRankRequest || asked.requestPlayerRank) &&
        (!nextRankScoreRequest || asked.requestNextRankScore) && cached->data->responseNearbyLeaderboard.has_value() &&
        length <= asked.requestLeaderboardLength && nearbyLeaderboardLength <= asked.requestNearbyLeaderboardLength &&
        seasonAndSubseason == asked.requestSeasonAndSubseasons;
    const double age = (gameClient->GetServerTime() - cached->lastUpdated).TotalSeconds();
    // An entry exactly 120 seconds old is still served; an older one is fetched again. A cached
    // answer reaches onSuccess before this method returns.
    if (covers && age <= CACHE_AGE_THRESHOLD) return onSuccess(cached);
  }

  const auto apply = [this, leaderboardType, onSuccess](const Shared<Reply>& reply, const Shared<Request>& request) {
    onResponseLeaderboard(leaderboardType, reply, request, onSuccess);
  };
  const auto fail = WarnAndReport("RequestLeaderboardData Failed due to: {0}", onFailure);
  // Asking for the rank also asks for the score. The stored request therefore has both flags, and
  // a later call for the score alone can be served from that entry.
  RequestLeaderboardData(leaderboardType, length, nearbyLeaderboardLength, playerScoreRequest || playerRankRequest,
                         playerRankRequest, nextRankScoreRequest, /*requestFriendsLeaderboard=*/false,
                         std::move(seasonAndSubseason), {this, apply}, {this, fail});
}

void LeaderboardController::RequestLeaderboardData(LeaderboardType leaderboardType, int length, int nearbyLength,
                                                   bool requestPlayerScore, bool requestPlayerRank,
                                                   bool requestNextRankScore, bool requestFriendsLeaderboard,
                                                   std::optional<std::vector<int>> seasonAndSubseason,
                                                   Callback<Shared<Reply>, Shared<Request>> onSuccess,
                                                   Callback<std::string> onError) {
  const auto request =
      MakeShared<Request>(leaderboardType, length, requestPlayerScore, requestPlayerRank, requestNextRankScore,
                          nearbyLength, requestFriendsLeaderboard, std::move(seasonAndSubseason));
  // The request travels with its reply, because the stored entry needs it to judge which later
  // calls it covers.
  const auto answered = [request, onSuccess](const Shared<model::ResponseMessage>& response) {
    onSuccess(response.As<Reply>(), request);
  };
  const auto failed = WarnAndReport("RequestLeaderboard failed: {0}", onError);
  gameClient->DoRequestMessage(request, {this, answered}, {this, failed});
}

void LeaderboardController::onResponseLeaderboard(LeaderboardType type, const Shared<Reply>& reply,
                                                  const Shared<Request>& request,
                                                  const Callback<Shared<LeaderboardData>>& callback) {
  // A missing or refused reply leaves the earlier entry and the richest player's id in place; only
  // the caller learns of it, by getting none.
  if (!reply || !HasStatus(*reply, CommonResponseStatus::SUCCESS)) return callback(nullptr);
  const auto entry = MakeShared<LeaderboardData>(type, reply, request);
  leaderboards[type] = entry;
  // An empty chip leaderboard keeps the id known so far. Any caller's chip request updates it, not
  // just GetLatestRichestPlayerId.
  if (type == LeaderboardType::LEADERBOARD_PLAYER_CHIPS && !reply->responseLeaderboard.empty()) {
    richestPlayerId = FirstId(reply->responseLeaderboard);
  }
  callback(entry);
}

// Asks for one row and no neighbours without forcing, so a fresh, covering entry may answer.
// Unlike a plain read, a refusal here ends in onFailure, and every failure empties the cached id.
void LeaderboardController::GetLatestRichestPlayerId(Callback<std::string> onSuccess, Callback<std::string> onFailure) {
  const auto fail = [this, onFailure](const std::string& error) {
    richestPlayerId.clear();
    onFailure(error);
  };
  const auto read = [this, onSuccess, fail](const Shared<LeaderboardData>& entry) {
    if (!entry) return fail(EnumName(CommonResponseStatus::ERR_PROCESSING_ERROR));
    // The id is set again here because a cached entry does not pass through onResponseLeaderboard.
    // With a first row "A", an own row "B" gives "A", while an own row with an empty id gives an
    // empty one. Without an own row the stored id stays.
    if (const auto& own = entry->data->responseLeaderboardPlayer) {
      const auto& top = entry->data->responseLeaderboard;
      richestPlayerId = own->_id.empty() ? "" : FirstId(top);
    }
    onSuccess(richestPlayerId);
  };
  GetLeaderboardData(LeaderboardType::LEADERBOARD_PLAYER_CHIPS, 1, 0, {this, read}, {this, fail});
}

}  // namespace tilehaven::core
