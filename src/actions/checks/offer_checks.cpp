/*
 * Looks up the shop's current offers and reports on them to the graph: which offer to show, what
 * kind it is, what it costs and gives, and whether the offers need fetching again. Lookups go
 * through two maps of the shop, one for the offers that can be had and one for those on cooldown,
 * both keyed by id. Some actions search for an id and write it to a parameter, which later actions
 * take as their input. The last two actions keep the maps fresh: one tells whether they have grown
 * stale, the other requests them from the server.
 */
#include "actions/checks/check_action.h"
#include "actions/checks/register.h"
#include "actions/dates/helpers.h"
#include "base/log.h"
#include "base/run_state_fwd.h"
#include "base/text.h"
#include "core/player/player_controller.h"
#include "core/shop/shop_controller.h"
#include "engine/registries.h"
#include "model/codec/json_util.h"
#include "model/config/config_currency.h"
#include "model/player/game_currency.h"
#include "platform/clock.h"
#include "platform/vendors/store_prices.h"

namespace tilehaven::actions {
namespace {

using Offer = Shared<core::ShopController::PlayerExchange>;

// Gives a null offer for an unknown id, and callers test for that. The shop itself must exist,
// because neither this lookup nor the one for cooldowns tests for it.
Offer Offered(std::string_view id) { return game::Shop()->AllCurrencyExchanges().ValueOr(id); }
Offer OnCooldown(std::string_view id) { return game::Shop()->AllCurrencyCooldown().ValueOr(id); }
// Turns a missing date into an empty string, so the outputs need no separate flag for having no
// date.
std::string TicksOrEmpty(std::optional<DateTime> date) { return date ? Helpers::DateTimeToString(*date) : ""; }

// Leaves the output alone when no offer's id holds the text.
void WriteFirstOfferNamed(std::string_view text, const StringParam& output) {
  // The first match in the map's iteration order wins and ends the search, so when several ids
  // hold the text, that order decides.
  for (const auto& [id, offer] : game::Shop()->AllCurrencyExchanges()) {
    if (Contains(id, text)) return output.Set(id);
  }
}

// Finding an offer

class GetAdsForRewardExchangeInfo final : public Getter {
  DECLARE_CLASS(GetAdsForRewardExchangeInfo, Getter);
  StringParam exchangeId;

 private:
  void Run() override {
    // Without a shop, or without a matching offer, exchangeId keeps the value it had.
    if (game::Shop()) WriteFirstOfferNamed("WATCH_AD_FOR_REWARDS", exchangeId);
  }
};
DEFINE_GAME_ACTION(GetAdsForRewardExchangeInfo, FIELD(exchangeId));

class GetAdsForStaminaLobbyExchangeInfo final : public Getter {
  DECLARE_CLASS(GetAdsForStaminaLobbyExchangeInfo, Getter);
  StringParam exchangeId;
  BoolParam exchangeOnCooldown;

 private:
  void Run() override {
    if (!game::Shop()) return;
    WriteFirstOfferNamed("WATCH_AD_FOR_STAMINA_LOBBY", exchangeId);
    // The test is on the parameter, not on the search result. An id that was already in exchangeId
    // is therefore checked for cooldown when the search finds nothing.
    if (!exchangeId.Get().empty()) exchangeOnCooldown.Set(bool(OnCooldown(exchangeId.Get())));
  }
};
DEFINE_GAME_ACTION(GetAdsForStaminaLobbyExchangeInfo, FIELD(exchangeId), FIELD(exchangeOnCooldown));

// Offers at most one exchange for a popup, taking the shop's own pick by priority. exchangeId is
// written only when that pick exists and has not expired.
class GetExchangeToPopup final : public Getter {
  DECLARE_CLASS(GetExchangeToPopup, Getter);
  BoolParam onlyPopupPacks;
  StringParam exchangeId;

