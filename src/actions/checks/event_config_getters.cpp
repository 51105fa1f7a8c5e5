/*
 * Copies what is configured for an event into a graph's parameters: screen addresses, the date of
 * rewards and the price of a refill. The shared base finds the records by the event's type, and
 * each action picks the steps that suit its kind of event. The presentation and the refill are
 * looked up separately, so one can be missing while the other is still written. Three of the
 * actions finish within OnEnter; the one for a coming event waits until its record is loaded. In
 * every case the action finishes even if nothing was found, so the graph goes on.
 */
#include "actions/checks/check_action.h"
#include "actions/checks/register.h"
#include "actions/checks/tournament_exchanges.h"
#include "base/log.h"
#include "base/text.h"
#include "core/events/boss_controller.h"
#include "core/events/event_mode_controller.h"
#include "core/records/event_asset_configs.h"
#include "engine/registries.h"
#include "model/config/config_event.h"
#include "model/config/game_config.h"
#include "model/time/date_range.h"
#include "model/util/date_time_util.h"

// Each kind of event puts its own word before the names of the same parameters.
#define SCREEN_OUTPUTS(kind)                                                             \
  FIELD_AS(tag, kind "Tag"), FIELD_AS(rewardsTemplate, kind "RewardsTemplateReference"), \
      FIELD_AS(leaderboardTemplate, kind "LeaderboardTemplateReference"),                \
      FIELD_AS(infoTemplate, kind "InfoTemplateReference"), FIELD(framePrefix)
// The kind must be a string literal, since it is joined to the next literal: "boss" gives
// "bossLobbyType" and "bossEventID". The names framePrefix and exchangeID stay the same for every
// kind.
#define EVENT_PARAMETERS(kind)                                                               \
  SCREEN_OUTPUTS(kind), FIELD_AS(type, kind "LobbyType"), FIELD_AS(eventID, kind "EventID"), \
      FIELD_AS(lobbyTemplate, kind "LobbyTemplateReference"),                                \
      FIELD_AS(rankUpdateTemplate, kind "RankUpdateTemplateReference"),                      \
      FIELD_AS(rewardDate, kind "RewardDistributionDate"), FIELD(exchangeID), FIELD_AS(refillCost, kind "RefillCost")

namespace tilehaven::actions {
namespace {

// Hands a graph the addresses of an event's screens, the date of its rewards, and the price of a refill.
class EventConfigGetter : public engine::Action {
 public:
  // The type is the input that every lookup starts from. The role of exchangeID varies: the
  // tournament actions overwrite it, while GetBossConfig reads the value that the graph has put
  // there.
  StringParam type, eventID, tag, framePrefix, rewardDate, exchangeID;
  StringParam lobbyTemplate, rewardsTemplate, leaderboardTemplate, infoTemplate, rankUpdateTemplate;
  // Holds the low half of the 64-bit cost.
  IntParam refillCost;

 protected:
  // Empty, with a warning, when the record is missing or of another kind.
  template <class Config>
  Handle<Config> Expect(const Handle<core::AssetConfig>& config) const {
    if (!config.As<Config>()) log::Warning("{0} asset config not found!", type.Get());
    return config.As<Config>();
  }

  void WriteScreens(const core::TournamentAssetConfig& config) {
    tag.Set(config.TournamentTag());
    lobbyTemplate.Set(config.TournamentLobbyTemplateReference().Address());
    rewardsTemplate.Set(config.TournamentRewardsTemplateReference().Address());
    leaderboardTemplate.Set(config.TournamentLeaderboardTemplateReference().Address());
    infoTemplate.Set(config.TournamentInfoTemplateReference().Address());
    framePrefix.Set(config.TournamentFramePrefix());
  }

  // Of the event mode's record, which it also gives back.
  template <class Config>
  Handle<Config> WritePresentation() {
    // Without a hub or a mode for this type, an empty record goes on to Expect, which logs the
    // warning. Nothing is written then, not even the reward date.
    const auto mode = game::Hub() ? game::Hub()->EventModes().ValueOr(type.Get()) : nullptr;
    const Handle<Config> config = Expect<Config>(mode ? mode->EventAssetConfig() : nullptr);
    if (!config) return nullptr;
    WriteScreens(*config);
    eventID.Set(config->EventID());
    rankUpdateTemplate.Set(config->TournamentUpdatePromptTemplateReference().Address());
    WriteRewardDate();
    return config;
  }

  // Gives the exchange, when it is configured.
  Shared<model::CurrencyExchange> WriteRefillCost() {
    // Reads exchangeID, so whoever sets that parameter must do so before this call. An id that is
    // not configured leaves refillCost as it was.
    const Shared<model::CurrencyExchange> exchange = ConfiguredExchange(exchangeID.Get());
    if (exchange) refillCost.Set(LowBits(exchange->costAmount));
    return exchange;
  }

  Shared<model::CurrencyExchange> WriteTournamentRefill() {
    const TournamentExchanges* tournament = TournamentExchanges::Of(type.Get());
    // A type that is no tournament clears the id, so that one from an earlier run does not remain.
    // The price is not cleared with it.
    exchangeID.Set(tournament ? tournament->GemId() : "");
    return tournament ? WriteRefillCost() : nullptr;
  }

