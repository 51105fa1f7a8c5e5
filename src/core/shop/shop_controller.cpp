/*
 * Fetches the player's exchange offers, sorts them into maps by ID and lists by use, and answers
 * the getters from those. A good reply rebuilds every collection and notes the earliest expiry in
 * refreshAt, at which OnFrame asks again. Initialize has to come first, since requests and replies
 * go through gameClient. A purchase takes its own path: the player data it returns is held until
 * UpdateWithPurchasedItem applies it.
 */
#include "core/shop/shop_controller.h"

#include <algorithm>

#include "base/log.h"
#include "base/run_state_fwd.h"
#include "base/text.h"
#include "core/hub/configured.h"
#include "core/net/statuses.h"
#include "core/player/player_controller.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "model/config/config_currency.h"
#include "model/config/game_config.h"
#include "platform/clock.h"

namespace tilehaven::core {
namespace {

using PlayerExchange = ShopController::PlayerExchange;

constexpr int64_t POPUP_MIN_LEVEL = 5;
constexpr std::string_view TABLE_SCENE = "TableGame";

bool IsIn(const PlayerExchange& offer, std::string_view category) {
  return std::ranges::count(offer.exchange->categories, category) > 0;
}

Shared<PlayerExchange> FindFirst(const ShopController::OffersById& offers, auto matches) {
  const auto found = std::ranges::find_if(offers, [&](const auto& entry) { return matches(*entry.second); });
  return found == offers.end() ? nullptr : found->second;
}

// Removes what it returns, so an offer is handed out once for each filling of the list; null means
// that none is left.
Shared<PlayerExchange> TakeFirst(ShopController::Offers& offers) {
  if (offers.empty()) return nullptr;
  Shared<PlayerExchange> first = offers.front();
  offers.erase(offers.begin());
  return first;
}

}  // namespace

DEFINE_CLASS(ShopController, "ShopController");

Handle<ShopController> ShopController::Create(Handle<GameClient> gameClient) {
  if (!gameClient) {
    log::Warning("GameClient should not be null");
    return nullptr;
  }
  const auto shop = engine::SceneObject::Create("Shop Controller", gameClient->Owner())->Add<ShopController>();
  shop->Initialize(gameClient);
  return shop;
}

void ShopController::Initialize(Handle<GameClient> client) {
  if (!client) return log::Warning("GameClient should not be null");
  gameClient = std::move(client);
  initialized = true;
}

void ShopController::Dispose() { Owner().Destroy(); }

void ShopController::OnDestroy() {
  if (!initialized) return;
  lastUpdate = NEVER;
  ClearOffers();
  initialized = false;
}

void ShopController::OnFrame() {
  if (!initialized || !refreshAt || engine::Time::UnscaledNow() < *refreshAt) return;
  // Reset before the request, so that one deadline gives one request and not one per frame while
  // the reply is awaited. In the table scene the deadline is used up without a request; the next
  // reply with an expiry sets a new one.
  refreshAt.reset();
  if (engine::World::Current().SceneName() != TABLE_SCENE) RequestCurrencyExchanges();
}

double ShopController::TimeToRefreshExchange() const {
  // -1 stands for no planned refresh. A deadline that has passed but that OnFrame has not yet
  // handled also gives a negative number.
  return refreshAt ? *refreshAt - engine::Time::UnscaledNow() : -1;
}

void ShopController::RequestCurrencyExchanges(ResponseCallback onSuccess, ErrorCallback onFailure) {
  const auto answered = [this, onSuccess, onFailure](const Shared<model::ResponseMessage>& response) {
    if (!response->IsResponseSuccess()) {
      log::Warning(response->responseStatus.value());
      return onFailure(response->responseStatus.value());
    }
    // The offers are rebuilt before onSuccess runs, so the callback can read the new ones through
    // the getters. A failed reply returns earlier and leaves the old offers in place.
    OnCurrencyExchange(response);
    onSuccess(response);
  };
  gameClient->DoRequestMessage(model::request::Create<model::request::RequestPlayerCurrencyExchanges>(),
                               {this, answered}, WarnAndReport("Request Currency Exchange failed: {0}", onFailure));
}

void ShopController::OnCurrencyExchange(const Shared<model::ResponseMessage>& response) {
  const auto list = response.As<model::response::ResponsePlayerCurrencyExchanges>();
  if (!list) return;
  // AddOffer reads the player's level, so the player data of this reply goes in before the offers
  // are sorted out.
  if (list->responsePlayer) gameClient->Player()->UpdateController(list->responsePlayer);
  lastUpdate = static_cast<float>(Use<platform::Clock>().SinceStart().TotalSeconds());

  // This leaves refreshAt alone: a pending deadline that is earlier than those of the new offers
  // stays in force.
  ClearOffers();
  for (const Shared<PlayerExchange>& offer : list->responsePlayerExchanges) {
    if (offer && offer->exchange) AddOffer(offer);
  }
  for (const Shared<PlayerExchange>& entry : list->responsePlayerExchangesOnCooldown) {
    if (!entry || !entry->exchange) continue;
    // An offer on cooldown stays out of the limited and popup lists, but its expiry still counts
    // towards the next refresh.
    RefreshByExpiryOf(*entry);
    allCooldown[entry->exchange->exchangeID] = entry;
  }
  for (Offers* popups : {&popupPacks, &dailyPopups}) {
    // Highest priority first, which the getters rely on when they take the front. The sort is
    // stable, so equal priorities keep the reply's order: 3, 1, 3 becomes 3, 3, 1 with the earlier
    // 3 in front. The limited list keeps the reply's order throughout.
    std::ranges::stable_sort(*popups, std::greater(), [](const auto& offer) { return offer->popupPriority; });
  }
  ShopRefreshEvent.Raise();
}

// One offer may land in limited, in one of the popup lists and in allExchanges, all sharing the
// same object. A popup needs a priority of at least 1 and a player at the minimum level or above,
// so level 5 qualifies and level 4 does not.
void ShopController::AddOffer(const Shared<PlayerExchange>& offer) {
  if (IsIn(*offer, "time_limited") && !IsIn(*offer, "bundle")) limited.push_back(offer);
  if (gameClient->Player()->Level() >= POPUP_MIN_LEVEL && offer->popupPriority >= 1) {
    (IsIn(*offer, "popup_pack") ? popupPacks : dailyPopups).push_back(offer);
  }
  RefreshByExpiryOf(*offer);
  allExchanges[offer->exchange->exchangeID] = offer;
}

// Turns an expiry in server time into a moment on the engine's clock and keeps the earliest. At
// engine time 200, an expiry 90 seconds ahead sets 290; another 50 seconds ahead lowers it to 250,
// and one 120 seconds ahead changes nothing.
void ShopController::RefreshByExpiryOf(const PlayerExchange& offer) {
  if (!offer.expiry) return;
  const double seconds = (*offer.expiry - gameClient->GetServerTime()).TotalSeconds();
  // An expiry already past sets no deadline; otherwise a reply that still listed such an offer
  // would cause a new request at the next frame, over and over.
  if (seconds <= 0) return;
  const double at = engine::Time::UnscaledNow() + seconds;
  if (!refreshAt || at < *refreshAt) refreshAt = at;
}

void ShopController::ClearOffers() {
  allExchanges.clear();
  allCooldown.clear();
  limited.clear();
  popupPacks.clear();
  dailyPopups.clear();
}

void ShopController::RequestBuyItem(const Shared<model::request::RequestExchangeCurrency>& request, bool updatePlayer,
                                    ResponseCallback onSuccess, ErrorCallback onFailure) {
  const auto answered = [this, updatePlayer, onSuccess, onFailure](const Shared<model::ResponseMessage>& response) {
    if (!response->IsResponseSuccess()) {
      log::Warning(response->responseStatus.value());
      return onFailure(response->responseStatus.value());
    }
    if (const auto purchase = response.As<model::response::ResponseExchangeCurrency>()) {
      // Held first and applied after onSuccess, so the callback still finds the player as before
      // the purchase. With updatePlayer false it stays held until someone calls
      // UpdateWithPurchasedItem, and a further purchase replaces it.
      updatedPlayerAfterPurchase = purchase->responsePlayer;
    }
    onSuccess(response);
    if (updatePlayer) UpdateWithPurchasedItem();
  };
  gameClient->DoRequestMessage(request, {this, answered}, WarnAndReport("Request Buy Item failed: {0}", onFailure));
}

void ShopController::UpdateWithPurchasedItem() {
  // The exchange empties the slot, so a second call does nothing and cannot put old player data
  // back.
  if (const auto held = std::exchange(updatedPlayerAfterPurchase, nullptr)) {
    gameClient->Player()->UpdateController(held);
  }
}

std::string ShopController::GetDemotionPackId() { return TakeLimitedPackOnce("demotion_pack", demotionPackSeen); }
std::string ShopController::GetRecoveryPackId() { return TakeLimitedPackOnce("recovery_pack", recoveryPackSeen); }

// Gives the pack's ID once and an empty string afterwards. The flag is set only when a pack is
// found, so a pack that arrives with a later reply is still given, while ClearOffers does not
// reset it. The demotion and recovery packs each have their own flag.
std::string ShopController::TakeLimitedPackOnce(std::string_view category, bool& seen) const {
  const auto pack = std::ranges::find_if(limited, [&](const auto& offer) { return IsIn(*offer, category); });
  if (seen || pack == limited.end()) return {};
  seen = true;
  return (*pack)->exchange->exchangeID;
}

std::string ShopController::GetBankruptcyPackId() const {
  const auto pack =
      FindFirst(allExchanges, [](const auto& offer) { return IsIn(offer, "bankrupt") && !IsIn(offer, "watch_ad"); });
  return pack ? pack->exchange->exchangeID : "";
}

bool ShopController::PlayerHasMysteryGiftUnopened() const {
  const auto gift = FindFirst(
      allExchanges, [](const auto& offer) { return Contains(offer.exchange->exchangeID, "WATCH_AD_FOR_REWARDS"); });
  // Only zero counts as used up; a negative count would also answer true.
  return gift && gift->purchaseRemaining != 0;
}

int ShopController::GetDailyGiftAmount() const {
  const auto gift =
      FindFirst(allExchanges, [](const auto& offer) { return IsIn(offer, "rewards") && IsIn(offer, "watch_ad"); });
  return gift ? gift->purchaseRemaining : 0;
}

// Reads the configuration and not the fetched offers, so it needs no reply from the shop. No value
// means that the configuration or the exchange is missing, while a known exchange without
// priorities gives an empty vector.
std::optional<std::vector<std::string>> ShopController::GetExhangeAdsPriority(std::string_view exchangeId) const {
  const Shared<model::ConfigCurrency> currency = Configured<model::ConfigCurrency>();
  const auto exchange = currency ? currency->configCurrencyExchanges.ValueOr(exchangeId) : nullptr;
  return exchange ? std::optional(exchange->adUnitPriorities) : std::nullopt;
}

Shared<PlayerExchange> ShopController::GetHighestPopupPriorityPopupPacks() { return TakeFirst(popupPacks); }
Shared<PlayerExchange> ShopController::GetHighestPopupPriorityNormalBundles() { return TakeFirst(dailyPopups); }

Shared<PlayerExchange> ShopController::GetHighestPopupPriorityIAP() {
  // Both lists are sorted, so comparing their fronts is enough. A tie goes to the popup pack: 3
  // against 3 takes the pack, a daily 4 against 3 takes the daily one. With both lists empty,
  // TakeFirst returns null.
  const bool dailyWins = popupPacks.empty() || (!dailyPopups.empty() &&
                                                dailyPopups.front()->popupPriority > popupPacks.front()->popupPriority);
  return TakeFirst(dailyWins ? dailyPopups : popupPacks);
}

}  // namespace tilehaven::core
