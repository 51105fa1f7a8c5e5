// The match driver. It holds the client's copy of the table and the match, takes the server's steps from its queue one
// at a time, has the table show each, and sends the player's choices back. When a step is missing or the table no
// longer agrees with the record, it asks for the whole match and rebuilds the table from that.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/net/replies.h"
#include "engine/scene/scene_singleton.h"
#include "match/driver/option_container.h"
#include "model/match/match.h"
#include "ui/scene/spin_lock.h"

namespace tilehaven::ui {
class UIScreenController;
}

namespace tilehaven::match {

class Tile;

class GameNetwork final : public engine::SceneSingleton<GameNetwork> {
  DECLARE_CLASS(GameNetwork, engine::SceneSingleton<GameNetwork>);

  using OptionContainer = tilehaven::match::OptionContainer;
  using Step = Shared<model::response::ResponseMatchAction>;
  using KongList = std::vector<Shared<model::MatchKong>>;
  using PlayerMap = OrderedMap<int32_t, Shared<model::MatchPlayer>>;

  // The choice for the next match, kept while the client waits for its table.
  struct PlayAgainCache {
    PlayAgainCache() = default;
    PlayAgainCache(int playAgainChipBoost, int playAgainTileSwap);
    explicit PlayAgainCache(const model::request::RequestJoinTable& request);
    explicit PlayAgainCache(const model::request::RequestSetTablePlayerReady& request);

    int chipBoost = 0;
    int tileSwap = 0;
  };

  // Records. The first two are empty without a driver, a match or that seat.

  static Shared<model::MatchPlayer> GetMatchPlayerMe();
  static Shared<model::MatchPlayer> GetMatchPlayer(int serverSeat);
  static bool PlayerHasExtraTile(int serverSeat);
  static KongList GetMeldMatchKongs(const KongList& kongs);
  static KongList GetBonusMatchKongs(const KongList& kongs);
  void PlayerLoggedIn(Shared<model::GameConfig> config, const Shared<model::Player>& player);
  // The hub keeps the player's record; the driver needs no copy.
  void UpdateCachedPlayer(const Shared<model::Player>&) {}

  // The queue and resynchronisation

  // Presents one step.
  engine::Routine UpdateResponseMatchAction(Step action, bool matchEnd, bool isReplay);
  // Rebuilds the table from a snapshot. An empty table or lobby leaves the present one. Without a match the snapshot is
  // a refusal, and `status` tells which.
  engine::Routine UpdateMatchState(Shared<model::Match> snapshot, Shared<model::Table> newTable,
                                   Shared<model::Lobby> newLobby, std::string status = {});
  void RequestResyncMatchState(std::string matchID, bool force);
  void SetResyncOngoing();
  // After a login that brings no match. While the state of a match is asked for, the server no longer runs it: the
  // table ends in its result, or in the menu with a message. Whether the driver takes it from here.
  bool ResumeWithoutMatch();
  void UpdateNextExpectedResponseTime(bool gameStart, bool isReplay);
  // Also stops whatever is still being shown.
  void ResetBoard();
  void StopConsumeResponseMatchAction();
  // The table driver's and this one's.
  void StopAllTasks();
  Shared<model::ResponseMessage> PopFirstResponseMatchAction();

  // Joining and starting

  void ProcessResponseJoinTable(const Shared<model::response::ResponseJoinTable>& response);
  void UpdateCachedTable(Shared<model::Table> newTable);
  void PromptJoinTable();
  // Whether a request was sent.
  bool JoinTableCallback(int chipBoost, int tileSwap);
  void OnPlayAgainPressed(int chipBoost, int tileSwap, Callback<> onSuccess, Callback<> onFailure);
  void OnPlayAgainCancel();
  void StartGame(Shared<model::Match> newMatch, bool isReplay);
  engine::Routine GameStart(Shared<model::Match> newMatch, bool isReplay);
  engine::Routine ReinitializeMatch(Shared<model::Match> runningMatch);
  engine::Routine ReloginGameStart(Shared<model::Match> runningMatch);
  void UpdateMatchID() const;
  // No table has come yet, but a join is being answered: it seats the player whatever the client does meanwhile.
  static bool JoinAwaited();

  // The player's choices

  static OptionContainer GetOptionFromMatchActionPrompt(const Shared<model::MatchActionPrompt>& prompt);
  static bool CheckMatchActionPromptIncludeJoker(const Shared<model::MatchActionPrompt>& prompt);
  static std::vector<OptionContainer> GetAvailableOptions(const Shared<model::MatchPlayer>& player);
  static std::vector<OptionContainer> GetAvailableOptions(const model::PromptList& prompts);
  static Shared<model::MatchActionPrompt> GetTileSwapMatchActionPrompt(const Shared<model::MatchPlayer>& player);
  static bool HaveTileSwapPrompt(const Shared<model::MatchPlayer>& player);
  // The local player's prompts behind an option, in the server's order.
  model::PromptList GetMatchActionPrompts(OptionContainer option) const;
  void OptionClicked(OptionContainer option);
  void MeldClicked(std::string promptID);
  void FlybackClicked(std::string promptID);
  void DiscardTile(Handle<Tile> clientTile);
  void LockTileSwapSelection();
  void RequestMatchAction(std::string promptID, Shared<model::Tile> tile = nullptr);
  void RequestMatchActionRevive(std::string promptID, core::ResponseCallback onSuccess, core::ErrorCallback onFailure);
  void RequestMatchRevealTiles(core::ResponseCallback onSuccess, core::ErrorCallback onError);
  // -1 while the local player has no time-out.
  int GetMatchCountdownSeconds() const;
  engine::Routine ShowMatchPlayerPrompts(Shared<model::MatchPlayer> me);
  engine::Routine UpdateTimerBars(PlayerMap matchPlayers);

