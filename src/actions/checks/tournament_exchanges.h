// The offers that refill each tournament's chips.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/shared.h"
#include "model/config/config_currency.h"

namespace tilehaven::actions {

using ExchangeIdSetting = std::optional<std::string> model::ConfigCurrency::*;

// The default stands in for an absent setting, and for an absent configuration.
std::string ConfiguredExchangeId(ExchangeIdSetting setting, std::string defaultId);
// Empty when there is none of that id, or no configuration.
Shared<model::CurrencyExchange> ConfiguredExchange(std::string_view id);

struct TournamentExchanges {
  // Null for what is no tournament.
  static const TournamentExchanges* Of(std::string_view tournamentType);

  std::string DefaultAdId() const { return "WATCH_AD_FOR_" + std::string(currency); }
  std::string DefaultGemId() const { return "GEMS_FOR_" + std::string(currency); }
  std::string AdId() const { return ConfiguredExchangeId(adSetting, DefaultAdId()); }
  std::string GemId() const { return ConfiguredExchangeId(gemSetting, DefaultGemId()); }

  std::string_view type;
  std::string_view currency;
  ExchangeIdSetting adSetting;
  ExchangeIdSetting gemSetting;
};

}  // namespace tilehaven::actions
