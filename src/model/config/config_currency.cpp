/*
 * Lists the fields of the shop's offers and of the currency settings, gives a new section its
 * stamina multiplier, and prices a change of name. The price is the only thing worked out here.
 * Its table is keyed by the number of renames, and a row holds until the next one begins, so rows
 * are needed only where the price changes.
 */
#include "model/config/config_currency.h"

#include "base/fields.h"
#include "model/util/dictionary_util.h"

namespace tilehaven::model {

// The registered name places the class inside ConfigCurrency, although the struct stands at
// namespace level and ConfigCurrency has only an alias for it.
DEFINE_CLASS(CurrencyExchange, "com.qrv.mahjong.game.model.config.ConfigCurrency.Exchange", FIELD(exchangeID),
             FIELD(categories), FIELD(eventType), FIELD(timeLimitedCountdown), FIELD(triggerShowableCountdown),
             FIELD(triggerCountdown), FIELD(triggerCooldown), FIELD(triggerPurchaseLimit), FIELD(costType),
             FIELD(costAmount), FIELD(levelBonusCurrencies), FIELD(currenciesObtained),
             FIELD(detailedCurrenciesObtained), FIELD(popupPriority), FIELD(adUnitPriorities), FIELD(displayJson));

DEFINE_CLASS(ConfigCurrency, "com.qrv.mahjong.game.model.config.ConfigCurrency", FIELD(configStartingChips),
             FIELD(configStartingGems), FIELD(configRenameGemCosts), FIELD(configBaseStaminaCapacity),
             FIELD(configStaminaMaxCapacityMultiplier), FIELD(configStaminaRegenDuration),
             FIELD(configStaminaRefillExchangeID), FIELD(configAdsForStaminaLobbyExchangeID),
             FIELD(configAdsForChipsExchangeID), FIELD(configAdsForChipBoostTokenExchangeID),
             FIELD(configAdsForTournamentChipBoostTokenExchangeID), FIELD(configAdsForTournamentChipsKOMExchangeID),
             FIELD(configGemsForTournamentChipsKOMExchangeID), FIELD(configAdsForTournamentChipsTileSwapExchangeID),
             FIELD(configGemsForTournamentChipsTileSwapExchangeID),
             FIELD(configAdsForTournamentChipsBloodBathExchangeID),
             FIELD(configGemsForTournamentChipsBloodBathExchangeID), FIELD(configExchangeIDMappings),
             FIELD(configDisplayShop), FIELD(configCurrencyExchanges), FIELD(configPopupPackMinLevel),
             FIELD(configPopupPackIDPriorities), FIELD(configSharedPopupPackCooldown),
             FIELD(configIndividualShowShopPackCooldown), FIELD(configSharedShowShopPackCooldown),
             FIELD(configChipBoostPopupMaxGems), FIELD(configTileSwapPopupMaxGems), FIELD(configGemPopupSpentGems),
             FIELD(configInsuranceMajorRankExchangeID), FIELD(configUndoPackExchangeID),
             FIELD(configUndoPackMinChipsLost), FIELD(configUndoPackMinChipsLostPercent),
             FIELD(configRecoveryPackByChips), FIELD(configRecoveryPackMinChipsLostPercent));

void ConfigCurrency::SetDefaults() { configStaminaMaxCapacityMultiplier = 3.0; }

int64_t ConfigCurrency::GetRenameGemCost(int32_t renameCount) const {
  // -1 cannot be mistaken for a free rename, which is 0. Returning here also protects the use of
  // begin() below, which needs a row.
  if (configRenameGemCosts.empty()) return -1;
  // With the rows 1: 100 and 5: 300, a count of 3 reads row 1 and costs 100, and a count of 9
  // costs 300.
  const auto row = FloorEntry(configRenameGemCosts, renameCount);
  // A count below all rows takes the first row's price: in the same table, 0 costs 100. A first
  // row of 0: 0 equals an empty entry, but gives 0 by either branch.
  return DictionaryUtil::NotDefault(row) ? row.value : configRenameGemCosts.begin()->second;
}

}  // namespace tilehaven::model
