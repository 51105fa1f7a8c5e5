/*
 * Keeps the latest winners' reply for each machine type and gathers the special rewards from the
 * configuration. A read is answered from a fresh entry, or goes through RequestSmallMaryWinners to
 * the hub and comes back through onResponseSmallMaryWinners, which stores it before passing it on.
 * The rewards need no request: they are computed on each call from the configured slots and the
 * server's time.
 */
#include "core/events/small_mary_controller.h"

#include "base/log.h"
#include "core/hub/configured.h"
#include "core/net/statuses.h"
#include "model/config/game_config.h"
#include "ui/pools/simple_object_pool.h"

namespace tilehaven::core {

// Goes through UpdateData so that the reply and its time are set together. The reply must not be
// null.
SmallMaryController::SmallMaryWinnersData::SmallMaryWinnersData(std::string type, Shared<Reply> reply)
    : smallMaryType(std::move(type)) {
  UpdateData(std::move(reply));
}

void SmallMaryController::SmallMaryWinnersData::UpdateData(Shared<Reply> reply) {
  // Must come before the move, after which the parameter no longer holds the reply.
  lastUpdated = reply->responseServerTime;
  data = std::move(reply);
}

Shared<SmallMaryController> SmallMaryController::Create(Handle<Hub> gameClient) {
  const auto controller = ui::SimpleObjectPool<SmallMaryController>::Spawn();
  controller->Initialize(std::move(gameClient));
  // Gives none when the client was null, since Initialize then returned early.
  return controller->initialized ? controller : nullptr;
}

void SmallMaryController::Initialize(Handle<Hub> client) {
  if (!client) return log::Warning("GameClient should not be null");
  gameClient = std::move(client);
  initialized = true;
}

// Empties the cache with the client, so that a later Initialize begins without old winners.
// Without a prior Initialize it does nothing.
void SmallMaryController::Dispose() {
  if (!initialized) return;
  smallMaryWinners.clear();
  gameClient = nullptr;
  initialized = false;
}

void SmallMaryController::GetSmallMaryWinners(const std::string& smallMaryType, int length,
                                              Callback<Shared<SmallMaryWinnersData>> onSuccess,
                                              Callback<std::string> onFailure, bool forceUpdate) {
  if (!initialized) return onFailure("SmallMaryController is not initialized");

  if (const Shared<SmallMaryWinnersData> cached = smallMaryWinners.ValueOr(smallMaryType); cached && !forceUpdate) {
    const double age = (gameClient->GetServerTime() - cached->lastUpdated).TotalSeconds();
    // Both times are the server's. At 120 seconds the entry still serves, at 121 it is requested
    // again.
    if (age <= CACHE_AGE_THRESHOLD) return onSuccess(cached);
  }

  const auto apply = [this, smallMaryType, onSuccess](const Shared<Reply>& reply) {
    onResponseSmallMaryWinners(smallMaryType, reply, onSuccess);
  };
  const auto fail = WarnAndReport("Cannot read the small mary winners: {0}", onFailure);
  RequestSmallMaryWinners(smallMaryType, length, {this, apply}, {this, fail});
}

void SmallMaryController::RequestSmallMaryWinners(const std::string& smallMaryType, int length,
                                                  Callback<Shared<Reply>> onSuccess, Callback<std::string> onError) {
  const auto answered = [onSuccess](const Shared<model::ResponseMessage>& response) {
    // The cast gives none for a reply of another class, which onResponseSmallMaryWinners then
    // treats like a refusal.
    onSuccess(response.As<Reply>());
  };
  const auto failed = WarnAndReport("RequestSmallMaryWinners failed: {0}", onError);
  gameClient->DoRequestMessage(MakeShared<model::request::RequestSmallMaryWinners>(smallMaryType, length),
                               {this, answered}, {this, failed});
}

void SmallMaryController::onResponseSmallMaryWinners(const std::string& type, const Shared<Reply>& reply,
                                                     const Callback<Shared<SmallMaryWinnersData>>& callback) {
  // The null test has to come first, as the status is read from the reply. On a refusal the
  // earlier entry stays cached.
  if (!reply || !HasStatus(*reply, model::CommonResponseStatus::SUCCESS)) return callback(nullptr);
  const auto entry = MakeShared<SmallMaryWinnersData>(type, reply);
  smallMaryWinners[type] = entry;
  callback(entry);
}

SmallMaryController::Rewards SmallMaryController::GetSmallMarySpecialRewards(
    const Shared<model::ConfigSmallMary::SmallMaryProperties>& properties) {
  Rewards rewards;
  if (!properties) return rewards;
  for (const auto& [number, slot] : properties->smallMarySlots) {
    // Slots without a special reward are skipped before GetReward is asked for one. The result is
    // tested again, so only rewards marked special are listed, in the order of the slots. Null
    // properties give an empty list.
    if (!slot->specialReward) continue;
    const auto reward = slot->GetReward(/*special=*/true, /*replacement=*/false);
    if (reward->isSpecial) rewards.push_back(reward);
  }
  return rewards;
}

SmallMaryController::Rewards SmallMaryController::GetSmallMarySpecialRewards() const {
  const Shared<model::ConfigSmallMary> machines = Configured<model::ConfigSmallMary>();
  if (!machines) return {};
  const DateTime now = gameClient->GetServerTime();
  // The order is the precedence: the first type with a running machine decides, even if its list
  // turns out empty. With "premium" and "normal" both running, the rewards are those of "premium".
  // When none runs the list is empty.
  for (const std::string_view type : {"event", "premium", "normal"}) {
    if (const auto running = machines->GetOngoingSmallMaryPropertiesByType(type, now)) {
      return GetSmallMarySpecialRewards(running);
    }
  }
  return {};
}

}  // namespace tilehaven::core
