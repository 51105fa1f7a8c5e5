/*
 * Lets a graph branch on the state of events and lobbies, and read their season, limits and costs.
 * The event checks share a base that finds the event by its id and takes the time from the hub, so
 * that each subclass judges just one event at one moment. The lobby actions look into the current
 * match or the lobby configuration instead. Where a getter finds no entry, its outputs keep their
 * earlier values, so a graph can't tell a miss from the outputs alone. The function at the end
 * makes the actions known to the registry.
 */
#include "actions/checks/check_action.h"
#include "actions/checks/register.h"
#include "base/log.h"
#include "base/text.h"
#include "core/events/event_mode_controller.h"
#include "engine/registries.h"
#include "match/driver/game_network.h"
#include "model/config/config_currency.h"
#include "model/config/config_event.h"
#include "model/config/config_lobby.h"
#include "model/config/game_config.h"
#include "model/config/lobby.h"
#include "model/match/match_player.h"
#include "model/time/date_range.h"

namespace tilehaven::actions {
namespace {

// Holds is final here: a subclass answers through HoldsAt, and through HoldsForUnknownId when the
// id names no event. CanTell stays true, so one of the two answers is chosen even for an unknown
// id.
class EventCheck : public Check {
  DECLARE_CLASS(EventCheck, Check);
  StringParam eventId;

 protected:
  virtual bool HoldsAt(const model::Event& event, DateTime now) const = 0;
  // By default an unknown event is not open, not visible and not within its dates.
  virtual bool HoldsForUnknownId() const { return false; }

 private:
  bool Holds() final {
    const Shared<model::Event> event = core::ConfiguredEvent(eventId.Get());
    if (event) return HoldsAt(*event, game::Hub()->GetServerTime());
    log::Warning("Invalid event id");
    return HoldsForUnknownId();
  }
};
// The subclasses list just their two answers, so eventId is listed here for all of them.
DEFINE_CLASS(EventCheck, "EventCheck", FIELD(eventId));

class IsEventOpen final : public EventCheck {
  DECLARE_CLASS(IsEventOpen, EventCheck);

 private:
  bool HoldsAt(const model::Event& event, DateTime now) const override { return event.IsEventOpen(now); }
};
DEFINE_GAME_ACTION(IsEventOpen, ANSWERS("eventOpen", "eventClose"));

class IsEventClosed final : public EventCheck {
  DECLARE_CLASS(IsEventClosed, EventCheck);

 private:
  // An unknown event counts as closed, which agrees with the no that IsEventOpen gives for the
  // same id.
  bool HoldsForUnknownId() const override { return true; }
  bool HoldsAt(const model::Event& event, DateTime now) const override {
    const Shared<model::EventDateRange> window = event.GetNextEventDateRange(now);
    if (!window) log::Warning("Event is null.");
    // No coming window also means closed. This is worked out from the window and not as the
    // opposite of IsEventOpen, so a change to one check does not carry over to the other.
    return !window || window->IsClosed(now);
  }
};
// The yes answer is the closed one here, the reverse of the order in IsEventOpen.
DEFINE_GAME_ACTION(IsEventClosed, ANSWERS("eventClosed", "eventOpen"));

class IsEventVisible final : public EventCheck {
  DECLARE_CLASS(IsEventVisible, EventCheck);

 private:
  bool HoldsAt(const model::Event& event, DateTime now) const override {
    // That such a range exists is the whole answer; its dates are not looked at.
    return bool(event.GetPastVisibleEventDateRange(now));
  }
};
DEFINE_GAME_ACTION(IsEventVisible, ANSWERS("eventVisible", "eventInvisible"));

class IsEventWithinDateRange final : public EventCheck {
  DECLARE_CLASS(IsEventWithinDateRange, EventCheck);

 private:
  bool HoldsAt(const model::Event& event, DateTime now) const override { return event.IsEventOngoing(now); }
};
DEFINE_GAME_ACTION(IsEventWithinDateRange, ANSWERS("eventWithinDateRange", "eventOutOfDateRange"));

class GetEventSeasonNum final : public Getter {
  DECLARE_CLASS(GetEventSeasonNum, Getter);
  StringParam eventType;
  IntParam seasonNum;

 private:
  void Run() override {
    // A type without an event mode leaves seasonNum unchanged. The hub has to exist by now, since
    // it is followed without a test.
    if (const auto mode = game::Hub()->EventModes().ValueOr(eventType.Get())) seasonNum.Set(mode->CurrentEventSeason());
  }
};
DEFINE_GAME_ACTION(GetEventSeasonNum, FIELD(eventType), FIELD(seasonNum));

// Lobbies

class CheckIsEventLobby final : public Check {
  DECLARE_CLASS(CheckIsEventLobby, Check);
  StringParam lobbyLeaderboardID;

