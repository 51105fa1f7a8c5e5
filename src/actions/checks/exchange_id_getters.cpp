/*
 * Answers which exchange a graph should use and what the configuration says about it. The id
 * getters share one Run, which stores whatever the subclass returns from Id, so a subclass only
 * chooses its source: a field of ConfigCurrency or the TournamentExchanges entry for a tournament
 * type. The other getters turn an id, a tournament type or a lobby into configured figures and
 * copy them into output parameters. When something is missing, the id and tournament getters write
 * an empty string, while the ad priority and ad configuration getters leave their outputs as they
 * were, so a graph can still read older values there.
 */
#include "actions/checks/check_action.h"
#include "actions/checks/register.h"
#include "actions/checks/tournament_exchanges.h"
#include "base/log.h"
#include "base/text.h"
#include "engine/registries.h"
#include "model/codec/json_util.h"
#include "model/config/config_advertisement.h"
#include "model/config/game_config.h"

namespace tilehaven::actions {
namespace {

using model::ConfigCurrency;

// The base owns the output and the write, and subclasses supply the value through Id. Run is
// final, so a subclass cannot skip the write or add a second one.
class ExchangeIdGetter : public Getter {
  DECLARE_CLASS(ExchangeIdGetter, Getter);
  StringParam exchangeId;

 protected:
  // An empty string stands for no id. It is stored like any other result, so an id from an earlier
  // run does not linger in exchangeId.
  virtual std::string Id() const = 0;

 private:
  void Run() final { exchangeId.Set(Id()); }
};
// Subclasses list only the fields they add, since exchangeId is declared here for all of them. The
// class is abstract and so is not added to the registry below.
DEFINE_CLASS(ExchangeIdGetter, "ExchangeIdGetter", FIELD(exchangeId));

class GetBankruptcyPack final : public ExchangeIdGetter {
  DECLARE_CLASS(GetBankruptcyPack, ExchangeIdGetter);

 private:
  std::string Id() const override {
    // The member pointer picks which ConfigCurrency field to read. The three ad getters differ
    // only in this pointer and in the literal id passed with it.
    return ConfiguredExchangeId(&ConfigCurrency::configAdsForChipsExchangeID, "WATCH_AD_FOR_CHIPS");
  }
};
DEFINE_GAME_ACTION(GetBankruptcyPack);

class GetAdsForWinBoostExchangeId final : public ExchangeIdGetter {
  DECLARE_CLASS(GetAdsForWinBoostExchangeId, ExchangeIdGetter);

 private:
  std::string Id() const override {
    return ConfiguredExchangeId(&ConfigCurrency::configAdsForChipBoostTokenExchangeID, "WATCH_AD_FOR_CHIP_BOOST_TOKEN");
  }
};
DEFINE_GAME_ACTION(GetAdsForWinBoostExchangeId);

class GetAdsForTournamentChipBoostTokenExchangeId final : public ExchangeIdGetter {
  DECLARE_CLASS(GetAdsForTournamentChipBoostTokenExchangeId, ExchangeIdGetter);

 private:
  std::string Id() const override {
    return ConfiguredExchangeId(&ConfigCurrency::configAdsForTournamentChipBoostTokenExchangeID,
                                "WATCH_AD_FOR_TOURNAMENT_CHIP_BOOST_TOKEN");
  }
};
DEFINE_GAME_ACTION(GetAdsForTournamentChipBoostTokenExchangeId);

class GetTournamentBankruptcyPack final : public ExchangeIdGetter {
  DECLARE_CLASS(GetTournamentBankruptcyPack, ExchangeIdGetter);
  StringParam tournamentType;

 private:
  std::string Id() const override {
    // Of gives null for a type it does not know, hence the test before AdId is called.
    const TournamentExchanges* tournament = TournamentExchanges::Of(tournamentType.Get());
    return tournament ? tournament->AdId() : "";
  }
};
DEFINE_GAME_ACTION(GetTournamentBankruptcyPack, FIELD(tournamentType));

class GetExchangeIdForTournamentEventPoints final : public ExchangeIdGetter {
  DECLARE_CLASS(GetExchangeIdForTournamentEventPoints, ExchangeIdGetter);
  StringParam tournamentType;

