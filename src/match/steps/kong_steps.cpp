// The table driver's bonus tiles, kongs and payouts.
#include <algorithm>

#include "match/driver/game_network.h"
#include "match/hud/match_animations.h"
#include "match/hud/table_ui.h"
#include "match/hud/ui_tile.h"
#include "match/steps/game_controller.h"
#include "match/steps/step_helpers.h"
#include "match/tiles/meld_row_group.h"
#include "match/tiles/tile.h"
#include "match/tiles/tile_row.h"
#include "services/sound/audio_system.h"
#include "ui/effects/number_roller.h"

namespace tilehaven::match {

using engine::Ease;
using engine::Routine;
using engine::Seconds;
using engine::Vec3;
using services::AudioSystem;

namespace {

// Awaiting this holds a routine back while a payout runs. AnimateKongPayouts pauses it, and has to
// resume it on each way out.
ui::SpinLock& PayoutWait() { return TableUI::Instance()->WaitForPlayerPayoutAnimation; }

// Returns the middle of the tiles.
Vec3 LiftBonusTiles(const Participant& seat, const model::TileList& kongTiles) {
  constexpr float LIFT = 12.5f;

  Vec3 sum{};
  int count = 0;
  for (const Shared<model::Tile>& kongTile : kongTiles) {
    const Handle<Tile> tile = seat.BonusRow->FindTile(*kongTile);
    // A tile that is not in the row is neither lifted nor counted, so the middle is that of the
    // tiles found.
    if (!tile) continue;
    // Ends a flight that is still under way, so that the position read next is the tile's resting
    // place and the tile comes back down to it.
    engine::CompleteTweens(tile->Owner());
    const Vec3 place = tile->Owner().Position();
    // Up, hover and down take 0.1 + 0.75 + 0.1 = 0.95 seconds. Nothing waits for the sequence
    // here, but it fits into the 1.1 seconds that AnimateKongPayouts pauses before the payers pay.
    engine::Sequence()
        .Append(tile->Animate_FlyTo(place + engine::UP * LIFT, 0.1f, Ease::InQuad, 0))
        .AppendInterval(0.75f)
        .Append(tile->Animate_FlyTo(place, 0.1f, Ease::OutBounce, 0));
    sum += place;
    ++count;
  }
  // With no tile found the sum is still zero and is returned as it is, which avoids a division by
  // zero.
  return count == 0 ? sum : sum / static_cast<float>(count);
}

// The overlay's own clip brings the set into view.
void FillTileSet(const std::string& overlay, const model::TileList& kongTiles) {
  const auto animation = MatchAnimations::Instance()->GetAnimation(overlay);
  const ui::Node set = animation ? ui::Node(animation->SceneObject).FindChild("Tile Set") : nullptr;
  if (!set) return;
  // Stops at the shorter of the two, so two tiles in a set of four places fill the first two and
  // leave the others as they were.
  for (int i = 0; i < std::min<int>(set->ChildCount(), std::ssize(kongTiles)); ++i) {
    set->ChildAt(i).Get<match::UITile>()->SetTile(kongTiles[i]);
  }
  set.SetActive(false);
}

// Zero when the seat has no such meld.
Vec3 MeldedKongPosition(const Participant& seat, const model::TileList& kongTiles) {
  // The kong's first tile is enough to find the row that holds the meld.
  const Handle<Tile> tile = kongTiles.empty() ? nullptr : seat.MeldRowGroup->FindTile(*kongTiles.front());
  return tile ? tile->GetParentRow()->GetPosition(1) : Vec3{};
}

}  // namespace

Routine GameController::DrawBonusTiles(Handle<Participant> pp, model::TileList drawnBonusTiles, int bonusFan,
                                       KongList bonusKongs) {
  for (const Shared<model::Tile>& drawn : drawnBonusTiles) {
    // Asked before each tile and not just once, so that no tile is dealt while a payout is still
    // running.
    co_await PayoutWait();
    const Handle<Tile> tile = pp->DealSingleTile(drawn->tileID, DRAW_SECONDS);
    co_await Seconds(0.5);
    tile->FlyTo(pp->BonusRow, 0.25f, Ease::InQuad, 0, true);
    AudioSystem::PlaySound("Down", 1, 0.25f);
    // As long as the flight above, so that the tile has reached the bonus row before it is
    // counted.
    co_await Seconds(0.25);
    co_await CountBonusTile(pp, tile, bonusKongs);
    co_await Seconds(0.25);
    AudioSystem::PlayVoice("BuHua", VOICE_VOLUME, 0, 1, false, 1);
  }
  pp->SetBonusFan(bonusFan);
  co_await Seconds(0.5);
}

// The new tile must already lie in the bonus row, because it is looked up there with the rest.
// Requiring it to belong to the kong keeps a set that was completed earlier from being returned
// again when an unrelated tile arrives.
GameController::KongList GameController::CheckAndProcessBonusKong(Handle<Participant> pp, Handle<Tile> bonusTile,
                                                                  const KongList& bonusKongs) {
  const auto isNew = [&](const Shared<model::Tile>& tile) { return tile->IsEqual(bonusTile); };
  const auto isLaidOut = [&](const Shared<model::Tile>& tile) { return bool(pp->BonusRow->FindTile(*tile)); };
  KongList completed;
  for (const Shared<model::MatchKong>& kong : bonusKongs) {
    if (std::ranges::any_of(kong->kongTiles, isNew) && std::ranges::all_of(kong->kongTiles, isLaidOut)) {
      completed.push_back(kong);
    }
  }
  return completed;
}

// The list is the routine's own copy, so the iterator stays valid while the payout is awaited.
// Without a match nothing is shown.
Routine GameController::ProcessKongs(Shared<model::MatchMeld> actionMeld, KongList matchKongs) {
  const auto kong = std::ranges::find_if(matchKongs, [&](const Shared<model::MatchKong>& candidate) {
    return CheckMeldFromTiles(candidate->kongTiles, actionMeld->meldTiles);
  });
  if (kong != matchKongs.end()) co_await AnimateKongPayouts(*kong, false);
}

// Tests one direction only: the meld may hold further tiles, and a kong without tiles counts as
// contained.
bool GameController::CheckMeldFromTiles(const model::TileList& kongTiles, const model::TileList& meldTiles) {
  return std::ranges::all_of(kongTiles,
                             [&](const Shared<model::Tile>& tile) { return tile->IsContainedIn(meldTiles); });
}

Routine GameController::AnimateKongPayouts(Shared<model::MatchKong> kong, bool isBonusKong) {
  PayoutWait().Pause();
  const Handle<Participant> recipient = SeatView(kong->kongPlayerSeat);
  if (!recipient) {
    log::Error("No kong payout recipient");
    // Without this the wait would stay paused, and DrawBonusTiles would be stuck at its next tile.
    PayoutWait().Resume();
    co_return;
  }

  Vec3 position{};
  if (isBonusKong) {
    const bool isBite = kong->kongTiles.size() == 2;
    const std::string overlay = isBite ? "anim_Bite" : "anim_Hua Kang";
    AudioSystem::PlayVoice(isBite ? "Bite" : "HuaKong", VOICE_VOLUME, 0, 1, false, 2);
    position = LiftBonusTiles(*recipient, kong->kongTiles);
    // Started without being awaited, so that the overlay plays while the tiles are up and the
    // multiplier counts.
    StartRoutine(MatchAnimations::Instance()->PlayAnimation(overlay, recipient->ClientSeat, position, true, 0));
    FillTileSet(overlay, kong->kongTiles);
  } else {
    position = MeldedKongPosition(*recipient, kong->kongTiles);
  }
  StartRoutine(
      TableUI::Instance()->MatchMultiplier_Increment(1, position, isBonusKong ? 0.25f : 0.35f, recipient->ClientSeat));
  co_await Seconds(1.1);

  // The payers' amounts are negative. Unsigned, because nothing limits what the server sends.
  uint64_t gain = 0;
  for (const auto& [seat, payout] : kong->kongPayouts) {
    // The recipient's own entry is skipped, as its gain is summed from what the others pay.
    if (seat == kong->kongPlayerSeat) continue;
    if (const Handle<Participant> payer = SeatView(seat)) {
      UpdateScoreAfterKong(seat);
      payer->PayPlayer(recipient, payout);
      payer->FlyingRewardBalanceChange(payout);
    } else {
      log::Error("No kong payout source");
    }
    // Subtracting a negative payout adds it: three payouts of -100 bring the gain from 0 to 300,
    // with wrap-around that unsigned arithmetic defines. A payer without a seat view still counts
    // towards the sum.
    gain -= static_cast<uint64_t>(payout);
  }
  co_await Seconds(0.25);

  recipient->FlyingRewardBalanceChange(static_cast<int64_t>(gain));
  UpdateScoreAfterKong(kong->kongPlayerSeat);
  // Keeps the wait paused a little longer, so that the recipient's change can be seen before
  // another payout begins.
  co_await Seconds(0.75);
  PayoutWait().Resume();
}

void GameController::UpdateKongMultiplier(int kongMultiplier) {
  const Handle<ui::NumberRoller3D> counter = TableUI::Instance()->MatchMultiplier;
  // Compares with the number that the roller is heading for, not the one it shows at the moment.
  // If that is 4, then 3 and 4 leave the counter alone and 5 starts a new roll.
  if (counter->DesiredNumber < kongMultiplier) counter->SetValue(kongMultiplier, false, 1.2f, 0.15f, 0.15f);
}

}  // namespace tilehaven::match