 private:
  bool Holds() override {
    const Shared<model::MatchPlayer> me = match::GameNetwork::GetMatchPlayerMe();
    for (const std::string& eventType : me->matchPlayerParticipatingEvents) {
      // The first event with a controller wins. If the player takes part in A and B and only B has
      // one, the output becomes B; if neither has one, the output keeps its old value and the
      // answer is no.
      if (!core::EventModeController::Get(eventType)) continue;
      lobbyLeaderboardID.Set(eventType);
      return true;
    }
    return false;
  }
};
DEFINE_GAME_ACTION(CheckIsEventLobby, ANSWERS("isEventLobby", "isNotEventLobby"), FIELD(lobbyLeaderboardID));

// Three outcomes are possible, so this is a Choice and not a Check.
class CheckIsBloodbathLobby final : public Choice {
  DECLARE_CLASS(CheckIsBloodbathLobby, Choice);
  IntParam lobbyID;
  StringParam lobbyType;
  EventParam isBloodBathLobby, isNotBloodBathLobby, isBloodBathBossLobby;

 private:
  EventParam Choose() override {
    // These two names decide by themselves, before the configuration is read and whatever lobbyID
    // holds.
    if (lobbyType.Get() == "TOURNAMENT_BLOODBATH") return isBloodBathLobby;
    if (lobbyType.Get() == "BOSS_BLOODBATH") return isBloodBathBossLobby;
    const auto type = TryParseEnum<model::LobbyType>(lobbyType.Get());
    const auto lobbies = core::Configured<model::ConfigLobby>();
    // A type that does not parse, a missing configuration and an unknown id all end as an empty
    // lobby, and so as isNotBloodBathLobby.
    const Shared<model::Lobby> lobby = type && lobbies ? lobbies->GetLobby(*type, lobbyID.Get()) : nullptr;
    return lobby && lobby->lobbyBloodBath ? isBloodBathLobby : isNotBloodBathLobby;
  }
};
DEFINE_GAME_ACTION(CheckIsBloodbathLobby, FIELD(lobbyID), FIELD(lobbyType), FIELD(isBloodBathLobby),
                   FIELD(isNotBloodBathLobby), FIELD(isBloodBathBossLobby));

class GetLobbyInformation final : public engine::RepeatableAction {
  DECLARE_CLASS(GetLobbyInformation, RepeatableAction);
  StringParam lobbyType, lobbyName, minChipsString, maxChipsString;
  IntParam lobbyId, minChips, maxChips, staminaCost, majorRankRequired;

 private:
  void Run() override {
    const auto config = core::Configured<model::ConfigLobby>();
    // The map is searched with the type's text as it stands, without parsing it as an enum first.
    // A miss at the type or at the id ends the run before any output is written.
    const auto* lobbies = config ? config->configLobbyMap.Find(lobbyType.Get()) : nullptr;
    const Shared<model::Lobby> lobby = lobbies ? lobbies->ValueOr(lobbyId.Get()) : nullptr;
    if (!lobby) return;
    lobbyName.Set(ToLower(lobby->lobbyDisplayID));
    staminaCost.Set(lobby->lobbyStaminaCost);
    majorRankRequired.Set(LowBits(lobby->lobbyMajorRankRequirement));
    // A lobby open to every purse has no chip range; its other values stand.
    if (!lobby->lobbyChipRequirements) return;
    const auto& chips = *lobby->lobbyChipRequirements;
    // The numbers can wrap where the texts do not: a minimum of 3,000,000,000 gives -1294967296 in
    // minChips but "3000000000" in minChipsString. A graph that shows large amounts needs the
    // text.
    minChips.Set(LowBits(chips.min));
    minChipsString.Set(std::to_string(chips.min));
    maxChips.Set(LowBits(chips.max));
    maxChipsString.Set(std::to_string(chips.max));
  }
};
DEFINE_GAME_ACTION(GetLobbyInformation, FIELD(lobbyType), FIELD(lobbyId), FIELD(lobbyName), FIELD(minChips),
                   FIELD(minChipsString), FIELD(maxChips), FIELD(maxChipsString), FIELD(staminaCost),
                   FIELD(majorRankRequired));

class GetConfigStaminaMaxCapacityMultiplier final : public engine::Action {
  DECLARE_CLASS(GetConfigStaminaMaxCapacityMultiplier, Action);
  FloatParam multiplier;

 private:
  // Without the section it writes nothing, but finishes all the same: a graph waiting on it would wait for good.
  void OnEnter() override {
    if (const Shared<model::ConfigCurrency> currency = game::CurrencyConfig()) {
      multiplier.Set(static_cast<float>(currency->configStaminaMaxCapacityMultiplier));
    }
    Finish();
  }
};
DEFINE_GAME_ACTION(GetConfigStaminaMaxCapacityMultiplier, FIELD(multiplier));

}  // namespace

void RegisterEventChecks(engine::Registries& registries) {
  // EventCheck is left out because it is abstract and only its subclasses can be created.
  registries.actions
      .Add<IsEventOpen, IsEventClosed, IsEventVisible, IsEventWithinDateRange, GetEventSeasonNum, CheckIsEventLobby,
           CheckIsBloodbathLobby, GetLobbyInformation, GetConfigStaminaMaxCapacityMultiplier>();
}

}  // namespace tilehaven::actions
