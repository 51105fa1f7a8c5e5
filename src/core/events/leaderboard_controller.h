// The hub's cache of leaderboards, one entry for each type. Length and season are no part of the key, so a screen to
// which they matter forces an update.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/callback.h"
#include "base/ordered_map.h"
#include "model/messages/leaderboard_messages.h"

namespace tilehaven::core {

class Hub;

class LeaderboardController final : public Tracked {
 public:
  using Request = model::request::RequestLeaderboard;
  using Reply = model::response::ResponseLeaderboard;

  static constexpr double CACHE_AGE_THRESHOLD = 120;  // Seconds.

  struct LeaderboardData {
    LeaderboardData(model::LeaderboardType type, Shared<Reply> reply, Shared<Request> request);
    void UpdateData(Shared<Reply> reply);

    model::LeaderboardType leaderboardType;
    Shared<Reply> data;
    Shared<Request> request;
    DateTime lastUpdated;
  };

  static Shared<LeaderboardController> Create(Handle<Hub> gameClient);
  void Initialize(Handle<Hub> client);
  void Dispose();
  bool Initialized() const { return initialized; }

  // When the server refuses, onSuccess gets none.
  void GetLeaderboardData(model::LeaderboardType leaderboardType, int length, int nearbyLeaderboardLength,
                          Callback<Shared<LeaderboardData>> onSuccess, Callback<std::string> onFailure = {},
                          bool playerScoreRequest = false, bool playerRankRequest = false,
                          bool nextRankScoreRequest = false, bool forceUpdate = false,
                          std::optional<std::vector<int>> seasonAndSubseason = std::nullopt);
  // Past the cache. A reply of another class arrives as none.
  void RequestLeaderboardData(model::LeaderboardType leaderboardType, int length, int nearbyLength,
                              bool requestPlayerScore, bool requestPlayerRank, bool requestNextRankScore,
                              bool requestFriendsLeaderboard, std::optional<std::vector<int>> seasonAndSubseason,
                              Callback<Shared<Reply>, Shared<Request>> onSuccess, Callback<std::string> onError);

  void GetLatestRichestPlayerId(Callback<std::string> onSuccess = {}, Callback<std::string> onFailure = {});
  // Empty when there is none.
  const std::string& RichestPlayerIdCache() const { return richestPlayerId; }

 private:
  void onResponseLeaderboard(model::LeaderboardType type, const Shared<Reply>& reply, const Shared<Request>& request,
                             const Callback<Shared<LeaderboardData>>& callback);

  OrderedMap<model::LeaderboardType, Shared<LeaderboardData>> leaderboards;
  Handle<Hub> gameClient;
  std::string richestPlayerId;
  bool initialized = false;
};

}  // namespace tilehaven::core
