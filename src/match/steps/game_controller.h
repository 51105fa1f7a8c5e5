// The table driver: it turns each step of the match into animations of the table. The match driver applies a step to
// the record, then runs these routines in a fixed order. Nothing here reads the queue, sends a request or decides a
// rule. Seats are server seats unless a name says otherwise.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/scene_singleton.h"
#include "match/driver/option_container.h"
#include "model/match/response_match_action.h"
#include "ui/scene/spin_lock.h"

namespace tilehaven::model {
class Lobby;
class Match;
class MatchPlayer;
}  // namespace tilehaven::model

namespace tilehaven::match {

class GameNetwork;
class MatchHintViewController;
class Meld;
class Participant;
class Tile;
class TileRow;

class GameController final : public engine::SceneSingleton<GameController> {
  DECLARE_CLASS(GameController, engine::SceneSingleton<GameController>);

  using Routine = engine::Routine;
  using Step = Shared<model::response::ResponseMatchAction>;
  using KongList = std::vector<Shared<model::MatchKong>>;
  using PlayerMap = OrderedMap<int32_t, Shared<model::MatchPlayer>>;
  using SwapResults = OrderedMap<int32_t, Shared<model::response::ResponseMatchAction::FinalizeTileSwap>>;

  // What one seat shows while one bloodbath win is presented.
  struct BloodBathParticipantAnimationData {
    int playerSeat = 0;
    int64_t playerTotalWinnings = 0;
    int playerBloodMeter = 0;
    int playerBloodMeterIncrement = 0;
  };

  struct BloodBathAnimationData {
    BloodBathParticipantAnimationData winnerPlayer;
    Shared<model::MatchActionPrompt> winPrompt;
    Shared<model::Tile> winningTile;
    int robKongMeldIndex = 0;
    OrderedMap<int, BloodBathParticipantAnimationData> sourcePlayers;  // The seats that pay.
  };

  // Back to the empty table, with every panel and indicator hidden.
  void Reset();

  // The local player's turn

  Routine MyTurn_DrawnTile(Shared<model::Tile> drawnTile, int remainingInhand, int remainingWallTiles,
                           bool matchBloodBath);
  Routine MyTurn_DrawnBonus(model::TileList drawnBonusTiles, int playerBonusFan, int kongMultiplier,
                            KongList matchKongs);
  Routine MyTurn_FlyBack(Shared<model::MatchMeld> flybackMeld, Shared<model::Tile> drawnTile);
  Routine MyTurn_Meld(Shared<model::MatchMeld> actionMeld, int discarderSeat, Shared<model::Tile> discardedTile,
                      KongList meldKongs, Shared<model::MatchActionPrompt> winPrompt,
                      Shared<model::MatchMeld> robbedKongMeld, Shared<model::Tile> bloodBathWinningTile);
  Routine MyTurn_DiscardTile(Shared<model::Tile> discardTile, int drawtilePlayerBonusFan, int skipto);
  // Both kinds of swap count their wait down as their last step.
  Routine MyTurn_TileSwap(model::TileList tileSwapObtainedTiles, Shared<ui::SpinLockCounter> waitForTileSwap);
  // Finishes the deal of every seat in the map.
  Routine FinalizeTileSwap(SwapResults finalizeTileSwaps, KongList matchKongs);

  // An opponent's turn

  Routine OpponentTurn_DrawnTile(int drawtileSeat, int remainingInhand, int remainingWallTiles);
  Routine OpponentTurn_DrawnBonus(int drawtileSeat, model::TileList drawnBonusTiles, int playerBonusFan,
                                  int kongMultiplier, KongList bonusKongs);
  Routine OpponentTurn_FlyBack(int flybackSeat, Shared<model::MatchMeld> flybackMeld);
  Routine OpponentTurn_Meld(int actionSeat, Shared<model::MatchMeld> actionMeld, int discarderSeat,
                            Shared<model::Tile> discardedTile, KongList meldKongs,
                            Shared<model::MatchActionPrompt> winPrompt, Shared<model::MatchMeld> robbedKongMeld);
  Routine OpponentTurn_DiscardTile(int discarderSeat, Shared<model::Tile> discardTile, int drawtilePlayerBonusFan,
                                   bool isAutoMode, int skipto);
  Routine OpponentTurn_TileSwap(int actionSeat, int tileSwapCount, Shared<ui::SpinLockCounter> waitForTileSwap);

  // Bonus tiles, kongs and calls

  Routine DrawBonusTiles(Handle<Participant> pp, model::TileList drawnBonusTiles, int bonusFan, KongList bonusKongs);
  // The kongs that a tile has just completed in the seat's bonus row.
  static KongList CheckAndProcessBonusKong(Handle<Participant> pp, Handle<Tile> bonusTile, const KongList& bonusKongs);
  // Holds the HUD's payout wait meanwhile, so that payouts never overlap.
  Routine AnimateKongPayouts(Shared<model::MatchKong> kong, bool isBonusKong);
  // Pays the first kong that the meld contains.
  Routine ProcessKongs(Shared<model::MatchMeld> actionMeld, KongList matchKongs);
  static bool CheckMeldFromTiles(const model::TileList& kongTiles, const model::TileList& meldTiles);
  // Never lowers it.
  void UpdateKongMultiplier(int kongMultiplier);
  static void AudioSystem_ReadMeldCriteria(std::string_view meldcriterianame, bool isplayer,
                                           const Shared<model::MatchActionPrompt>& winPrompt);
  Routine ShowMeldTypeByAnimation(std::string meldcriterianame, int clientseat, engine::Vec3 eventposition);

