// What the server offers the player now, sorted into the lists that the shop and the popup offers read. It fetches the
// offers again when the earliest one expires, and carries out purchases.
#pragma once

#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/event.h"
#include "base/ordered_map.h"
#include "engine/scene/component.h"
#include "model/messages/shop_messages.h"

namespace tilehaven::core {

class Hub;

class ShopController final : public engine::Component {
  DECLARE_CLASS(ShopController, Component);

  using PlayerExchange = model::response::ResponsePlayerCurrencyExchanges::PlayerExchange;
  using Offers = std::vector<Shared<PlayerExchange>>;
  using OffersById = OrderedMap<std::string, Shared<PlayerExchange>>;

  // How old, in seconds, the shop screen lets the offers get.
  static constexpr float autoRefreshDuration = 60;

  static Handle<ShopController> Create(Handle<Hub> gameClient);
  void Initialize(Handle<Hub> client);
  void Dispose();
  bool Initialized() const { return initialized; }

  // A failure is the reply's status or the transport's error.
  void RequestCurrencyExchanges(Callback<Shared<model::ResponseMessage>> onSuccess = {},
                                Callback<std::string> onFailure = {});
  // Without `updatePlayer`, the balances stay as they were until UpdateWithPurchasedItem.
  void RequestBuyItem(const Shared<model::request::RequestExchangeCurrency>& request, bool updatePlayer,
                      Callback<Shared<model::ResponseMessage>> onSuccess, Callback<std::string> onFailure);
  void UpdateWithPurchasedItem();

  // Real time since the start, in seconds. Before the first list, the lowest float.
  float CurrencyExchangeLastUpdate() const { return lastUpdate; }
  // The shop screen marks its own request, so that it asks once a period.
  void SetCurrencyExchangeLastUpdate(float seconds) { lastUpdate = seconds; }
  // In the server's order. The shop screen writes into it.
  OffersById& AllCurrencyExchanges() { return allExchanges; }
  const OffersById& AllCurrencyCooldown() const { return allCooldown; }
  const Offers& LimitedCurrencyExchanges() const { return limited; }
  // These two have the highest priority first.
  const Offers& MultiplePopupCurrencyExchanges() const { return popupPacks; }
  const Offers& DailyPopupCurrencyExchanges() const { return dailyPopups; }
  // No countdown runs at 0 or below.
  double TimeToRefreshExchange() const;

  // Empty when there is none. The first two name their pack once in a run.
  std::string GetDemotionPackId();
  std::string GetRecoveryPackId();
  std::string GetBankruptcyPackId() const;
  bool PlayerHasMysteryGiftUnopened() const;
  int GetDailyGiftAmount() const;
  std::optional<std::vector<std::string>> GetExhangeAdsPriority(std::string_view exchangeId) const;

  // Each takes the offer off its list; none when there is none left.
  Shared<PlayerExchange> GetHighestPopupPriorityPopupPacks();
  Shared<PlayerExchange> GetHighestPopupPriorityNormalBundles();
  Shared<PlayerExchange> GetHighestPopupPriorityIAP();

  // After the lists were rebuilt.
  Event<> ShopRefreshEvent;

 private:
  static constexpr float NEVER = std::numeric_limits<float>::lowest();

  void OnFrame() override;
  void OnDestroy() override;

  void OnCurrencyExchange(const Shared<model::ResponseMessage>& response);
  void AddOffer(const Shared<PlayerExchange>& offer);
  void RefreshByExpiryOf(const PlayerExchange& offer);
  void ClearOffers();
  std::string TakeLimitedPackOnce(std::string_view category, bool& seen) const;

  Handle<Hub> gameClient;
  bool initialized = false;
  float lastUpdate = NEVER;
  OffersById allExchanges;
  OffersById allCooldown;
  Offers limited;
  Offers popupPacks;
  Offers dailyPopups;
  // On `engine::Time::UnscaledNow`, which no long frame holds back, since the offers expire by the server's clock.
  std::optional<double> refreshAt;
  bool demotionPackSeen = false;
  bool recoveryPackSeen = false;
  Shared<model::Player> updatedPlayerAfterPurchase;
};

}  // namespace tilehaven::core
