// The slot machine's recent winners, cached by type ("normal", "premium" or "event"), and its special rewards.
// Spinning is the player controller's.
#pragma once

#include <string>
#include <vector>

#include "base/callback.h"
#include "base/ordered_map.h"
#include "model/config/config_small_mary.h"
#include "model/messages/shop_messages.h"

namespace tilehaven::core {

class Hub;

class SmallMaryController final : public Tracked {
 public:
  using Reply = model::response::ResponseSmallMaryWinners;
  using Rewards = std::vector<Shared<model::ConfigSmallMary::SlotRewardProperties>>;

  static constexpr double CACHE_AGE_THRESHOLD = 120;  // Seconds.

  struct SmallMaryWinnersData {
    SmallMaryWinnersData(std::string type, Shared<Reply> reply);
    void UpdateData(Shared<Reply> reply);

    std::string smallMaryType;
    Shared<Reply> data;
    DateTime lastUpdated;
  };

  static Shared<SmallMaryController> Create(Handle<Hub> gameClient);
  void Initialize(Handle<Hub> client);
  void Dispose();
  bool Initialized() const { return initialized; }

  // When the server refuses, onSuccess gets none.
  void GetSmallMaryWinners(const std::string& smallMaryType, int length,
                           Callback<Shared<SmallMaryWinnersData>> onSuccess, Callback<std::string> onFailure = {},
                           bool forceUpdate = false);
  // Past the cache. A reply of another class arrives as none.
  void RequestSmallMaryWinners(const std::string& smallMaryType, int length, Callback<Shared<Reply>> onSuccess,
                               Callback<std::string> onError);

  static Rewards GetSmallMarySpecialRewards(const Shared<model::ConfigSmallMary::SmallMaryProperties>& properties);
  // Of the machine that runs now: "event" before "premium" before "normal".
  Rewards GetSmallMarySpecialRewards() const;

 private:
  void onResponseSmallMaryWinners(const std::string& type, const Shared<Reply>& reply,
                                  const Callback<Shared<SmallMaryWinnersData>>& callback);

  OrderedMap<std::string, Shared<SmallMaryWinnersData>> smallMaryWinners;
  Handle<Hub> gameClient;
  bool initialized = false;
};

}  // namespace tilehaven::core