  // Prompts

  Routine HidePlayerOptionsAndPrompts();
  Routine MyTurn_DiscardPrompt(model::TileList inhandTiles, OrderedMap<std::string, model::SuitCounts> matchHintss,
                               model::SuitCounts hintSuitsRemaining);
  Routine OptionPrompt(std::vector<OptionContainer> options, std::vector<std::string> exceededSuits,
                       bool matchBloodBath);
  Routine ExceededTilesPrompt(std::vector<std::string> exceededTileSuits);
  // A single prompt is chosen at once.
  Routine MeldPrompt(model::PromptList matchActionPrompts);
  Routine FlybackPrompt(model::PromptList matchActionPrompts);
  Routine MyTurn_TileSwapPrompt(int numberOfTileSwap);
  Routine MyTurn_ExceedSuitsPrompt(std::vector<std::string> exceededSuits);
  // The tiles that would win after a discard of that suit.
  void ShowHint(const std::optional<std::string>& tileSuit);

  // Whose turn it is, and for how long

  Routine UpdatePlayerTurnIndicator(int seat);
  Routine ShowPlayerTimerBar(DateTime timeoutDate, float maxTimerSeconds);
  Routine ShowOpponentsTimerBar(std::vector<Shared<model::MatchPlayer>> opponents, float maxDiscardSeconds,
                                float maxTimedoutDiscardSeconds, float maxReviveSeconds, bool isBloodBath);
  Routine HidePlayerTimerBar();
  Routine UpdatePlayersTimeout(OrderedMap<int32_t, bool> timedoutSeat);
  void PlayerTimerBar_Expired();

  // Bloodbath

  Routine UpdateBloodBath(Step matchAction);
  Routine MyselfBloodBath_Win();
  Routine OpponentBloodBath_Win(int actionSeat);
  void ShowRevivePrompt();
  void HideRevivePrompt();

  // After a pause, opens what fits the outcome: the win screen, the bloodbath finish or the draw screen.
  Routine MatchEnded(Shared<model::Match> match, Shared<model::Lobby> lobby);

  // Checks of the table against the record, which log what differs, and the rebuild

  static model::TileList HandleFlipComparison(const model::TileList& serverTiles, Handle<TileRow> row);
  bool RunCheck(std::string_view checkName, const model::TileList& serverTiles, Handle<TileRow> row);
  void RunHandCheck(int serverSeat);
  void RunBonusCheck(int serverSeat);
  void RunDiscardedCheck(int serverSeat);
  bool RunMeldCheck(int serverSeat);
  bool RunFullCheck();
  void PrintHandComparison();
  Routine ResyncMatch(PlayerMap matchPlayers, int lastDiscarderSeat, Shared<model::Tile> lastDiscardedTile,
                      int currentTurnSeat, int matchRemainingWallTiles, int kongMultiplier);
  void ResyncAllParticipantsHandRow();

  Handle<GameNetwork> gameNetwork;
  bool ShowGameControllerDebugLog = false;
  // The music of a bloodbath changes once, at its first win.
  bool IsBBPostHuBGMPlaying = false;
  // The deadlines for which the timer bars were last started.
  std::optional<DateTime> LastTimeoutDate;
  OrderedMap<int, DateTime> OpponentsLastTimeoutDate;
  Handle<match::MatchHintViewController> hintViewController;

 private:
  void OnCreate() override;
  void OnFirstRun() override;
  void OnFrame() override;

  void ChooseCamera();
  bool IsBloodBath() const;
  void LogHandComparison();

  // What the local player's turn and an opponent's have in common.
  struct MeldCall {
    Shared<model::MatchMeld> meld;
    Shared<model::Tile> discardedTile;
    KongList kongs;
    Shared<model::MatchActionPrompt> winPrompt;
    Shared<model::MatchMeld> robbedKongMeld;
  };
  Routine ShowMeld(Handle<Participant> seat, MeldCall call);
  // Empty when there is no meld to show.
  Handle<Meld> LayOutMeld(Participant& seat, const MeldCall& call) const;
  Routine ShowFlyBack(Handle<Participant> seat, Shared<model::MatchMeld> flybackMeld);

  void UpdateScoreAfterKong(int seat) const;
  Routine ShowBloodBathWin(BloodBathAnimationData win, Step step);
  void ShowBloodBathChanges(const Step& step) const;
  void StartMusicAfterWin();

  void DebugLog(std::string_view text, const auto&... arguments) const {
    if (ShowGameControllerDebugLog) log::Info(text, arguments...);
  }

  bool wideScreen = false;
};

}  // namespace tilehaven::match
