/*
 * Keeps one controller per key for the current run and works out from the configuration and the
 * server's clock which phase an event is in, until when, and in which season. Creating a
 * controller registers it, links its first sub-event, evaluates the state and then asks for its
 * assets. Later checks evaluate the state again or, for a sub-event whose new window has begun,
 * request a fresh configuration first. It also fetches leaderboard data and compares the player's
 * standing before and after a match. Listeners learn of state changes and loaded buttons through
 * events.
 */
#include "core/events/event_mode_controller.h"

#include <algorithm>

#include "base/log.h"
#include "base/run_state.h"
#include "core/events/leaderboard_controller.h"
#include "core/hub/configured.h"
#include "core/player/player_controller.h"
#include "core/records/asset_config.h"
#include "model/codec/json_util.h"
#include "model/config/config_event.h"
#include "model/config/config_leaderboard.h"
#include "model/config/config_lobby.h"
#include "model/config/game_config.h"
#include "model/config/season_counter.h"
#include "model/messages/response_status.h"
#include "model/time/date_range.h"

namespace tilehaven::core {
namespace {

using model::JsonUtil;
using model::LeaderboardPlayer;
using model::response::ResponseLeaderboard;

constexpr int POST_MATCH_TOP_ROWS = 3;
constexpr int POST_MATCH_NEARBY_ROWS = 7;

Shared<model::SeasonNames> Seasons() {
  const auto counter = Configured<model::SeasonCounter>();
  return counter ? counter->seasons : nullptr;
}

Shared<model::Event> FindEvent(std::string_view eventType) {
  Shared<model::Event> event = ConfiguredEvent(eventType);
  if (!event) log::Warning("Unable to find any Event of type: {0}", eventType);
  return event;
}

// A configuration without lobbies binds none.
Shared<model::Lobby> FindLobbyOf(const model::Event& event) {
  const auto config = Configured<model::ConfigLobby>();
  if (!config) return nullptr;
  for (const auto& [type, lobbies] : config->configLobbyMap) {
    // Only the lobby numbered 1 of each type is looked at; an event named by a later lobby alone
    // is not found.
    Shared<model::Lobby> first = lobbies.ValueOr(1);
    if (first && first->lobbyEventType == event.eventType) return first;
  }
  return nullptr;
}

// Finds the band between two milestones that holds the previous winnings, relying on ascending
// scores. With milestones at 100, 500 and 1000 and winnings of 300, the band is 100 to 500 with
// the rewards of 500. Winnings of exactly 500 still fall in that band. Above the last milestone
// the changes are left untouched.
void SetMilestoneBand(PostEventMatchChangesStruct& changes, const EventModeController::Milestones& milestones) {
  int64_t lower = 0;
  for (const auto& [score, rewards] : milestones) {
    if (score >= changes.PlayerPreviousWinnings) {
      changes.Rewards = rewards;
      changes.UpperLimit = score;
      changes.LowerLimit = lower;
      return;
    }
    lower = score;
  }
}

// A key that names no known leaderboard falls back to chips won, so the request can still be made.
model::LeaderboardType LeaderboardTypeOf(std::string_view key) {
  try {
    return ParseEnum<model::LeaderboardType>(key);
  } catch (const Error& error) {
    log::Warning("Unable to parse tournament leaderboad with {0}, exception: {1}", key, error.what());
    return model::LeaderboardType::LEADERBOARD_CHIPS_WON;
  }
}

// Picks the row above the player's own, or for the leader the row below. With rows A, B, C and the
// player in B at rank 5, the rival is A; at rank 1 it would be C. The result is null when the
// player is not listed or has no neighbour on that side.
Shared<LeaderboardPlayer> FindRival(const std::vector<Shared<LeaderboardPlayer>>& rows, std::string_view playerID) {
  const auto own = std::ranges::find_if(rows, [&](const auto& row) { return row && row->_id == playerID; });
  if (own == rows.end()) return nullptr;
  if ((*own)->leaderboardRank == 1) return own + 1 == rows.end() ? nullptr : own[1];
  return own == rows.begin() ? nullptr : own[-1];
}

}  // namespace

DEFINE_CLASS(PostEventMatchChangesStruct, "PostEventMatchChangesStruct", FIELD(PlayerPreviousRanking),
             FIELD(PlayerCurrentRanking), FIELD(PlayerPreviousWinnings), FIELD(PlayerCurrentWinnings), FIELD(Rewards),
             FIELD(UpperLimit), FIELD(LowerLimit), FIELD(nextPlayer));

EventModeController::Registry& EventModeController::EventModeControllers() { return PerRun<Registry>(); }

// An event type already registered is answered without touching the configuration, so a sub-event
// that refers back gets the existing controller.
Shared<EventModeController> EventModeController::Get(std::string_view eventType) {
  if (const auto* known = EventModeControllers().Find(eventType)) return *known;
  return Create(FindEvent(eventType));
}

Shared<EventModeController> EventModeController::Create(const Shared<model::Event>& event) {
  if (!event) {
    log::Error("Event should not be null");
    return nullptr;
  }
  if (const auto* known = EventModeControllers().Find(event->eventType)) return *known;
  return Register(event->eventType, event, FindLobbyOf(*event));
}

Shared<EventModeController> EventModeController::Create(const Shared<model::Lobby>& lobby) {
  if (!lobby) {
    log::Error("Lobby data should not be null");
    return nullptr;
  }
  // A lobby without an event is keyed by its own type and is open from the start, as there is no
  // window to evaluate.
  if (lobby->lobbyEventType.empty()) {
    if (const auto* known = EventModeControllers().Find(lobby->lobbyType)) return *known;
    return Register(lobby->lobbyType, nullptr, lobby, EventState::OPEN);
  }
  // The controller may have been made from the event alone, or with an older lobby object, so it
  // takes the one given now.
  if (const auto* known = EventModeControllers().Find(lobby->lobbyEventType)) {
    (*known)->lobby = lobby;
    return *known;
  }
  return Register(lobby->lobbyType, FindEvent(lobby->lobbyEventType), nullptr);
}

Shared<EventModeController> EventModeController::Register(std::string_view key, Shared<model::Event> event,
                                                          Shared<model::Lobby> lobby, EventState state) {
  const auto mode = MakeShared<EventModeController>();
  mode->event = std::move(event);
  mode->lobby = std::move(lobby);
  mode->state = state;
  // Entered first, so that season counters which name each other as sub-events cannot recurse without end.
  EventModeControllers()[key] = mode;
  mode->Initialize();
  return mode;
}

// The order matters: the state update also settles the season, which the asset step needs to tell
// whether the season is themed.
void EventModeController::Initialize() {
  LinkSubevent();
  UpdateEventState();
  UpdateAssetConfig();
}

void EventModeController::LinkSubevent() {
  const Shared<model::SeasonNames> seasons = Seasons();
  // An event that has had no season yet has no sub-event to link.
  if (!event || !seasons || seasons->getLatestSeason(event->eventType) <= 0) return;
  const Shared<model::SeasonDetail> detail = seasons->getLatestSeasonDetail(event->eventType);
  if (!detail || !detail->subseasons || detail->subseasons->empty()) return;
  // Only the first sub-season's event is linked. Telling it its parent makes it count its season
  // again, this time from the parent's sub-seasons.
  subevent = Get(detail->subseasons->begin()->first).Get();
  if (subevent) subevent->SetParentEventMode(this);
}

// A null event leaves the present one in place; any other replaces it and runs the whole
// initialization again.
void EventModeController::UpdateController(const Shared<model::Event>& updatedEvent) {
  if (!updatedEvent) return;
  event = updatedEvent;
  Initialize();
}

void EventModeController::SetParentEventMode(Handle<EventModeController> newParent) {
  parent = std::move(newParent);
  UpdateSeasonInfo();
}

void EventModeController::UpdateSeasonInfo() {
  if (!event) return;
  const Shared<model::SeasonNames> seasons = Seasons();
  if (parent) {
    const model::Event& owner = *parent->event;
    const auto detail = seasons ? seasons->getCurrentSubseasonDetail({owner.eventType, event->eventType}) : nullptr;
    // Capped by the number of sub-seasons the parent declares: a counted season of 6 with 4
    // sub-seasons gives 4. Without a detail it is 0, meaning not yet known.
    season = detail ? std::min(detail->item1.season, owner.eventSubseasons) : 0;
  } else if (seasons && seasons->Contains(event->eventType)) {
    // When the counter does not list the event, the season found earlier is kept.
    season = seasons->getCurrentSeason(event->eventType);
  }
  log::Info("EventModeController: Current event - {0}_{1}", event->eventType, season);
}

void EventModeController::UpdateEventState() {
  if (!event) {
    // With a lobby but no event, the state given at registration stands and no update is raised.
    if (!lobby) state = EventState::UNAVAILABLE;
    return;
  }
  UpdateSeasonInfo();
  const DateTime now = GameClient::Current()->GetServerTime();
  Shared<model::EventDateRange> window = event->GetNextEventDateRange(now);
  // Remembers the window that has begun, so that CheckForConfigUpdates can tell a later one from
  // it.
  if (window && window->start && !window->IsBeforeRange(now)) begunWindowStart = window->start;
  // The state logged here is still the one from the previous evaluation.
  log::Info("#### Event Name: {0}, Event State: {1}, NextEventDateRange: {2}", event->eventType, EnumName(state),
            JsonUtil::ToLogJson(window));

  // Each branch also notes when the phase ends. For a window that starts at 10:00, opens at 12:00,
  // closes at 18:00, ends at 20:00 and stays visible until 22:00, 11:00 gives START until 12:00,
  // 13:00 gives OPEN until 18:00, 19:00 gives CLOSE until 20:00 and 21:00 gives END until 22:00.
  if (event->IsEventOngoing(now)) {
    if (event->IsEventOpen(now)) {
      Enter(EventState::OPEN, window->close);
    } else if (window->IsInitializing(now)) {
      Enter(EventState::START, window->open);
    } else if (window->IsClosed(now)) {
      Enter(EventState::CLOSE, window->end);
    } else {
      log::Error("{0} Event is Ongoing but evaluated to UNAVAILABLE state!", event->eventType);
      Enter(EventState::UNAVAILABLE, window->start);
    }
  } else if (const Shared<model::EventDateRange> past = event->GetPastVisibleEventDateRange(now)) {
    // The next window is set aside, so the times published below are those of the event that has
    // just ended.
    window = past;
    Enter(EventState::END, window->endVisible);
  } else {
    // Waits for the next window to start; with none scheduled there is no update time.
    Enter(EventState::UNAVAILABLE, window ? window->start : std::nullopt);
  }

  // Without a window the times of the last evaluated one remain. A bound that the window lacks
  // becomes a default DateTime.
  if (window) {
    startTime = window->start.value_or(DateTime());
    openTime = window->open.value_or(DateTime());
    closeTime = window->close.value_or(DateTime());
    endTime = window->end.value_or(DateTime());
    notVisibleTime = window->endVisible.value_or(DateTime());
  }
  // Raised after every evaluation, even if the state is the same, and last, so that listeners read
  // matching state and times.
  OnEventStateUpdate.Raise();
}

void EventModeController::Enter(EventState newState, std::optional<DateTime> until) {
  state = newState;
  nextUpdateTime = until;
}

void EventModeController::CheckForConfigUpdates() {
  // One request at a time: calls made while an answer is pending do nothing.
  if (checkingConfig) return;
  const Handle<GameClient> hub = GameClient::Current();
  // Only the server knows the sub-season of a new window, and only once that window has begun: before, it still counts
  // the last one. The hub hands its answer to UpdateController.
  const DateTime now = hub->GetServerTime();
  const auto window = parent && event ? event->GetNextEventDateRange(now) : nullptr;
  if (window && !window->IsBeforeRange(now) && window->start != begunWindowStart) {
    // Set before the request, so that an answer arriving at once still clears it. Success and
    // failure both do so; after a failure the window start is still unrecorded, and the next check
    // asks again.
    checkingConfig = true;
    const auto done = [this](const auto&) { checkingConfig = false; };
    hub->DoRequestGameConfig({this, done}, {this, done});
    return;
  }
  UpdateEventState();
}

void EventModeController::UpdateAssetConfig() {
  if (!event && !lobby) return;
  const bool themed = event && std::ranges::count(event->eventThemedSeasons, season) > 0;
  const auto onLoaded = [this](const Handle<AssetConfig>& config) {
    assetConfig = config;
    if (config) LoadAssetConfigSceneObject(config->LobbyButton());
  };
  // An event's assets go by its type; a lobby without an event uses the lobby type.
  AssetConfig::GetAssetConfig(event ? event->eventType : lobby->lobbyType, themed, {this, onLoaded});
}

void EventModeController::LoadAssetConfigSceneObject(const engine::TemplateRef& reference) {
  // Nothing to wait for: listeners are told at once, also when the configuration names no button.
  if (!reference || reference.Held().Succeeded()) {
    onAssetLoadedEvent.Raise(reference.Held().Result());
    return;
  }
  // A failed load is let go before holding again, so that the button gets another attempt.
  if (reference.Held().Status() == engine::LoadStatus::Failed) reference.Release();
  reference.Hold().Then(
      this, [this](const engine::AssetLoad<engine::SceneObject>& load) { onAssetLoadedEvent.Raise(load.Result()); });
}

Handle<engine::SceneObject> EventModeController::EventModeButton() const {
  return assetConfig ? assetConfig->LobbyButton().Held().Result() : nullptr;
}

void EventModeController::Dispose() {
  event = nullptr;
  assetConfig = nullptr;
  disposed = true;
}

// Built on first use and then kept; that first use needs an event. An event type of CHIPS_WON
// gives LEADERBOARD_CHIPS_WON, which is both the key of the score rewards and the name parsed as a
// leaderboard type.
const std::string& EventModeController::LeaderboardKey() {
  if (leaderboardKey.empty()) leaderboardKey = "LEADERBOARD_" + event->eventType;
  return leaderboardKey;
}

const std::optional<EventModeController::Milestones>& EventModeController::GetMilestoneRewardList() {
  const auto leaderboards = Configured<model::ConfigLeaderboard>();
  // Once found, the list is copied and not looked up again. While it is missing, each call tries
  // anew.
  if (!milestones && leaderboards) {
    const Milestones* found = leaderboards->configLeaderboardScoreRewards.Find(LeaderboardKey());
    if (found) milestones = *found;
  }
  return milestones;
}

void EventModeController::RequestLeaderboardData(model::LeaderboardType leaderboardType, int topCount, int nearbyCount,
                                                 bool forceUpdate, bool scoreRequest, bool rankRequest,
                                                 bool nextRankScoreRequest,
                                                 std::optional<std::vector<int>> seasonAndSubseason,
                                                 Callback<Shared<ResponseLeaderboard>> onSuccess,
                                                 Callback<std::string> onFailure) {
  const Handle<GameClient> hub = GameClient::Current();
  // Without a hub or leaderboard neither callback is called.
  if (!hub || !hub->Leaderboard()) return;
  const auto fail = [leaderboardType, onFailure](const std::string& error) {
    log::Warning("Unable to call leaderboard for type: {0}", EnumName(leaderboardType));
    onFailure(error);
  };
  const auto read = [this, onSuccess, fail](const Shared<LeaderboardController::LeaderboardData>& entry) {
    if (!entry) return fail(EnumName(model::CommonResponseStatus::ERR_PROCESSING_ERROR));
    // Stored before onSuccess, so the callback already sees the player's new standing.
    tournamentPlayer = entry->data->responseLeaderboardPlayer;
    onSuccess(entry->data);
  };
  // A rank request also asks for the score, whatever scoreRequest says.
  hub->Leaderboard()->GetLeaderboardData(leaderboardType, topCount, nearbyCount, {this, read}, {this, fail},
                                         scoreRequest || rankRequest, rankRequest, nextRankScoreRequest, forceUpdate,
                                         std::move(seasonAndSubseason));
}

void EventModeController::GetPostEventMatchChanges(Callback<PostEventMatchChangesStruct> callback,
                                                   Callback<std::string> onFailure) {
  // Taken before the request, because its answer overwrites tournamentPlayer. If no standing was
  // ever loaded, the previous values keep their defaults.
  PostEventMatchChangesStruct before;
  if (tournamentPlayer) {
    before.PlayerPreviousWinnings = tournamentPlayer->leaderboardScore;
    before.PlayerPreviousRanking = tournamentPlayer->leaderboardRank;
  }
  if (GetMilestoneRewardList()) SetMilestoneBand(before, *milestones);

  const auto complete = [this, before, callback](const Shared<ResponseLeaderboard>& response) {
    log::Info(response->ToString());
    // Works on a copy, as the captured values are constant within the callback.
    PostEventMatchChangesStruct changes = before;
    if (tournamentPlayer) {
      changes.PlayerCurrentWinnings = tournamentPlayer->leaderboardScore;
      changes.PlayerCurrentRanking = tournamentPlayer->leaderboardRank;
    }
    if (const auto& nearby = response->responseNearbyLeaderboard) {
      changes.nextPlayer = FindRival(*nearby, GameClient::Current()->Player()->Id());
    }
    log::Info(JsonUtil::ToLogJson(changes));
    // Cached before the callback, so that whoever it notifies can already read the result.
    CachedPostTournamentChanges = changes;
    callback(changes);
  };
  // Forces an update because cached rows could still show the standing from before the match.
  RequestLeaderboardData(LeaderboardTypeOf(LeaderboardKey()), POST_MATCH_TOP_ROWS, POST_MATCH_NEARBY_ROWS,
                         /*forceUpdate=*/true, /*scoreRequest=*/true, /*rankRequest=*/true,
                         /*nextRankScoreRequest=*/false, std::nullopt, {this, complete}, std::move(onFailure));
}

}  // namespace tilehaven::core
