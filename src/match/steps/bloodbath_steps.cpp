// The table driver's part in a bloodbath, where play goes on after a win.
#include "core/events/event_mode_controller.h"
#include "core/hub/game_client.h"
#include "core/records/asset_config.h"
#include "engine/graph/graph.h"
#include "match/driver/game_network.h"
#include "match/steps/bloodbath_wins.h"
#include "match/steps/game_controller.h"
#include "match/steps/step_helpers.h"
#include "match/tiles/meld.h"
#include "match/tiles/meld_row_group.h"
#include "match/tiles/tile.h"
#include "match/tiles/tile_manager.h"
#include "match_screens/bloodbath/revive_prompt_screen.h"
#include "model/util/saturate.h"
#include "services/sound/sound_manager.h"

namespace tilehaven::match {

using engine::Routine;
using engine::Seconds;
using model::response::ResponseMatchAction;
using services::SoundManager;

namespace {

constexpr int NO_PAYER = -1;
constexpr float BANNER_LINGER_SECONDS = 1.5f;

void GreyWinningDiscard(const ResponseMatchAction& step) {
  const Shared<model::Tile>& discard = step.responseActionDiscardTile;
  if (step.responsePreviousDiscarderSeat < 0 || !discard) return;
  const Handle<Participant> discarder = SeatView(step.responsePreviousDiscarderSeat);
  if (!discarder) return;
  Handle<Tile> tile = discarder->HandRow->FindTile(*discard);
  if (!tile) tile = discarder->DiscardRow->FindTile(*discard);
  if (tile) tile->SetGreyed(discard->tileState == "FADEOFF");
}

void GreyMyHandAfterKong(Participant& seat, const ResponseMatchAction& step) {
  const bool isKong = step.responseActionMeld && step.responseActionMeld->meldCriteria == "KONG";
  if (isKong && seat.IsPlayer() && GameNetwork::GetMatchPlayerMe()->matchPlayerBloodBathAutoMode) {
    seat.GreyHandTiles();
  }
}

void TakeRobbedTile(Participant& winner, const GameController::BloodBathAnimationData& win) {
  const Shared<model::Tile>& robbed = win.winPrompt->promptRobbedKongTile;
  if (!robbed) return;
  const Handle<Meld> kong =
      SeatView(win.winPrompt->promptRobbedKongSeat)->MeldRowGroup->FindMeldByID(win.robKongMeldIndex);
  const Handle<Tile> tile = kong ? kong->FindTile(*robbed) : nullptr;
  if (tile) TileManager::Instance()->MoveTile(winner.SwordPanelTileRow, tile);
}

}  // namespace

Routine GameController::UpdateBloodBath(Step matchAction) {
  const std::vector<BloodBathAnimationData> wins = CollectBloodBathWins(*matchAction, *gameNetwork->match);
  if (wins.empty()) {
    ShowBloodBathChanges(matchAction);
    co_return;
  }
  GreyWinningDiscard(*matchAction);
  for (const BloodBathAnimationData& win : wins) co_await ShowBloodBathWin(win, matchAction);
  if (!IsBBPostHuBGMPlaying) StartMusicAfterWin();
}

Routine GameController::ShowBloodBathWin(BloodBathAnimationData win, Step step) {
  const Handle<Participant> winner = SeatView(win.winnerPlayer.playerSeat);
  co_await StartRoutine(winner->UpdateBloodBathStats(win.winPrompt));

  const model::WideInt blood = model::WideInt(winner->bloodMeter) + win.winnerPlayer.playerBloodMeterIncrement;
  winner->UpdateBloodMeter(model::Saturate<int>(blood), false, true);
  for (const auto& [seat, source] : win.sourcePlayers) {
    SeatView(seat)->UpdateBloodMeter(source.playerBloodMeter, false, true);
  }
  co_await Seconds(1);

  winner->UpdateBloodBathScore(win.winnerPlayer.playerTotalWinnings, NO_PAYER, true);
  TakeRobbedTile(*winner, win);
  winner->SpawnBloodBathWinningTile(win.winningTile, true);
  for (const auto& [seat, source] : win.sourcePlayers) {
    const Handle<Participant> payer = SeatView(seat);
    payer->PayPlayer(winner, "Bloodmeter/Ranking Container/Points", 0);
    payer->UpdateBloodBathScore(source.playerTotalWinnings, NO_PAYER, true);
  }
  GreyMyHandAfterKong(*winner, *step);
  co_await Seconds(1.5);
}

void GameController::ShowBloodBathChanges(const Step& step) const {
  for (const auto& [serverSeat, update] : step->responseMatchPlayerUpdates) {
    const Shared<model::MatchPlayer> player = GameNetwork::GetMatchPlayer(serverSeat);
    if (!player) return;
    const Handle<Participant> seat = SeatView(serverSeat);
    if (update->bloodBathBloodIncrement != 0) {
      seat->UpdateBloodMeter(player->matchPlayerBloodBathBloodMeter, step->responseActionAction == "REVIVE", true);
    }
    if (update->bloodBathWinnings != 0) {
      seat->UpdateBloodBathScore(player->matchPlayerScore->matchPlayerTotalWinnings, NO_PAYER, true);
    }
    if (update->bloodBathWinningTile) {
      seat->SpawnBloodBathWinningTile(update->bloodBathWinningTile, true);
    } else {
      GreyMyHandAfterKong(*seat, *step);
    }
    if (update->bloodBathResigned) seat->SetPlayerResigned(true);
  }
}

void GameController::UpdateScoreAfterKong(int seat) const {
  const Shared<model::MatchPlayer> player = GameNetwork::GetMatchPlayer(seat);
  if (player && IsBloodBath()) SeatView(seat)->UpdateBloodBathScore(UnboostedWinnings(*player), NO_PAYER, true);
}

void GameController::StartMusicAfterWin() {
  std::string music = "BloodBath";
  std::string theme;
  const std::string& lobbyType = gameNetwork->match->matchLobbyType;
  if (lobbyType.find("BOSS_BLOODBATH") != std::string::npos) {
    const Handle<core::GameClient> client = core::GameClient::Current();
    const Handle<core::EventModeController> mode = client ? client->EventModes().ValueOr(lobbyType) : nullptr;
    if (!mode || !mode->Event()) return;
    const Handle<core::AssetConfig> assets = mode->EventAssetConfig();
    music = "BloodBathBoss";
    theme = assets && assets->Themed() ? "Themed" : "Default";
  }
  IsBBPostHuBGMPlaying = true;
  SoundManager::PostEvent("Stop" + music + "PreHu" + theme);
  SoundManager::PostEvent(music + "PostHu" + theme);
}

Routine GameController::MyselfBloodBath_Win() {
  if (!IsBloodBath()) co_return;
  SoundManager::PostEvent("InGameHu");
  co_await PlayOverlay("You Win Anim", BANNER_LINGER_SECONDS);
}

Routine GameController::OpponentBloodBath_Win(int actionSeat) {
  if (IsBloodBath()) co_await PlayOverlay("They Win Anim" + ToText(ClientSeatOf(actionSeat)), BANNER_LINGER_SECONDS);
}

void GameController::ShowRevivePrompt() { engine::Graph::Broadcast("REVIVE_PROMPT"); }

void GameController::HideRevivePrompt() {
  if (const auto prompt = match_screens::BloodBathRevivePromptScreenController::Current()) prompt->Close();
}

}  // namespace tilehaven::match
