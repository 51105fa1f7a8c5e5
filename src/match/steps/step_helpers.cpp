/*
 * Translates between the server's seats and the seats on the table, and gives the step routines
 * their shared seat effects and log texts. The seat lookups go through ParticipantManager, so they
 * work only while its instance exists. Paying for bonus kongs leads back into GameController,
 * which picks the completed kongs and animates their payouts.
 */
#include "match/steps/step_helpers.h"

#include "base/format.h"
#include "match/hud/match_animations.h"
#include "match/hud/table_ui.h"
#include "match/indicators/bonus_fan.h"
#include "match/indicators/thinking_tiles.h"
#include "match/steps/game_controller.h"

namespace tilehaven::match {

Handle<Participant> SeatView(int serverSeat) {
  return ParticipantManager::Instance()->GetParticipantByServerSeat(serverSeat);
}

Handle<Participant> MySeatView() { return ParticipantManager::Instance()->Player; }

int ClientSeatOf(int serverSeat) { return ParticipantManager::Instance()->ServerSeatToClientSeat.At(serverSeat); }

void SetThinking(const Participant& seat, bool thinking) {
  if (seat.ThinkingTiles) seat.ThinkingTiles->SetEnabled(thinking);
}

// The hand is searched first, then the discard row, and a tile found in neither is ignored. The
// grey is set both ways, so a discard without FADEOFF loses it again.
void GreyIfFadedOff(const Participant& seat, const model::Tile& discard) {
  Handle<Tile> tile = seat.HandRow->FindTile(discard);
  if (!tile) tile = seat.DiscardRow->FindTile(discard);
  if (tile) tile->SetGreyed(discard.HasState(model::TileState::FADEOFF));
}

engine::Routine CountBonusTile(Handle<Participant> seat, Handle<Tile> tile, GameController::KongList kongs) {
  seat->CheckAndIncrementFan(*tile);
  for (const Shared<model::MatchKong>& kong : GameController::CheckAndProcessBonusKong(seat, tile, kongs)) {
    // The wait comes before each payout, so that two kongs completed by the same tile are paid one
    // after the other.
    co_await match::TableUI::Instance()->WaitForPlayerPayoutAnimation;
    // The extra fan is for a full set of four in the suit of the tile just placed; other kongs are
    // paid without it.
    if (kong->kongTiles.size() == 4 && tile->IsSameSuit(*kong->kongTiles.front())) seat->BonusFan->IncrementFanCount(1);
    co_await GameController::Instance()->AnimateKongPayouts(kong, true);
  }
}

engine::Routine PlayOverlay(std::string name, float delayBeforeHiding) {
  return match::MatchAnimations::Instance()->PlayAnimation(std::move(name), delayBeforeHiding);
}

// A missing tile reads "null", while a tile without a suit gives an empty text, so the log can
// tell them apart.
std::string DescribeSuit(const Shared<model::Tile>& tile) { return tile ? tile->tileSuit.value_or("") : "null"; }

std::string DescribeSuits(const model::TileList& tiles) {
  std::string text;
  for (const Shared<model::Tile>& tile : tiles) text += DescribeSuit(tile) + " ";
  return text;
}

std::string DescribeKongs(const std::vector<Shared<model::MatchKong>>& kongs) {
  std::string text;
  for (const Shared<model::MatchKong>& kong : kongs) {
    text += "{kongTiles:[" + DescribeSuits(kong->kongTiles) + "] kongPayouts:[";
    for (const auto& [seat, payout] : kong->kongPayouts) text += Format("{0}:{1} ", seat, payout);
    text += "]} ";
  }
  return text;
}

}  // namespace tilehaven::match