 private:
  void Run() override {
    const Handle<core::ShopController> shop = game::Shop();
    if (!shop) return;
    const Offer offer =
        onlyPopupPacks.Get() ? shop->GetHighestPopupPriorityPopupPacks() : shop->GetHighestPopupPriorityIAP();
    // An offer without a popupExpiry never runs out here. One that expires at 12:00:00 is already
    // refused when the server clock reads exactly 12:00:00. Only the top pick is tried, so an
    // expired one is not replaced by the next in line.
    if (!offer || (offer->popupExpiry && game::Hub()->GetServerTime() >= *offer->popupExpiry)) return;
    exchangeId.Set(offer->exchange->exchangeID);
  }
};
DEFINE_GAME_ACTION(GetExchangeToPopup, FIELD(onlyPopupPacks), FIELD(exchangeId));

// The template argument is the shop method that supplies the id, so one Run serves several kinds
// of pack. The method must take no arguments and return a string.
template <std::string (core::ShopController::*TAKE_ID)()>
class PackGetter : public Getter {
 public:
  BoolParam found;
  StringParam packId;

 private:
  void Run() final {
    // The id is fetched once and then read back from packId, so the two outputs cannot disagree.
    // Without a shop the old id is cleared and found becomes false.
    packId.Set(game::Shop() ? ((*game::Shop()).*TAKE_ID)() : "");
    found.Set(!packId.Get().empty());
  }
};

class CheckForDemotionPack final : public PackGetter<&core::ShopController::GetDemotionPackId> {
  DECLARE_CLASS(CheckForDemotionPack, PackGetter);
};
// The inherited members are published under names of their own for each pack. Graph data refers to
// those names, so they have to stay as they are even if found or packId is renamed.
DEFINE_GAME_ACTION(CheckForDemotionPack, FIELD_AS(found, "hasDemotionPack"), FIELD_AS(packId, "demotionPackId"));

class CheckForRecoveryPack final : public PackGetter<&core::ShopController::GetRecoveryPackId> {
  DECLARE_CLASS(CheckForRecoveryPack, PackGetter);
};
DEFINE_GAME_ACTION(CheckForRecoveryPack, FIELD_AS(found, "hasRecoveryPack"), FIELD_AS(packId, "recoveryPackId"));

class CheckPlayerHasBankruptcyPack final : public Check {
  DECLARE_CLASS(CheckPlayerHasBankruptcyPack, Check);
  StringParam exchangeId;

 private:
  bool Holds() override {
    // A shop must exist by the time this check runs.
    const std::string id = game::Shop()->GetBankruptcyPackId();
    // A negative answer keeps the earlier exchangeId, unlike the pack getters above, which clear
    // theirs.
    if (!id.empty()) exchangeId.Set(id);
    return !id.empty();
  }
};
DEFINE_GAME_ACTION(CheckPlayerHasBankruptcyPack, ANSWERS("trueEvent", "falseEvent"), FIELD(exchangeId));

// Suggests insurance to a player who holds no insurance token and whose rating is exactly 0,
// provided that an exchange is configured for the player's major rank and is among the current
// offers.
class CheckPromptInsurance final : public Check {
  DECLARE_CLASS(CheckPromptInsurance, Check);
  StringParam exchangeId, tokens, cost;

 private:
  bool Holds() override {
    const core::PlayerController& player = *game::Player();
    if (player.PlayerInsuranceToken() > 0 || player.Rating() != 0) return false;
    const Shared<model::ConfigCurrency> currency = game::CurrencyConfig();
    // Find returns a pointer into the configuration's map. The local currency pointer keeps that
    // map alive until the id has been copied out below, so it must not be narrowed to a shorter
    // scope.
    const std::string* id =
        currency ? currency->configInsuranceMajorRankExchangeID.Find(LowBits(player.MajorRank())) : nullptr;
    const Offer offer = id ? Offered(*id) : nullptr;
    if (!offer) return false;
    // The outputs are written after the last test, so a negative answer never leaves them half
    // filled.
    cost.Set(std::to_string(offer->exchange->costAmount));
    tokens.Set(std::to_string(offer->exchange->currenciesObtained.ValueOr("INSURANCE_TOKEN")));
    exchangeId.Set(*id);
    return true;
  }
};
DEFINE_GAME_ACTION(CheckPromptInsurance, ANSWERS_NO("falseEvent"), FIELD(exchangeId), FIELD(tokens), FIELD(cost));

// An offer's kind

class CategoryCheck : public Choice {
 public:
  // The id is compared with the exchangeID inside each offer's exchange, not with the key of the
  // shop's map.
  StringParam exchangeId;
  EventParam yes, no, notValid;

