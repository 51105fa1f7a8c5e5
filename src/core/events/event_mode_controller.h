// The client's state of one event type, or of one lobby without an event: its window, season, asset record and the
// player's standing. Time alone changes nothing: screens call CheckForConfigUpdates once NextEventUpdateTime has
// passed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/event.h"
#include "base/ordered_map.h"
#include "core/events/event_mode.h"
#include "model/player/leaderboard.h"

namespace tilehaven::engine {
template <class T>
class AssetRef;
class SceneObject;
}  // namespace tilehaven::engine

namespace tilehaven::model::response {
class ResponseLeaderboard;
}

namespace tilehaven::core {

// What an event match did to the player's standing.
struct PostEventMatchChangesStruct {
  DECLARE_STRUCT(PostEventMatchChangesStruct);

  int64_t PlayerPreviousRanking = 0;
  int64_t PlayerCurrentRanking = 0;
  int64_t PlayerPreviousWinnings = 0;
  int64_t PlayerCurrentWinnings = 0;
  // The milestone band in which the previous winnings lay; empty and 0 beyond the last milestone.
  model::CurrencyList Rewards;
  int64_t UpperLimit = 0;
  int64_t LowerLimit = 0;
  Shared<model::LeaderboardPlayer> nextPlayer;  // The rival to beat, or the leader's pursuer.
};

class EventModeController final : public IEventMode {
 public:
  using Registry = OrderedMap<std::string, Shared<EventModeController>>;
  using Milestones = OrderedMap<int64_t, model::CurrencyList>;

  // By event type or lobby type, for the run.
  static Registry& EventModeControllers();
  // Each gives the registered controller when there is one, and logs and gives none for what is missing.
  static Shared<EventModeController> Get(std::string_view eventType);
  static Shared<EventModeController> Create(const Shared<model::Event>& event);
  static Shared<EventModeController> Create(const Shared<model::Lobby>& lobby);

  Shared<model::Event> Event() const override { return event; }
  Handle<AssetConfig> EventAssetConfig() const override { return assetConfig; }
  int CurrentEventSeason() const override { return season; }
  EventState CurrentEventState() const override { return state; }
  DateTime EventStartTime() const override { return startTime; }
  DateTime EventOpenTime() const override { return openTime; }
  DateTime EventCloseTime() const override { return closeTime; }
  DateTime EventEndTime() const override { return endTime; }
  DateTime EventNotVisibleTime() const override { return notVisibleTime; }
  std::optional<DateTime> NextEventUpdateTime() const override { return nextUpdateTime; }

  Handle<EventModeController> ParentEventMode() const { return parent; }
  Handle<EventModeController> SubeventMode() const { return subevent; }
  Shared<model::Lobby> LobbyData() const { return lobby; }
  // The template of the main menu's button; empty until it has loaded.
  Handle<engine::SceneObject> EventModeButton() const;
  bool Disposed() const { return disposed; }

  void Initialize();
  // None is ignored.
  void UpdateController(const Shared<model::Event>& updatedEvent);
  void SetParentEventMode(Handle<EventModeController> newParent);
  void UpdateSeasonInfo();
  void UpdateEventState();
  // Evaluates the state again. A sub-event that has entered a new window first fetches the configuration.
  void CheckForConfigUpdates();
  void UpdateAssetConfig();
  void LoadAssetConfigSceneObject(const engine::AssetRef<engine::SceneObject>& reference);
  void Dispose();

  const std::string& LeaderboardKey();
  const std::optional<Milestones>& GetMilestoneRewardList();
  // The player's own row of the last read through this controller.
  Shared<model::LeaderboardPlayer> TournamentPlayer() const { return tournamentPlayer; }
  // A refusal reaches onFailure as "ERR_PROCESSING_ERROR".
  void RequestLeaderboardData(model::LeaderboardType leaderboardType, int topCount, int nearbyCount, bool forceUpdate,
                              bool scoreRequest, bool rankRequest, bool nextRankScoreRequest,
                              std::optional<std::vector<int>> seasonAndSubseason,
                              Callback<Shared<model::response::ResponseLeaderboard>> onSuccess,
                              Callback<std::string> onFailure = {});
  // Reads the leaderboard afresh and compares it with the last read.
  void GetPostEventMatchChanges(Callback<PostEventMatchChangesStruct> callback, Callback<std::string> onFailure = {});

  std::optional<PostEventMatchChangesStruct> CachedPostTournamentChanges;

  // With the button's template, or empty when it did not load.
  tilehaven::Event<Handle<engine::SceneObject>> onAssetLoadedEvent;
  // After every evaluation, whether or not the state changed.
  tilehaven::Event<> OnEventStateUpdate;

 private:
  static Shared<EventModeController> Register(std::string_view key, Shared<model::Event> event,
                                              Shared<model::Lobby> lobby, EventState state = EventState::UNAVAILABLE);
  void LinkSubevent();
  void Enter(EventState newState, std::optional<DateTime> until);

  Shared<model::Event> event;
  Shared<model::Lobby> lobby;
  Handle<AssetConfig> assetConfig;
  int season = 0;
  EventState state = EventState::UNAVAILABLE;
  DateTime startTime;
  DateTime openTime;
  DateTime closeTime;
  DateTime endTime;
  DateTime notVisibleTime;
  std::optional<DateTime> nextUpdateTime;
  // The start of the latest window that had begun when the state was evaluated: the configuration knows that window.
  std::optional<DateTime> begunWindowStart;
  Handle<EventModeController> parent;
  Handle<EventModeController> subevent;
  std::string leaderboardKey;
  Shared<model::LeaderboardPlayer> tournamentPlayer;
  std::optional<Milestones> milestones;
  bool checkingConfig = false;
  bool disposed = false;
};

}  // namespace tilehaven::core
