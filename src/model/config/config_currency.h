// Starting wealth, stamina, and the offers of the shop.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "base/shared.h"
#include "model/config/config.h"
#include "model/time/multi_countdown.h"

namespace tilehaven::model {

// One offer. The server carries it out.
struct CurrencyExchange {
  DECLARE_STRUCT(CurrencyExchange);

  std::string exchangeID;
  std::vector<std::string> categories;
  std::string eventType;
  // The countdowns are pointers and stay null in an offer that has none. This one is a
  // MultiCountdown, the others are single.
  Shared<MultiCountdown<Countdown>> timeLimitedCountdown;
  Shared<Countdown> triggerShowableCountdown;
  Shared<Countdown> triggerCountdown;
  Shared<Countdown> triggerCooldown;
  int32_t triggerPurchaseLimit{};  // 0: no limit.
  // The cost is one type with one amount, while what is obtained may span several currencies.
  std::string costType;
  int64_t costAmount{};
  std::vector<std::string> levelBonusCurrencies;
  OrderedMap<std::string, int64_t> currenciesObtained;                                   // By `CurrencyType` name.
  OrderedMap<std::string, OrderedMap<std::string, int64_t>> detailedCurrenciesObtained;  // Then by item.
  int32_t popupPriority{};
  std::vector<std::string> adUnitPriorities;
  std::string displayJson;
};

// Offers are named by id in text and not by pointer, so an id can be set while no offer with that
// id exists.
class ConfigCurrency : public ConfigSection<ConfigCurrency> {
  DECLARE_CLASS(ConfigCurrency, Config);

  using Exchange = CurrencyExchange;

  // -1 when there are no prices.
  int64_t GetRenameGemCost(int32_t renameCount) const;

  int64_t configStartingChips{};
  int64_t configStartingGems{};
  // GetRenameGemCost uses the nearest row at or below the count, and the first row when there is
  // none.
  OrderedMap<int32_t, int64_t> configRenameGemCosts;
  int32_t configBaseStaminaCapacity{};
  // 3.0 in a section from Create; in a received one, what the server sent, or else 0.
  double configStaminaMaxCapacityMultiplier{};
  int32_t configStaminaRegenDuration{};  // Milliseconds for one point.

  // A plain string, so absent and empty look the same here, unlike in the optional ids below.
  std::string configStaminaRefillExchangeID;
  OrderedMap<int32_t, std::string> configAdsForStaminaLobbyExchangeID;
  // Only an absent id gives way to the default one; an empty id switches the offer off.
  std::optional<std::string> configAdsForChipsExchangeID;
  // The same rule holds for the optional ids that follow. A reader has to keep the two cases
  // apart: a test for an empty value alone would treat an offer that is switched off like one left
  // to its default.
  std::optional<std::string> configAdsForChipBoostTokenExchangeID;
  std::optional<std::string> configAdsForTournamentChipBoostTokenExchangeID;
  std::optional<std::string> configAdsForTournamentChipsKOMExchangeID;
  std::optional<std::string> configGemsForTournamentChipsKOMExchangeID;
  std::optional<std::string> configAdsForTournamentChipsTileSwapExchangeID;
  std::optional<std::string> configGemsForTournamentChipsTileSwapExchangeID;
  std::optional<std::string> configAdsForTournamentChipsBloodBathExchangeID;
  std::optional<std::string> configGemsForTournamentChipsBloodBathExchangeID;
  OrderedMap<std::string, std::string> configExchangeIDMappings;
  // False in a section from Create too, since SetDefaults does not touch it.
  bool configDisplayShop{};
  OrderedMap<std::string, Shared<Exchange>> configCurrencyExchanges;

  int64_t configPopupPackMinLevel{};
  OrderedMap<std::string, std::string> configPopupPackIDPriorities;
  // SetDefaults creates none of the three cooldowns, so they are null in a new section.
  Shared<Countdown> configSharedPopupPackCooldown;
  Shared<Countdown> configIndividualShowShopPackCooldown;
  Shared<Countdown> configSharedShowShopPackCooldown;
  int64_t configChipBoostPopupMaxGems{};
  int64_t configTileSwapPopupMaxGems{};
  int64_t configGemPopupSpentGems{};
  OrderedMap<int32_t, std::string> configInsuranceMajorRankExchangeID;
  std::string configUndoPackExchangeID;
  int64_t configUndoPackMinChipsLost{};
  double configUndoPackMinChipsLostPercent{};
  // The key is 64 bits wide like the chip amounts, while the other maps with integer keys here use
  // 32.
  OrderedMap<int64_t, std::string> configRecoveryPackByChips;
  double configRecoveryPackMinChipsLostPercent{};

 private:
  void SetDefaults() override;
};

}  // namespace tilehaven::model