  // The end, replays, and the ways out of the scene

  engine::Routine ResponseMatchEnd(Shared<model::response::ResponseMatchEnd> response);
  engine::Routine RunMatchEnd(Step lastAction, bool isReplay);
  engine::Routine RunMatchReplay(Shared<model::response::ResponseMatchReplay> replay);
  engine::Routine ReplayMatchEnd(Step lastAction, Shared<model::MatchActionPrompt> winPrompt);
  void SetReplayWind(model::Wind wind) { replayWind = EnumName(wind); }
  void ResetReplayWind() { replayWind.clear(); }
  static void GoToMainMenu(bool goToSplashScreen = false);
  static void GoToPrivateRoomScene();

  bool ShowGameNetworkDebugLog = false;
  // Takes effect when the driver is created.
  bool ShowMatchPlayerDebugLog = false;
  // In a replay, the seat of the wind that is shown.
  int MyServerSeatID = 0;
  std::string replayWind;
  Shared<model::GameConfig> gameConfig;
  Shared<model::Table> table;
  Shared<model::Lobby> lobby;
  // Replaced by a snapshot, the match end and a reveal, also while routines still hold the old one.
  Shared<model::Match> match;

  // Steps and match ends, in the order of their arrival.
  std::deque<Shared<model::ResponseMessage>> responseMatchActions;
  // With up to this many messages queued, a step is played although one before it is missing.
  int matchActionsQueueLimit = 5;
  // The deal is over, and the queue is consumed.
  bool matchStarted = false;
  bool matchEnded = false;
  bool matchEndSequenceComplete = false;
  bool matchAnimationOngoing = false;
  bool matchResyncStateOngoing = false;
  int nextExpectedSequence = 1;
  // On the clock's `SinceStart`, as are the other moments of the driver's waits: the device's time may be set.
  std::optional<TimeSpan> nextExpectedResponseTime;
  double extraResponseWaitMillis = 3'000;
  std::optional<PlayAgainCache> playAgainCache;
  bool joinTableCallbackFlag = false;
  // Of the first request of the series, which only a snapshot that is shown ends.
  std::optional<TimeSpan> resyncStartDate;
  double resyncLimitMillis = 10'000;
  // The series has had its forced reconnect, and a snapshot has come since: at the limit once more, the table is
  // given up.
  bool resyncReconnected = false;
  bool resyncSnapshotCame = false;
  // A login has come without the match since, so another reconnect would not bring it either; and the server has
  // refused the state since the reconnect. Together they give the table up at the limit.
  bool resyncMatchGone = false;
  bool resyncRefused = false;
  // Of the match whose state is asked for; kept when a refusal takes the match away.
  std::string resyncMatchID;
  bool isReviving = false;
  std::string lastShownRevivePromptID;

 private:
  void OnCreate() override;
  void OnFrame() override;

  Shared<model::MatchPlayer> PlayerAt(int serverSeat) const;

  void LogStatus();
  // Whether it had to act.
  bool WatchDeadlines();
  void TakeNextMessage();
  // An error in the routine leaves the table in an unknown state, so it is logged and the table is rebuilt.
  engine::Routine ResyncOnError(engine::Routine routine, bool force);
  engine::Routine RebuildTable();
  void FinishResync();
  void GiveUpResync(double elapsed);
  // Whether the end of the match whose state is asked for has come, and is now shown.
  bool ShowQueuedEnd();

  // The end as the message of the match end shows it, and as a snapshot of an ended match does.
  void BeginMatchEnd();
  engine::Routine ShowMatchResult();
  // With the player's record asked for anew, as the end's own message would have brought it.
  engine::Routine ShowSnapshotResult();

  engine::Routine ShowStep(Step action, bool matchEnd, bool isReplay);
  engine::Routine ShowAction(Step action);
  engine::Routine ShowTileSwap(Step action);
  engine::Routine ShowMeld(Step action);
  engine::Routine ShowDiscard(Step action);
  engine::Routine ShowBloodBath(Step action);
  engine::Routine ShowTileSwapEnd(Step action);
  engine::Routine ShowDraw(Step action, bool matchEnd);

  void TakeSeat(bool isReplay);
  // The seat's mask and badge. Tells whether it is masked.
  bool FillBadge(const Shared<model::MatchPlayer>& player);
  engine::Routine Deal();

  Shared<model::MatchPlayer> Me() const { return match->matchPlayers.At(MyServerSeatID); }
  void SendChosenPrompt(std::string_view clicked, const std::string& promptID);

  void DebugLog(std::string_view text, const auto&... arguments) const {
    if (ShowGameNetworkDebugLog) log::Info(text, arguments...);
  }

  DateTime nextFrameDate;
  double updateIntervalMillis = 10'000;
  Shared<ui::SpinLockCounter> waitForMyTileSwap = MakeShared<ui::SpinLockCounter>();
  Shared<ui::SpinLockCounter> waitForOpponenentsTileSwap = MakeShared<ui::SpinLockCounter>();
  engine::RoutineHandle gameStartTask;
  engine::RoutineHandle responseTask;
  engine::RoutineHandle rebuildTask;
  TimeSpan rebuildStartDate;
  Handle<ui::UIScreenController> giveUpDialog;
};

}  // namespace tilehaven::match
