/*
 * Finds the exchanges that refill tournament chips, preferring ids from the currency configuration
 * over built-in defaults. The configuration is fetched on each call, so its current settings
 * apply.
 */
#include "actions/checks/tournament_exchanges.h"

#include "actions/checks/check_action.h"

namespace tilehaven::actions {

std::string ConfiguredExchangeId(ExchangeIdSetting setting, std::string defaultId) {
  const Shared<model::ConfigCurrency> config = game::CurrencyConfig();
  // The setting is a pointer to an optional member, so one function serves every configurable id.
  return config ? ((*config).*setting).value_or(defaultId) : defaultId;
}

Shared<model::CurrencyExchange> ConfiguredExchange(std::string_view id) {
  const Shared<model::ConfigCurrency> config = game::CurrencyConfig();
  return config ? config->configCurrencyExchanges.ValueOr(id) : nullptr;
}

const TournamentExchanges* TournamentExchanges::Of(std::string_view tournamentType) {
  using Config = model::ConfigCurrency;
  // Being static, the rows outlive the call, so the returned pointer stays valid. A new tournament
  // needs a row here.
  static constexpr TournamentExchanges ALL[] = {
      {"TOURNAMENT_KOM", "TOURNAMENT_CHIPS_KOM", &Config::configAdsForTournamentChipsKOMExchangeID,
       &Config::configGemsForTournamentChipsKOMExchangeID},
      {"TOURNAMENT_TILESWAP", "TOURNAMENT_CHIPS_TILESWAP", &Config::configAdsForTournamentChipsTileSwapExchangeID,
       &Config::configGemsForTournamentChipsTileSwapExchangeID},
      {"TOURNAMENT_BLOODBATH", "TOURNAMENT_CHIPS_BLOODBATH", &Config::configAdsForTournamentChipsBloodBathExchangeID,
       &Config::configGemsForTournamentChipsBloodBathExchangeID},
  };
  // The type must match exactly, including case.
  const auto* found = std::ranges::find(ALL, tournamentType, &TournamentExchanges::type);
  return found == std::end(ALL) ? nullptr : found;
}

}  // namespace tilehaven::actions