 private:
  std::string Id() const override {
    // The match is exact, so any other tournament type, an empty one included, gives an empty id.
    return tournamentType.Get() == "TOURNAMENT_KOM" ? TournamentExchanges::Of("TOURNAMENT_KOM")->GemId() : "";
  }
};
DEFINE_GAME_ACTION(GetExchangeIdForTournamentEventPoints, FIELD(tournamentType));

// What the configuration says of its exchanges

class GetTournamentBankruptcyCurrencies final : public Getter {
  // The two outputs can come from different exchanges: the cost is read from the gem exchange, the
  // amount from whichever one exchangeID points to.
  DECLARE_CLASS(GetTournamentBankruptcyCurrencies, Getter);
  StringParam tournamentType, exchangeID, currenciesObtained, exchangeCost;

 private:
  void Run() override {
    // Both start out null, so an unknown tournament type falls through to the writes below and
    // clears both outputs.
    Shared<model::CurrencyExchange> forGems, chosen;
    const TournamentExchanges* tournament = TournamentExchanges::Of(tournamentType.Get());
    if (tournament) {
      forGems = ConfiguredExchange(tournament->DefaultGemId());
      // Only the presence of the text AD in the id matters, not the full id. WATCH_AD_FOR_CHIPS
      // selects the ad exchange, while an empty id selects the gem exchange.
      chosen = Contains(exchangeID.Get(), "AD") ? ConfiguredExchange(tournament->DefaultAdId()) : forGems;
    }
    // A non-null chosen implies a non-null tournament, which is why tournament->currency can be
    // read here without another test.
    currenciesObtained.Set(chosen ? std::to_string(chosen->currenciesObtained.ValueOr(tournament->currency)) : "");
    // The cost stays that of the gem exchange even when the amount above was taken from the ad
    // exchange.
    exchangeCost.Set(forGems ? std::to_string(forGems->costAmount) : "");
  }
};
DEFINE_GAME_ACTION(GetTournamentBankruptcyCurrencies, FIELD(tournamentType), FIELD(exchangeID),
                   FIELD(currenciesObtained), FIELD(exchangeCost));

class GetExchangeAdUnitPriorities final : public Getter {
  DECLARE_CLASS(GetExchangeAdUnitPriorities, Getter);
  StringParam exchangeId;
  engine::StringListParam priorities;
  bool verbose = false;

 private:
  void Run() override {
    const Shared<model::CurrencyExchange> exchange = ConfiguredExchange(exchangeId.Get());
    // An id without a configured exchange leaves priorities untouched, so a list from an earlier
    // run stays in place.
    if (!exchange) return;
    priorities.Set(exchange->adUnitPriorities);
    if (verbose) log::Info("ExchangeAdUnitPriorities: {0}", model::JsonUtil::ToJson(exchange->adUnitPriorities));
  }
};
DEFINE_GAME_ACTION(GetExchangeAdUnitPriorities, FIELD(exchangeId), FIELD(priorities), FIELD(verbose));

// Gathers ad settings from two places: the advertisement configuration for intervals and lobby
// values, and a currency exchange for the purchase limit.
class GetAdsConfig final : public Getter {
  DECLARE_CLASS(GetAdsConfig, Getter);
  StringParam lobbyType;
  IntParam lobbyID, interstitialInterval, winBoostAdsMinLevel, winBoostAdPercentage, winBoostLobbyAdsLimit;
  IntParam defaultWinBoostAdsPurchaseRemaining, staminaAdPercentage, staminaLobbyAdsLimit;
  IntParam hideAdsLobbyDuration, hideAdsLobbyTopupAmount;
  bool verbose = false;

