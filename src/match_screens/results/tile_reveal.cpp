/*
 * Turns the opponents' standing tiles face up at the end of a match, using the hands in the match
 * record. For each seat but the player's own, the recorded hand is first put in order, with a
 * bloodbath winner's tile last, and then paired by position with the tiles on the table. The
 * animations of all hands start together, so the time returned is the longest single one, not a
 * sum.
 */
#include "match_screens/results/tile_reveal.h"

#include <algorithm>

#include "base/run_state_fwd.h"
#include "match/seats/participant_manager.h"
#include "match/tiles/tile_list.h"
#include "model/match/match.h"
#include "model/match/response_match_action.h"
#include "platform/random.h"

namespace tilehaven::match_screens {
namespace {

using Step = model::response::ResponseMatchAction;

bool IsWinOf(const Step& step, int seat) { return step.responseActionPlayerSeat == seat && IsWin(step); }

// Searches the last four actions, newest first, for a win by this seat, and gives the first
// highlighted tile of its win prompt. Null when there is no such win, prompt or tile.
Shared<model::Tile> FindRecentWinningTile(const model::Match& record, int seat) {
  constexpr ptrdiff_t RECENT_STEPS = 4;
  const auto newest = record.matchActions.rbegin();
  // The minimum keeps the range inside a short record: with two actions, only those two are
  // searched.
  const auto oldest = newest + std::min(RECENT_STEPS, std::ssize(record.matchActions));
  const auto win =
      std::find_if(newest, oldest, [seat](const Shared<Step>& step) { return step && IsWinOf(*step, seat); });
  if (win == oldest) return nullptr;
  const auto update = (*win)->responseMatchPlayerUpdates.ValueOr(seat);
  if (!update || !update->bloodBathWinPrompt) return nullptr;
  for (const Shared<model::Tile>& tile : update->bloodBathWinPrompt->promptTiles) {
    if (tile && tile->HasState(model::TileState::HIGHLIGHTED)) return tile;
  }
  return nullptr;
}

// The partition is stable, so the other tiles keep their order: 3, 7, 9, 12 with 7 moved becomes
// 3, 9, 12, 7. An ID that is not in the hand changes nothing.
void MoveToEnd(model::TileList& hand, int tileID) {
  std::ranges::stable_partition(hand, [tileID](const Shared<model::Tile>& tile) { return tile->tileID != tileID; });
}

void LogHandMismatch(const match::Participant& view, const model::MatchPlayer& player) {
  log::Error("Reveal tiles error: matchPlayerInhand count does not match remaining HandRow.TileList");
  log::Error("Match player: {0} at seat {1}", player.matchPlayerID, player.matchPlayerSeat);
  log::Error("matchPlayerInhand: {0}", match::TileList::PrintToString(player.matchPlayerInhand));
  log::Error("Participant: {0}", view.Owner().Name());
  log::Error("HandRow.TileList: {0}", match::TileList::PrintToString(view.HandRow->TileList));
}

}  // namespace

bool IsWin(const Step& step) {
  if (!step.responseActionMeld) return false;
  const std::string& criteria = step.responseActionMeld->meldCriteria;
  return criteria == "WIN" || criteria == "SELFWIN" || criteria == "ROBKONGWIN";
}

float LayHandOpen(match::Participant& view, const model::MatchPlayer& player) {
  view.HideResignedFlag();
  const model::TileList& hand = player.matchPlayerInhand;
  const match::Tiles shown = view.HandRow->TileList;
  if (hand.size() != shown.size()) LogHandMismatch(view, player);
  const engine::SceneObject& melds = view.MeldRowGroup->Owner();
  float longest = 0;
  // Stops at the shorter of the two, so after a mismatch the surplus tiles on the table stay as
  // they were.
  for (size_t i = 0; i < std::min(hand.size(), shown.size()); ++i) {
    const float seconds = Use<platform::Random>().Float(0.1f, 0.5f);
    const engine::Vec3 standing = shown[i]->Owner().Position();
    shown[i]->SetTileID(hand[i]->tileID);
    // Only the height changes, to that of the melds, so each tile drops where it stands; the turn
    // takes the same time, so both end together.
    shown[i]->Animate_FlyTo({standing.x, melds.Position().y, standing.z}, seconds, engine::Ease::OutBounce);
    shown[i]->TurnTo(melds.Euler(), seconds, engine::Ease::OutBounce);
    longest = std::max(longest, seconds);
  }
  return longest;
}

float RevealOpponentHands(const model::Match& record, int mySeat) {
  float longest = 0;
  for (const auto& [seat, player] : record.matchPlayers) {
    if (seat == mySeat) continue;
    const Handle<match::Participant> view = match::ParticipantManager::Instance()->GetParticipantByServerSeat(seat);
    // A reference, so the reordering below changes the record itself, and LayHandOpen then reads
    // the new order.
    model::TileList& hand = player->matchPlayerInhand;
    // Only a hand that still holds its extra tile qualifies: 14 or 11 tiles leave 2 when divided
    // by 3, while 13 leave 1.
    if (record.matchBloodBath && hand.size() % 3 == 2) {
      if (const auto winningTile = FindRecentWinningTile(record, seat)) MoveToEnd(hand, winningTile->tileID);
    }
    longest = std::max(longest, LayHandOpen(*view, *player));
  }
  return longest;
}

}  // namespace tilehaven::match_screens
