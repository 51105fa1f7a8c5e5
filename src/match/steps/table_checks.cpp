// Whether the rows on the table agree with the match record, and the rebuild for when they do not.
#include <algorithm>

#include "engine/render/camera.h"
#include "engine/text/label_3d.h"
#include "match/driver/game_network.h"
#include "match/hud/table_ui.h"
#include "match/indicators/bonus_fan.h"
#include "match/indicators/turn_indicator.h"
#include "match/input/discard_tile_handler.h"
#include "match/seats/participant_manager.h"
#include "match/steps/game_controller.h"
#include "match/steps/step_helpers.h"
#include "match/tiles/tile_list.h"
#include "match/tiles/tile_manager.h"
#include "model/config/lobby.h"

namespace tilehaven::match {
namespace {

// RebuildMeld takes a meld for a kong by this count alone, whatever its criteria say.
constexpr size_t KONG_TILES = 4;

void LogFailure(std::string_view what) { log::Info("{0} {1} FAILED", std::string(54, '%'), what); }

void LogSeatFailure(int serverSeat, std::string_view row) {
  LogFailure(Format("serverSeat[{0}] {1} Check", serverSeat, row));
}

void LogComparison(const model::TileList& serverTiles, const TileRow& row) {
  log::Info("\nSERV: {0}\nPHYS: {1}", TileList::PrintToString(serverTiles), TileList::PrintToString(row.TileList));
}

// The result is always false, so that RunMeldCheck can log and fail in a single return.
bool MeldsDiffer(std::string_view how) {
  log::Error("%%%%%% MELD CHECK FAILED: Meld {0} does not match", how);
  return false;
}

// The steps depend on each other: the width can be measured only once the tiles are in the meld,
// the divider moves by that width plus the gap, and the hand then starts at the new divider. Melds
// must therefore be rebuilt one at a time, in the record's order.
void RebuildMeld(Participant& seat, const model::MatchMeld& record) {
  MeldRowGroup& group = *seat.MeldRowGroup;
  const Handle<Meld> meld = group.SpawnMeld(record.meldIndex);
  // The tiles are spawned in the row's own direction, the same order in which RunMeldCheck will
  // later expect them.
  for (const Shared<model::Tile>& tile : GameController::HandleFlipComparison(record.meldTiles, meld)) {
    TileManager::Instance()->SpawnTile(meld, tile->tileID);
  }
  if (record.meldTiles.size() == KONG_TILES) {
    // The criteria arrive as text, so they are compared with the enum's name. Only a SELFKONG
    // passes true; the other kongs pass false.
    meld->ReconstructKongMeldInstantly(record.meldCriteria == EnumName(model::MeldCriteria::SELFKONG));
  }
  group.DividerPosition_Increment(meld->CalculateWidth() + MeldRowGroup::DistanceBtwMelds);
  seat.HandRow->SetLeftOffset(group.DividerPosition);
}

void RebuildHand(Participant& seat, const model::MatchPlayer& record) {
  std::vector<int> ids;
  if (seat.IsPlayer()) {
    // The player's own hand is known tile by tile. It is sorted here and turned round for a row
    // that runs right to left, in line with how RunCheck reads such a row.
    ids = TileManagerVerification::MakeSortedList(record.matchPlayerInhand);
    if (seat.HandRow->FlipRightToLeft) std::ranges::reverse(ids);
  } else {
    // The count comes from outside, and no hand can outgrow the set.
    ids.resize(std::clamp(record.matchPlayerRemainingInhand, 0, TileManager::TILE_IDS), FACE_DOWN);
  }
  // For an opponent each id is FACE_DOWN, so a remaining count of 13 spawns thirteen hidden tiles.
  for (const int id : ids) TileManager::Instance()->SpawnTile(seat.HandRow, id);
}

// The seat must have been cleared beforehand, since every step only adds tiles. Melds come before
// the hand because each of them shifts the hand's left edge.
void RebuildSeat(Participant& seat, const model::MatchPlayer& record) {
  const Handle<TileManager> tiles = TileManager::Instance();
  for (const Shared<model::Tile>& discard : record.matchPlayerDiscarded) {
    // Either state greys the tile here. This is wider than GreyIfFadedOff, which looks at FADEOFF
    // alone.
    const bool claimed =
        discard->HasState(model::TileState::HIGHLIGHTED) || discard->HasState(model::TileState::FADEOFF);
    tiles->SpawnTile(seat.DiscardRow, discard->tileID)->SetGreyed(claimed);
  }
  seat.BonusFan->SetFanCount(record.matchPlayerBonusFan, false);
  for (const Shared<model::Tile>& bonus : record.matchPlayerBonus) tiles->SpawnTile(seat.BonusRow, bonus->tileID);
  for (const Shared<model::MatchMeld>& meld : record.matchPlayerMelds) RebuildMeld(seat, *meld);
  RebuildHand(seat, record);
}

// A discard that may still be claimed goes back into the air, as after a live throw.
void RestoreLastDiscard(const Shared<model::Tile>& discard, bool stillOpen) {
  const Handle<DiscardTileHandler> handler = DiscardTileHandler::Instance();
  // The handler is told of the discard in every case, even when no throw follows, because later
  // steps such as a blood-bath win read LastDiscardedClientTile.
  handler->FindTileAndSetAsLastDiscarded(discard);
  const Handle<Tile> tile = handler->LastDiscardedClientTile;
  if (!stillOpen || !tile) return;
  const Handle<Participant> owner = tile->GetOwnerParticipant();
  // RebuildSeat has already put the tile in the discard row. It moves back to its owner's hand row
  // and takes the camera's rotation, so that the throw begins there and not at its destination.
  tile->SetParent(owner->HandRow);
  tile->Owner().SetRotation(engine::Camera::Main()->Owner().Rotation());
  handler->BeginFullDiscardTileAnimation(owner, tile, discard, 1);
}

}  // namespace

// The record lists tiles in one direction, but a flipped row holds them in the other: 1, 2, 3
// becomes 3, 2, 1. The result is a copy, so the record itself keeps its order.
model::TileList GameController::HandleFlipComparison(const model::TileList& serverTiles, Handle<TileRow> row) {
  return row->FlipRightToLeft ? model::TileList(serverTiles.rbegin(), serverTiles.rend()) : serverTiles;
}

// Both lists are logged in the row's direction, so the SERV and PHYS lines can be compared
// position by position.
bool GameController::RunCheck(std::string_view checkName, const model::TileList& serverTiles, Handle<TileRow> row) {
  const model::TileList expected = HandleFlipComparison(serverTiles, row);
  if (TileManagerVerification::VerifyList(expected, row->TileList)) return true;
  log::Error("%%%%% {0} FAILED", checkName);
  LogComparison(expected, *row);
  return false;
}

void GameController::RunHandCheck(int serverSeat) {
  const Shared<model::MatchPlayer> record = GameNetwork::GetMatchPlayer(serverSeat);
  const Handle<TileRow> hand = SeatView(serverSeat)->HandRow;
  // Only the player's own tiles can be compared one by one. Opponents' tiles lie face down, so for
  // them the number of tiles has to match and nothing more.
  const bool agrees = serverSeat == gameNetwork->MyServerSeatID
                          ? RunCheck(Format("serverSeat[{0}] HAND_ROW", serverSeat), record->matchPlayerInhand, hand)
                          : record->matchPlayerRemainingInhand == hand->Count();
  if (!agrees) LogSeatFailure(serverSeat, "Hand");
}

void GameController::RunBonusCheck(int serverSeat) {
  if (!RunCheck(Format("serverSeat[{0}] BONUS_ROW", serverSeat),
                GameNetwork::GetMatchPlayer(serverSeat)->matchPlayerBonus, SeatView(serverSeat)->BonusRow)) {
    LogSeatFailure(serverSeat, "Bonus");
  }
}

void GameController::RunDiscardedCheck(int serverSeat) {
  if (!RunCheck(Format("serverSeat[{0}] DISCARDED", serverSeat),
                GameNetwork::GetMatchPlayer(serverSeat)->matchPlayerDiscarded, SeatView(serverSeat)->DiscardRow)) {
    LogSeatFailure(serverSeat, "Discarded");
  }
}

// The comparison goes by position: the same melds in a different order fail as INDEX. It stops at
// the first difference, so one log entry does not mean that the rest agrees.
bool GameController::RunMeldCheck(int serverSeat) {
  const Handle<Participant> seat = SeatView(serverSeat);
  const Shared<model::MatchPlayer> record = GameNetwork::GetMatchPlayer(serverSeat);
  const std::vector<Handle<Meld>>& melds = seat->MeldRowGroup->MeldList;
  // The sizes must match before the loop, because one index is used for both lists.
  if (melds.size() != record->matchPlayerMelds.size()) return MeldsDiffer("COUNT");

  for (size_t i = 0; i < melds.size(); ++i) {
    const model::MatchMeld& expected = *record->matchPlayerMelds[i];
    const Tiles& shown = melds[i]->TileList;
    if (expected.meldIndex != melds[i]->MeldID) return MeldsDiffer("INDEX");
    // This guards the inner loop in the same way: shown[k] is read for each tile of the record.
    if (expected.meldTiles.size() != shown.size()) return MeldsDiffer("TILECOUNT");
    const model::TileList tiles = HandleFlipComparison(expected.meldTiles, melds[i]);
    for (size_t k = 0; k < tiles.size(); ++k) {
      if (tiles[k]->IsEqual(shown[k])) continue;
      log::Error(
          "%%%%%% client seat[{0}] MELD CHECK FAILED: Meld TILE SUITRANK does not match: Expected [{1}] {2} Found {3}",
          seat->ClientSeat, k, tiles[k]->ToString(), shown[k]->ToString());
      return false;
    }
  }
  return true;
}

// This covers the bonus, discard and meld rows of every seat, the player's hand tile by tile and
// the opponents' hands by count. It changes nothing on the table; the caller learns the outcome
// from the result.
bool GameController::RunFullCheck() {
  const auto checkOpenTiles = [this](const std::string& prefix, int serverSeat) {
    const Shared<model::MatchPlayer> record = GameNetwork::GetMatchPlayer(serverSeat);
    const Handle<Participant> seat = SeatView(serverSeat);
    bool agrees = RunCheck(prefix + " BONUS_ROW", record->matchPlayerBonus, seat->BonusRow);
    // The results are joined with &= and not with &&, so a failed row does not stop the next one
    // from being checked and logged.
    agrees &= RunCheck(prefix + " DISCARDED", record->matchPlayerDiscarded, seat->DiscardRow);
    agrees &= RunMeldCheck(serverSeat);
    return agrees;
  };

  const int mySeat = gameNetwork->MyServerSeatID;
  bool passed = RunCheck("MY HAND_ROW", GameNetwork::GetMatchPlayerMe()->matchPlayerInhand, MySeatView()->HandRow);
  passed &= checkOpenTiles("MY", mySeat);

  for (int serverSeat = 0; serverSeat < ParticipantManager::SEATS; ++serverSeat) {
    // The player's seat was checked above with its full hand, and a second pass would log its
    // failures twice.
    if (serverSeat == mySeat) continue;
    passed &= checkOpenTiles(Format("P{0}", serverSeat), serverSeat);
    const Shared<model::MatchPlayer> record = GameNetwork::GetMatchPlayer(serverSeat);
    const TileRow& hand = *SeatView(serverSeat)->HandRow;
    if (record->matchPlayerRemainingInhand == hand.Count()) continue;
    passed = false;
    log::Error("%%%%%% OPPONENT CLIENT SEAT {0} HANDROW COUNT FAILED, Serv: {1} Phys: {2}", ClientSeatOf(serverSeat),
               record->matchPlayerRemainingInhand, hand.Count());
    LogComparison(record->matchPlayerInhand, hand);
  }
  if (!passed) LogFailure("FULL CHECK");
  return passed;
}

// This prints both hands without judging them, which helps when a check passes but the table still
// looks wrong.
void GameController::PrintHandComparison() {
  const Handle<TileRow> hand = MySeatView()->HandRow;
  LogComparison(HandleFlipComparison(GameNetwork::GetMatchPlayerMe()->matchPlayerInhand, hand), *hand);
}

// This rebuilds the whole table from the record instead of correcting single rows. The counters
// and compass come first, then everything is cleared, each seat is rebuilt, the hands are shown
// and sorted, and the last discard is restored at the end, when its tile exists again.
engine::Routine GameController::ResyncMatch(PlayerMap matchPlayers, int lastDiscarderSeat,
                                            Shared<model::Tile> lastDiscardedTile, int currentTurnSeat,
                                            int matchRemainingWallTiles, int kongMultiplier) {
  DebugLog("GameController.ResyncMatch - currentTurnSeat[{0}] matchRemainingWallTiles[{1}] kongMultiplier[{2}]",
           currentTurnSeat, matchRemainingWallTiles, kongMultiplier);
  const Handle<match::TableUI> hud = match::TableUI::Instance();
  const Handle<TurnIndicator> compass = TurnIndicator::Instance();
  hud->MatchMultiplier->Owner().SetActive(true);
  compass->Owner().SetActive(true);
  hud->MatchMultiplier->SetValue(static_cast<float>(kongMultiplier), false);
  hud->TilesRemaining->SetValue(static_cast<float>(matchRemainingWallTiles), false);
  hud->MinFanToGame->SetText(ToText(gameNetwork->lobby->lobbyMinFanToGame));
  // A negative seat means that nobody has the turn; ClientSeatOf would have no entry for it, so
  // the compass keeps its direction.
  if (currentTurnSeat >= 0) {
    compass->SetDirection(ClientSeatOf(currentTurnSeat), false);
    // The reset has hidden the pointer, and only an animated turn shows it again.
    compass->Highlight->SetActive(true);
  }

  // Tiles go back before any are spawned. Without this the rebuilt rows would be added to the
  // tiles already lying there.
  TileManager::Instance()->ResetAll();
  // All of them first: a seat that was cleared later would free tiles that another has taken from the pool by then.
  ParticipantManager::Instance()->Reset();
  for (const auto& [serverSeat, record] : matchPlayers) {
    const Handle<Participant> seat = SeatView(serverSeat);
    RebuildSeat(*seat, *record);
    // The blood-bath state is applied after the rows of the seat are complete, and only in matches
    // that use it.
    if (gameNetwork->match->matchBloodBath) seat->ResyncBloodBath(record);
  }
  ResyncAllParticipantsHandRow();
  // Only the player's own hand is sorted, since the order of face-down tiles shows nothing.
  MySeatView()->HandRow->Sort(1);
  // With a drawn tile in its hand the discarder has the turn anew, and that discard is long settled.
  const bool stillOpen = lastDiscarderSeat == currentTurnSeat && !GameNetwork::PlayerHasExtraTile(currentTurnSeat);
  // For example, if seat 2 discarded, still has the turn and holds no extra tile, its discard is
  // thrown again. If the turn is already with seat 0, the tile stays in the discard row and is
  // only remembered as the last one.
  if (lastDiscardedTile) RestoreLastDiscard(lastDiscardedTile, stillOpen);
  co_return;
}

// Only hand rows are touched, for all seats. The tile objects are switched on, while their order
// and parents stay as they are.
void GameController::ResyncAllParticipantsHandRow() {
  for (const Handle<Participant>& seat : ParticipantManager::Instance()->Participants) {
    for (const Handle<Tile>& tile : seat->HandRow->TileList) tile->Owner().SetActive(true);
  }
}

}  // namespace tilehaven::match
