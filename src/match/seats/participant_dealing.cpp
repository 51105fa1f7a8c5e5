/*
 * Deals a hand tile by tile and swaps bonus tiles for replacements until nothing is left to deal.
 * An init or continue call loads the incoming list, and the routines then move tiles from it into
 * the hand row, where bonus tiles are picked out and fresh ones fill the gaps. Sorting ends the
 * deal and lowers the counter shared by the seats. The seat that brings it to zero resets them
 * all, which stops their routines, so nothing may be left to do after that point.
 */
#include <algorithm>

#include "base/run_state_fwd.h"
#include "engine/tween/pose_tweens.h"
#include "match/driver/game_network.h"
#include "match/hud/table_ui.h"
#include "match/seats/participant_manager.h"
#include "match/steps/step_helpers.h"
#include "match/tiles/tile_manager.h"
#include "model/codec/json_util.h"
#include "model/match/match.h"
#include "model/match/match_meld.h"
#include "platform/random.h"
#include "services/sound/audio_system.h"
#include "ui/effects/number_roller.h"
#include "ui/scene/vidazedi.h"

namespace tilehaven::match {

using namespace engine;
using services::AudioSystem;

namespace {

constexpr int ENTRY_SLOT = 20;  // Well past the end of the hand.
constexpr float DEAL_INTERVAL = 0.075f;

const ui::SpinLock& Payouts() { return TableUI::Instance()->WaitForPlayerPayoutAnimation; }

Handle<Tile> TakeFromWall(const Handle<TileRow>& hand, int tileID) {
  TableUI::Instance()->TilesRemaining->AddValue(-1, true, 1.2f, 0.15f, 0.15f);
  return TileManager::Instance()->SpawnTile(hand, tileID, ENTRY_SLOT);
}

// Moves the tile's first child and not the tile, so its place in the row is unaffected. The shadow
// has to be brought along at each update.
void PushBody(const Handle<Tile>& tile, float offset, float duration) {
  MoveLocalTo(tile->Owner().ChildAt(0), Along::Z, offset, duration)
      .Ease(Ease::InOutQuad)
      .OnUpdate(tile.Get(), &Tile::UpdateShadow);
}

}  // namespace

bool Participant::IsLocalSeat() const { return ServerSeat == GameNetwork::Instance()->MyServerSeatID; }

void Participant::PlayClack() { AudioSystem::PlaySound("Clack", 1, 0, Use<platform::Random>().Float(0.8f, 1.2f)); }

void Participant::DealTiles_Reset() {
  StopAllRoutines();
  IncomingList.clear();
  HandSize = GameNetwork::PlayerHasExtraTile(ServerSeat) ? 14 : 13;
  // Without the counter, DealTiles_Completed returns early, so a later sort cannot count this seat
  // a second time.
  WaitForDealingToFinish = nullptr;
}

void Participant::DealTiles_Init(std::vector<int> startinghand, int handsize, Shared<ui::SpinLockCounter> spinlock,
                                 const std::vector<Shared<model::MatchKong>>& /*matchKongs*/) {
  DealTiles_Reset();
  // Must follow the reset, which has just set the size to 13 or 14.
  HandSize = handsize;
  WaitForDealingToFinish = std::move(spinlock);
  if (IsLocalSeat()) {
    IncomingList = std::move(startinghand);
    return;
  }

  // Never last, since every bonus tile is followed by its replacement.
  IncomingList.assign(HandSize, FACE_DOWN);
  for (const int id : startinghand) {
    // With a hand of 13 the place is at most 12, while the list already holds 13 entries or more,
    // so a face-down tile stays behind each insertion. The `max` keeps an empty hand from giving a
    // negative place.
    const int place = TruncateToInt(Use<platform::Random>().Float() * static_cast<float>(std::max(HandSize - 1, 0)));
    IncomingList.insert(IncomingList.begin() + place, id);
  }
  if (!IncomingList.empty() && IncomingList.back() != FACE_DOWN) {
    const int place =
        model::Match::GetRelativeSeat(GameNetwork::Instance()->MyServerSeatID, ServerSeat, ParticipantManager::SEATS);
    log::Error("INSERT BONUS TILE FAILED - Client seat [{0}] - last tile ID: {1}", place, IncomingList.back());
  }
}

// Does not reset: the hand on the table and its size are kept, and only the counter is new.
void Participant::DealTiles_Continue(std::vector<int> bonusTileIDs, const std::vector<int>& handTileIDs,
                                     Shared<ui::SpinLockCounter> spinlock) {
  WaitForDealingToFinish = std::move(spinlock);
  if (IsLocalSeat()) {
    IncomingList.insert(IncomingList.end(), bonusTileIDs.begin(), bonusTileIDs.end());
    IncomingList.insert(IncomingList.end(), handTileIDs.begin(), handTileIDs.end());
    // Leaves only what is new. If the row holds 5 and 9, the bonus tile is 40 and the hand is 5, 9
    // and 12, then 40 and 12 remain to be dealt.
    for (const int dealt : HandRow->GetTileListIDs()) std::erase(IncomingList, dealt);
    return;
  }
  if (bonusTileIDs.empty()) return;

  // Some of the bonus tiles turn up in the hand, and the others come as their replacements.
  const int drawn = Use<platform::Random>().Int(1, static_cast<int>(bonusTileIDs.size()) + 1);
  // Take three bonus tiles of which two are drawn. Two tiles of the hand turn into bonus tiles,
  // and the list gets the third followed by two face-down ones. Removing the two makes room for
  // the third and one face-down tile; once the third is put aside, the last one fills its gap.
  const int inHand = std::min(drawn, HandRow->Count());
  UpdateRandomTilesInHandRow({bonusTileIDs.begin(), bonusTileIDs.begin() + inHand});
  IncomingList.insert(IncomingList.end(), bonusTileIDs.begin() + inHand, bonusTileIDs.end());
  IncomingList.insert(IncomingList.end(), inHand, FACE_DOWN);
}

void Participant::UpdateRandomTilesInHandRow(const std::vector<int>& newTileIDs) {
  const Tiles picked = ui::Vidazedi::PickRandomFromList(HandRow->TileList, static_cast<int>(newTileIDs.size()));
  for (size_t i = 0; i < picked.size(); ++i) picked[i]->SetTileID(newTileIDs[i]);
}

void Participant::DealNextTile() {
  // Throws on an empty list, which DealTiles_FillHand catches. The entry is removed before the
  // tile is spawned, so a failed spawn still shortens the list.
  const int id = IncomingList.at(0);
  IncomingList.erase(IncomingList.begin());
  const Handle<Tile> tile = TakeFromWall(HandRow, id);

  // The earlier a tile leaves the longer it flies, so that a whole hand lands together.
  const int slot = HandRow->Count() - 1;
  const Vec3 offset = HandRow->Right * HandRow->TileSpacingDistance.x * static_cast<float>(slot);
  // In a hand of 13, slot 0 flies for 0.975 seconds. Slot 12 leaves 0.9 seconds later and flies
  // for 0.075, so both land at the same moment.
  tile->Animate_FlyTo(HandRow->Owner().Position() + offset, static_cast<float>(HandSize - slot) * DEAL_INTERVAL,
                      Ease::OutQuart);
}

Routine Participant::DealTiles_FillHand() {
  // Stops when the hand is full even if tiles are left; they wait until bonus tiles have made
  // room.
  while (!IncomingList.empty() && HandRow->Count() < HandSize) {
    co_await Payouts();
    try {
      DealNextTile();
    } catch (const std::exception& error) {
      log::Warning("=== Fill Hand Exception Error 1: Participant::DealNextTile on {0}", Owner().Path());
      log::Warning("=== Fill Hand Exception Error 2: {0}", error.what());
      break;
    }
    co_await Seconds(DEAL_INTERVAL);
  }
  co_await Seconds(0.1);
}

Routine Participant::DealTiles_RemoveBonusTiles() {
  // A copy, because each tile that flies to the bonus row leaves the hand while the loop is
  // running.
  Tiles removals = HandRow->TileList;
  std::erase_if(removals, [](const Handle<Tile>& tile) { return !tile->IsBonusTile(); });

  for (const Handle<Tile>& tile : removals) {
    co_await Payouts();
    tile->FlyTo(BonusRow, 0.25f, Ease::InQuad, 0, true);
    AudioSystem::PlaySound("Down", 1, 0.25f);
    HandRow->Collapse(Ease::OutBounce, 1);
    AudioSystem::PlaySound("Clack", 1, 1);
    co_await Seconds(0.25);

    co_await CountBonusTile(this, tile, GameNetwork::Instance()->match->matchKongs);
    co_await Seconds(0.25);
    if (IsPlayer()) AudioSystem::PlayVoice("BuHua", VOICE_VOLUME, 0, 1, false, 1);
  }
}

Routine Participant::DealTile_FinishIncomingList() {
  while (!IncomingList.empty()) {
    // If a round neither puts a tile aside nor deals one, the next would go the same way and the
    // loop would never end. The size before the round reveals that.
    const size_t before = IncomingList.size();
    co_await DealTiles_RemoveBonusTiles();
    co_await DealTiles_FillHand();
    if (IncomingList.size() < before) continue;

    log::Error("ClientSeat:{0} ServerSeat:{1} INCOMING LIST NOT DECREASING! IncomingListCount:{2} IncomingList: {3}",
               ClientSeat, ServerSeat, before, model::JsonUtil::ToJson(IncomingList));
    // The table check will find the wrong hand and have it rebuilt.
    IncomingList.clear();
  }
  co_await DealTiles_Sort();
}

Routine Participant::DealTiles_Sort() {
  ui::Vidazedi::ScrambleList(HandRow->TileList);
  co_await Seconds(0.25);
  PlayClack();
  // The bodies are pushed out of line before the row closes up and pushed back afterwards. With
  // the pauses, the whole takes 1.15 seconds.
  co_await Seconds(ApplyLocalOffset(true, HandRow, 0.2f));
  HandRow->Collapse(Ease::InOutQuad, 0.5f);
  co_await Seconds(0.5);
  PlayClack();
  co_await Seconds(ApplyLocalOffset(false, HandRow, 0.2f));
  DealTiles_Completed();
}

void Participant::DealTiles_Completed() {
  // A wrong count is only logged. The counter is lowered all the same, so that the other seats are
  // not left waiting for this one.
  if (HandRow->Count() != HandSize) {
    log::Error("ClientSeat:{0} WRONG NUMBER OF HAND TILES [{1}/{2}]", ClientSeat, HandRow->Count(), HandSize);
  }
  if (!WaitForDealingToFinish) return;
  WaitForDealingToFinish->Decrement();
  if (WaitForDealingToFinish->Counter() <= 0) AllPlayersHaveCompletedDealing();
}

void Participant::AllPlayersHaveCompletedDealing() {
  for (const Handle<Participant>& seat : ParticipantManager::Instance()->Participants) seat->DealTiles_Reset();
}

Handle<Tile> Participant::DealSingleTile(int tileid, float duration_in_seconds) {
  const Handle<Tile> tile = TakeFromWall(HandRow, tileid);
  // Overrides the entry slot where the tile was spawned, so the flight starts from here. The tile
  // is returned while still in the air.
  tile->Owner().SetPosition(TableUI::Instance()->Owner().Position());
  AudioSystem::PlaySound("TileFly", 1, 0, Use<platform::Random>().Float(0.7f, 1.3f));
  tile->FlyTo(HandRow, duration_in_seconds, Ease::InQuad, 0, true);
  return tile;
}

// The remainder keeps the minus sign, so from the last tile backwards the offsets are -3, -6, -9,
// -12, 0 and then again -3. Each tile takes between half and one and a half times `duration`, so
// some are still moving when the returned time is up.
float Participant::ApplyLocalOffset(bool on, Handle<TileRow> row, float duration) {
  for (int i = 0; i < row->Count(); ++i) {
    // Steps of five, counted back from the last tile, so that the tiles can pass each other.
    const int offset = on ? (i - row->Count()) % 5 * 3 : 0;
    PushBody(row->TileList[i], static_cast<float>(offset), Use<platform::Random>().Float(0.5f, 1.5f) * duration);
  }
  return duration;
}

float Participant::ApplyUniformLocalOffset(bool on, Handle<TileRow> row, float duration, float offsetamount) {
  for (const Handle<Tile>& tile : row->TileList) PushBody(tile, on ? offsetamount : 0, duration);
  return duration;
}

}  // namespace tilehaven::match