 private:
  void WriteRewardDate() {
    // The event is looked up by type and not by the eventID written just before.
    const Shared<model::Event> event = core::ConfiguredEvent(type.Get());
    if (!event) return;
    const DateTime now = game::Hub()->GetServerTime();
    Shared<model::EventDateRange> window = event->GetNextEventDateRange(now);
    // Once no window is to come, a past one that is still visible supplies the date, so it can be
    // shown after the event has ended. With neither, rewardDate is left alone.
    if (!window) window = event->GetPastVisibleEventDateRange(now);
    if (window) rewardDate.Set(model::DateTimeUtil::GetDateTimeString(window->end, "d-M-yyyy h:mm tt"));
  }
};

class GetTournamentConfig final : public EventConfigGetter {
  DECLARE_CLASS(GetTournamentConfig, EventConfigGetter);
  IntParam tournamentRefillGained;

 private:
  void OnEnter() override {
    // The result is not needed: the refill below does not depend on the asset record.
    WritePresentation<core::TournamentAssetConfig>();
    if (const Shared<model::CurrencyExchange> exchange = WriteTournamentRefill()) {
      // Of cannot give null here, because WriteTournamentRefill returns an exchange only after
      // finding the tournament for the same type. The amount gained is the one in the tournament's
      // own currency; if the exchange does not give that currency, the output stays unchanged.
      const int64_t* gained = exchange->currenciesObtained.Find(TournamentExchanges::Of(type.Get())->currency);
      if (gained) tournamentRefillGained.Set(LowBits(*gained));
    }
    Finish();
  }
};
DEFINE_GAME_ACTION(GetTournamentConfig, EVENT_PARAMETERS("tournament"), FIELD(tournamentRefillGained));

class GetBloodbathConfig final : public EventConfigGetter {
  DECLARE_CLASS(GetBloodbathConfig, EventConfigGetter);
  StringParam revivePromptTemplateReference, resultsScreenTemplateReference, matchHistoryTemplateReference;

 private:
  void OnEnter() override {
    // The presentation is written first, as part of the argument. The three extra screens follow
    // only if the record has them.
    if (const auto* screens = core::BloodbathScreens::Of(WritePresentation<core::TournamentAssetConfig>())) {
      revivePromptTemplateReference.Set(screens->RevivePromptTemplateReference().Address());
      resultsScreenTemplateReference.Set(screens->ResultsScreenTemplateReference().Address());
      matchHistoryTemplateReference.Set(screens->MatchHistoryTemplateReference().Address());
    }
    WriteTournamentRefill();
    Finish();
  }
};
// A bloodbath uses the prefix "tournament" too, so the shared outputs have the same names as in
// GetTournamentConfig.
DEFINE_GAME_ACTION(GetBloodbathConfig, EVENT_PARAMETERS("tournament"), FIELD(revivePromptTemplateReference),
                   FIELD(resultsScreenTemplateReference), FIELD(matchHistoryTemplateReference));

class GetBossConfig final : public EventConfigGetter {
  DECLARE_CLASS(GetBossConfig, EventConfigGetter);
  BoolParam bossThemed;
  IntParam bossMaxLevel;
  StringParam bossMatchOuttroTemplateReference;

 private:
  void OnEnter() override {
    if (const auto config = WritePresentation<core::BossAssetConfig>()) {
      bossThemed.Set(config->Themed());
      bossMatchOuttroTemplateReference.Set(config->BossMatchOuttro().Address());
      // The highest level is asked for separately for bloodbath bosses, which are told apart by
      // their event id: "BOSS_BLOODBATH" passes true. The id comes from the record and not from
      // the graph's type.
      bossMaxLevel.Set(game::Hub()->BossController()->GetBossMaxLevel(Contains(config->EventID(), "BLOODBATH")));
    }
    // Stands outside the condition, so the price is written even when the boss record is missing.
    WriteRefillCost();
    Finish();
  }
};
DEFINE_GAME_ACTION(GetBossConfig, EVENT_PARAMETERS("boss"), FIELD(bossThemed), FIELD(bossMaxLevel),
                   FIELD(bossMatchOuttroTemplateReference));

class GetPreEventConfig final : public EventConfigGetter {
  DECLARE_CLASS(GetPreEventConfig, EventConfigGetter);

 private:
  void OnEnter() override {
    // FinishLater keeps the action open after OnEnter returns. The callback calls finish whether
    // or not the record fits, since otherwise the graph would wait for good.
    const auto onLoaded = [this, finish = FinishLater()](const Handle<core::AssetConfig>& loaded) {
      if (const auto config = Expect<core::TournamentAssetConfig>(loaded)) WriteScreens(*config);
      finish();
    };
    core::AssetConfig::GetAssetConfig(type.Get(), false, {this, onLoaded});
  }
};
// The macro leaves out type and lobbyTemplate, so both are named here: the lobby address goes out
// as the pre-event screen. There are no parameters for dates or refills, as this action never
// writes them.
DEFINE_GAME_ACTION(GetPreEventConfig, SCREEN_OUTPUTS("preEvent"), FIELD_AS(type, "eventType"),
                   FIELD_AS(lobbyTemplate, "preEventScreenTemplateReference"));

}  // namespace

void RegisterEventConfigGetters(engine::Registries& registries) {
  registries.actions.Add<GetTournamentConfig, GetBloodbathConfig, GetBossConfig, GetPreEventConfig>();
}

}  // namespace tilehaven::actions