 protected:
  // Called for an offer's categories one by one until one matches, so it should depend on the name
  // alone.
  virtual bool Matches(std::string_view category) const = 0;

 private:
  EventParam Choose() final {
    // Having no shop gives the same answer as having no such offer, which keeps notValid apart
    // from a real no.
    if (!game::Shop()) return notValid;
    for (const auto& [id, offer] : game::Shop()->AllCurrencyExchanges()) {
      if (offer->exchange->exchangeID != exchangeId.Get()) continue;
      // One matching category is enough. An offer listed under both iap and bundle gets a yes from
      // IsItemIAP and from IsBundleItem, and an offer without categories gets a no.
      return std::ranges::any_of(offer->exchange->categories, [this](auto& name) { return Matches(name); }) ? yes : no;
    }
    return notValid;
  }
};

class IsBundleItem final : public CategoryCheck {
  DECLARE_CLASS(IsBundleItem, CategoryCheck);

 private:
  // Offers limited in time count as bundles too.
  bool Matches(std::string_view category) const override { return category == "bundle" || category == "time_limited"; }
};
DEFINE_GAME_ACTION(IsBundleItem, FIELD(exchangeId), ANSWERS("isBundle", "isNotBundle"), FIELD(notValid));

class IsItemIAP final : public CategoryCheck {
  DECLARE_CLASS(IsItemIAP, CategoryCheck);

 private:
  bool Matches(std::string_view category) const override { return category == "iap"; }
};
DEFINE_GAME_ACTION(IsItemIAP, FIELD(exchangeId), ANSWERS("isIap", "isNotIap"), FIELD(notValid));

class IsRewardedAds final : public CategoryCheck {
  DECLARE_CLASS(IsRewardedAds, CategoryCheck);

 private:
  bool Matches(std::string_view category) const override { return category == "watch_ad"; }
};
DEFINE_GAME_ACTION(IsRewardedAds, FIELD(exchangeId), ANSWERS("isAds", "isNotAds"));

class CheckForLunchDinnerPack final : public Choice {
  DECLARE_CLASS(CheckForLunchDinnerPack, Choice);
  StringParam id;
  EventParam isLunchPackEvent, isDinnerPackEvent, isNormalMailEvent;

 private:
  EventParam Choose() override {
    // The first test accepts the text anywhere in the id, the second wants the whole id.
    // FreeStaminaB_2 raises the lunch event, while FreeStaminaC_2 is treated as normal mail.
    if (Contains(id.Get(), "FreeStaminaB")) return isLunchPackEvent;
    return id.Get() == "FreeStaminaC" ? isDinnerPackEvent : isNormalMailEvent;
  }
};
DEFINE_GAME_ACTION(CheckForLunchDinnerPack, FIELD(id), FIELD(isLunchPackEvent), FIELD(isDinnerPackEvent),
                   FIELD(isNormalMailEvent));

// An offer's figures

class AmountGetter : public Getter {
  DECLARE_CLASS(AmountGetter, Getter);
  FloatParam costAmount;
  IntParam resourceAmount;
  StringParam costType, resourceType;

 protected:
  // Sets type and amount together so that they describe the same reward. LowBits brings the 64-bit
  // amount down to what an integer parameter takes.
  void WriteResource(std::string type, int64_t amount) {
    resourceType.Set(std::move(type));
    resourceAmount.Set(LowBits(amount));
  }
};
DEFINE_CLASS(AmountGetter, "AmountGetter", FIELD(costAmount), FIELD(costType), FIELD(resourceAmount),
             FIELD(resourceType));

// Finds the price and the first reward of an offer, whether it can be had now or is on cooldown.
class GetExchangeAmount final : public AmountGetter {
  DECLARE_CLASS(GetExchangeAmount, AmountGetter);
  StringParam exchangeId;