 private:
  void Run() override {
    const auto ads = core::Configured<model::ConfigAdvertisement>();
    if (!ads) return;
    winBoostAdsMinLevel.Set(ads->configShowRewardChipBoostAdsMinLevel);
    // An empty lobbyType means that no lobby is being asked about. The lobby values and the
    // purchase limit then keep their contents, while the level and the interval are written in
    // either case.
    if (!lobbyType.Get().empty()) {
      WriteLobbyValues(*ads);
      WritePurchaseLimit();
    }
    interstitialInterval.Set(ads->configShowInterstitialAdsIntervalMatches);
    if (verbose) log::Info("Interstitial interval: {0}", interstitialInterval.Get());
  }

  void WriteLobbyValues(const model::ConfigAdvertisement& ads) {
    // Lobbies are keyed by type and number joined with an underscore: type RANKED with lobbyID 3
    // looks up RANKED_3.
    const std::string key = Format("{0}_{1}", lobbyType.Get(), lobbyID.Get());
    const auto lobby = ads.configLobbyAdvertisementProperties.ValueOr(key);
    // An unknown lobby leaves its six outputs alone. Run still goes on to the purchase limit and
    // the interval.
    if (!lobby) return;
    winBoostLobbyAdsLimit.Set(lobby->lobbyShowRewardChipBoostAdsLimit);
    winBoostAdPercentage.Set(lobby->lobbyShowRewardChipBoostAdsPercentage);
    staminaLobbyAdsLimit.Set(lobby->lobbyShowRewardStaminaAdsLimit);
    staminaAdPercentage.Set(lobby->lobbyShowRewardStaminaAdsPercentage);
    hideAdsLobbyDuration.Set(LowBits(lobby->lobbyHideAdsDuration));
    hideAdsLobbyTopupAmount.Set(LowBits(lobby->lobbyHideAdsTopupAmount));
    // The outputs are complete at this point, and the rest only logs, so leaving early loses no
    // values.
    if (!verbose) return;
    log::Info("Lobby: {0}", key);
    log::Info("configLobbyAdsProps: {0}", model::JsonUtil::ToJson(ads.configLobbyAdvertisementProperties));
    log::Info("winBoostAds Percentage: {0}\nwinBoostLobbyAdsLimit: {1}", winBoostAdPercentage.Get(),
              winBoostLobbyAdsLimit.Get());
    log::Info("staminaAds Percentage: {0}\nstaminaLobbyAdsLimit: {1}", staminaAdPercentage.Get(),
              staminaLobbyAdsLimit.Get());
  }

  // Reads the same configuration field as GetAdsForWinBoostExchangeId, but passes an empty text in
  // place of that getter's literal id. Without a matching exchange the output is not written.
  void WritePurchaseLimit() {
    const auto exchange =
        ConfiguredExchange(ConfiguredExchangeId(&ConfigCurrency::configAdsForChipBoostTokenExchangeID, ""));
    if (!exchange) return;
    defaultWinBoostAdsPurchaseRemaining.Set(exchange->triggerPurchaseLimit);
    if (verbose) log::Info("defaultWinBoostAdsPurchaseRemaining: {0}", exchange->triggerPurchaseLimit);
  }
};
DEFINE_GAME_ACTION(GetAdsConfig, FIELD(lobbyType), FIELD(lobbyID), FIELD(interstitialInterval),
                   FIELD(winBoostAdsMinLevel), FIELD(winBoostAdPercentage), FIELD(winBoostLobbyAdsLimit),
                   FIELD(defaultWinBoostAdsPurchaseRemaining), FIELD(staminaAdPercentage), FIELD(staminaLobbyAdsLimit),
                   FIELD(hideAdsLobbyDuration), FIELD(hideAdsLobbyTopupAmount), FIELD(verbose));

}  // namespace

// A new action needs its class in this list as well as its DEFINE_GAME_ACTION line.
void RegisterExchangeIdGetters(engine::Registries& registries) {
  registries.actions.Add<GetBankruptcyPack, GetAdsForWinBoostExchangeId, GetAdsForTournamentChipBoostTokenExchangeId,
                         GetTournamentBankruptcyPack, GetExchangeIdForTournamentEventPoints,
                         GetTournamentBankruptcyCurrencies, GetExchangeAdUnitPriorities, GetAdsConfig>();
}

}  // namespace tilehaven::actions