 private:
  void Run() override {
    // Clearing comes first, so each early return below leaves an empty type and 0 instead of an
    // earlier offer's reward. The cost outputs are not cleared and keep their values on those
    // paths.
    WriteResource("", 0);
    if (!game::Shop()) return;
    const std::string id = exchangeId.Get();
    // A current offer takes precedence, and the cooldown map is asked only when there is none.
    const Offer offer = Offered(id) ? Offered(id) : OnCooldown(id);
    if (!offer) return;

    const model::CurrencyExchange& exchange = *offer->exchange;
    // Costs in other currencies are whole amounts and pass through unchanged. For real money the
    // store's own price and currency code are preferred over the configured cents.
    if (exchange.costType != "USCENTS") {
      WriteCost(exchange.costType, static_cast<double>(exchange.costAmount));
    } else if (const auto price = Use<platform::StorePrices>().Find(id)) {
      WriteCost(price->currencyCode, price->amount);
    } else {
      // Cents become dollars: 499 times 0.01 is rounded to 4.99, which removes stray digits left
      // by the multiplication.
      WriteCost("USD", RoundHalfEven(static_cast<double>(exchange.costAmount) * 0.01, 2));
    }
    // Guards the begin call below, which must not be dereferenced on an empty map.
    if (exchange.currenciesObtained.empty()) return;
    // Only the first entry is reported, so an exchange that gives several currencies shows just
    // the one that its container puts first.
    const auto& [type, amount] = *exchange.currenciesObtained.begin();
    WriteResource(type, amount);
  }

  void WriteCost(std::string type, double amount) {
    costType.Set(std::move(type));
    // A float holds whole numbers exactly only up to 16,777,216, so a cost of 16,777,217 would
    // come out one lower.
    costAmount.Set(static_cast<float>(amount));
  }
};
DEFINE_GAME_ACTION(GetExchangeAmount, FIELD(exchangeId));

class GetRandomExchangeAmount final : public AmountGetter {
  DECLARE_CLASS(GetRandomExchangeAmount, AmountGetter);
  StringParam rewardsJsonString;

 private:
  void Run() override {
    WriteResource("", 0);
    // Stops before parsing, so an empty input gives the cleared type and 0 set above.
    if (rewardsJsonString.Get().empty()) return;
    const auto rewards = model::JsonUtil::FromJson<model::CurrencyList>(rewardsJsonString.Get());
    // Takes the head of the list and ignores any further rewards.
    if (!rewards.empty()) WriteResource(rewards.front()->currencyType, rewards.front()->currencyAmount);
  }
};
DEFINE_GAME_ACTION(GetRandomExchangeAmount, FIELD(rewardsJsonString));

class GetExchangeRemainingPurchase final : public Getter {
  DECLARE_CLASS(GetExchangeRemainingPurchase, Getter);
  StringParam exchangeId;
  IntParam remainingPurchase;

 private:
  void Run() override {
    const Offer offer = Offered(exchangeId.Get());
    // A 0 can mean that the purchases are used up or that the id is not on offer. The output alone
    // does not tell the two apart.
    remainingPurchase.Set(offer ? offer->purchaseRemaining : 0);
  }
};
DEFINE_GAME_ACTION(GetExchangeRemainingPurchase, FIELD(exchangeId), FIELD(remainingPurchase));

class GetItemExpiryDate final : public Getter {
  DECLARE_CLASS(GetItemExpiryDate, Getter);
  StringParam exchangeId, expiryDate;

 private:
  void Run() override {
    const Offer offer = Offered(exchangeId.Get());
    // The result is empty both for an unknown offer and for one that has no expiry.
    expiryDate.Set(offer ? TicksOrEmpty(offer->expiry) : "");
  }
};
DEFINE_GAME_ACTION(GetItemExpiryDate, FIELD(exchangeId), FIELD(expiryDate));

class GetItemCoolDown final : public Getter {
  DECLARE_CLASS(GetItemCoolDown, Getter);
  StringParam exchangeId, cooldownDate;
  bool verbose = false;

 private:
  void Run() override {
    // Looks only among the offers on cooldown, so an id that is merely on offer gives an empty
    // date.
    const Offer offer = OnCooldown(exchangeId.Get());
    cooldownDate.Set(offer ? TicksOrEmpty(offer->cooldown) : "");
    if (!verbose) return;
    log::Warning("====== Getting Item Cooldown =====");
    log::Warning(offer ? model::JsonUtil::ToJson(offer)
                       : Format("No currency on cooldown with exchange id: {0}", exchangeId.Get()));
  }
};
DEFINE_GAME_ACTION(GetItemCoolDown, FIELD(exchangeId), FIELD(cooldownDate), FIELD(verbose));

// Refreshing the offers

class CheckPlayerCurrencyExchangeCache final : public engine::Action {
  DECLARE_CLASS(CheckPlayerCurrencyExchangeCache, Action);
  EventParam needUpdate;

 private:
  void OnEnter() override {
    // The limit is inclusive. With the last update at 50 seconds, the offers are fresh at 59.9 and
    // stale at 60.
    constexpr double STALE_AFTER_SECONDS = 10;
    // Time is counted from the start of the program, so CurrencyExchangeLastUpdate has to be on
    // that same scale for the difference to mean anything.
    const double now = Use<platform::Clock>().SinceStart().TotalSeconds();
    const bool stale = game::Shop() && now - game::Shop()->CurrencyExchangeLastUpdate() >= STALE_AFTER_SECONDS;
    // Either needUpdate is raised or the action finishes, never both. Having no shop counts as
    // fresh and takes the second way.
    stale ? Raise(needUpdate) : Finish();
  }
};
DEFINE_GAME_ACTION(CheckPlayerCurrencyExchangeCache, FIELD(needUpdate));

class GetPlayerCurrencyExchange final : public engine::Action {
  DECLARE_CLASS(GetPlayerCurrencyExchange, Action);
  bool waitUntilFinished = false;
  EventParam onResponse, onError;
  StringParam errorCode;

 private:
  void OnEnter() override {
    // Without waiting, the action finishes here and the request runs on behind it. Otherwise it is
    // the reply, good or bad, that finishes it.
    if (!waitUntilFinished) Finish();
    // Both handlers hold a copy of this callback, because they run after OnEnter has returned and
    // its locals are gone.
    const Callback<> finish = FinishLater();
    const auto succeed = [this, finish](const Shared<model::ResponseMessage>&) {
      Raise(onResponse);
      finish();
    };
    const auto fail = [this, finish](const std::string& why) {
      // The code is stored before onError is raised, so whatever reacts to the event can already
      // read it.
      errorCode.Set(why);
      Raise(onError);
      finish();
    };
    game::Shop()->RequestCurrencyExchanges({this, succeed}, {this, fail});
  }
};
DEFINE_GAME_ACTION(GetPlayerCurrencyExchange, FIELD(waitUntilFinished), FIELD(onResponse), FIELD(onError),
                   FIELD(errorCode));

}  // namespace

// The abstract bases AmountGetter and CategoryCheck and the PackGetter template stay out of this
// list, which names only the final actions.
void RegisterOfferChecks(engine::Registries& registries) {
  registries.actions.Add<GetAdsForRewardExchangeInfo, GetAdsForStaminaLobbyExchangeInfo, GetExchangeToPopup,
                         CheckForDemotionPack, CheckForRecoveryPack, CheckPlayerHasBankruptcyPack, CheckPromptInsurance,
                         IsBundleItem, IsItemIAP, IsRewardedAds, CheckForLunchDinnerPack, GetExchangeAmount,
                         GetRandomExchangeAmount, GetExchangeRemainingPurchase, GetItemExpiryDate, GetItemCoolDown,
                         CheckPlayerCurrencyExchangeCache, GetPlayerCurrencyExchange>();
}

}  // namespace tilehaven::actions
