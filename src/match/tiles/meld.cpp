/*
 * Turns the server's list of tiles for a meld into tiles on the table. A builder has a
 * TileListMatcher pair each wanted tile with one from the discard, the hand, this meld or a robbed
 * one, and AssignTiles then makes the matches the row's TileList. After that it starts routines
 * that stand the tiles up, lay them down and, for a kong, slam them. The routines are tied
 * together only by their start times and the shared slots, whose ID picks the place. TileList has
 * to be filled first, because GetPosition depends on the number of tiles.
 */
#include "match/tiles/meld.h"

#include <algorithm>
#include <cmath>
#include <ranges>

#include "base/run_state_fwd.h"
#include "match/input/discard_tile_handler.h"
#include "match/seats/participant.h"
#include "match/tiles/tile_manager.h"
#include "platform/random.h"
#include "services/sound/audio_system.h"

namespace tilehaven::match {

using namespace engine;
using enum IncomingTileSource;

namespace {

// Slots count from zero: 0, 1 and 2 lie in line, and 3 is the fourth tile of a kong.
constexpr int KONG_TILES = 4;
constexpr int MIDDLE_SLOT = 1;
constexpr int TOP_SLOT = 3;
constexpr Vec3 HIGH_ABOVE{0, 60, 0};
constexpr Vec3 TURNED_OVER{180, 0, 0};

// Null when no slot has that source. The order of the range decides between several, so a reversed
// view yields the last one.
Shared<MatchingTileSlot> FirstFrom(auto&& slots, IncomingTileSource source) {
  const auto found = std::ranges::find(slots, source, &MatchingTileSlot::Source);
  return found == std::ranges::end(slots) ? nullptr : *found;
}

// Each takes the other's id and pose, and stays in its own row.
void Exchange(Tile& a, Tile& b) {
  // The pose of a is saved first, because FlyTo_Immediate below overwrites it before b can take
  // it.
  const int id = a.TileID();
  const Vec3 position = a.Owner().Position();
  const Quat rotation = a.Owner().Rotation();
  const Vec3 scale = a.Owner().LocalScale();

  a.SetTileID(b.TileID());
  a.FlyTo_Immediate(b.Owner().LocalScale().x, b.Owner());
  b.SetTileID(id);
  b.Owner().SetPosition(position);
  b.Owner().SetRotation(rotation);
  b.Owner().SetLocalScale(scale);
}

void ArcInto(Tile& tile, const TileRow& row, Vec3 place) {
  tile.StopTweens();
  tile.Animate_FlyTo(place + HIGH_ABOVE, 0.5f, Ease::OutQuad);
  tile.Animate_FlyTo(place, 0.25f, Ease::OutBounce, 0.5f);
  tile.TurnTo(row.Owner().Euler(), 0.75f, Ease::OutBounce);
}

}  // namespace

DEFINE_CLASS(Meld, "Meld");

// With a spacing of 10 and no left offset, slots 0, 1 and 2 lie at 0, 10 and 20. In a meld of
// four, slot 3 goes back to 10, one tile's thickness off the row. The thickness is scaled to world
// size because the position is a world one.
Vec3 Meld::GetPosition(int positionid) const {
  const bool onTop = Count() == KONG_TILES && positionid >= TOP_SLOT;
  const auto slot = static_cast<float>(onTop ? MIDDLE_SLOT : positionid);
  const Vec3 inLine = Owner().Position() + Right * (TileSpacingDistance.x * slot + LeftOffset);
  return onTop ? inLine - Owner().Forward() * TileManager::TileSize.z * Owner().WorldScale().z : inLine;
}

void Meld::SetLeftOffset(float leftoffset) {
  // A small shift is dropped without being stored, so shifts add up: from 0, a call with 2 changes
  // nothing, and a later one with 4 moves the meld.
  if (std::abs(LeftOffset - leftoffset) < 3) return;
  LeftOffset = leftoffset;
  MeldCenterPosition = GetPosition(MIDDLE_SLOT);
  for (int i = 0; i < Count(); ++i) TileList[i]->Animate_FlyTo(GetPosition(i), 0.25f, Ease::OutQuad);
}

// Sets the places without tweens, so the shadows, which a flight would update on its way, are
// updated by hand. The half turn is added to the tile's present angles, so it must not be applied
// twice.
void Meld::ReconstructKongMeldInstantly(bool flipLastTile) {
  for (int i = 0; i < Count(); ++i) {
    SceneObject& tile = TileList[i]->Owner();
    tile.SetPosition(GetPosition(i));
    if (flipLastTile && i == Count() - 1) tile.SetEuler(tile.Euler() + TURNED_OVER);
    TileList[i]->UpdateShadow();
  }
}

void Meld::SpawnNewMeld_Normal(const Shared<model::Tile>& discardedTile, const model::TileList& desiredMeldTiles,
                               bool byrandom, bool SelfKong_FlipTopMostDown) {
  TileListMatcher matcher(desiredMeldTiles);
  Shared<MatchingTileSlot> claimed;
  if (discardedTile) {
    const Handle<Tile> incoming = IncomingTile_SpawnTile(*discardedTile);
    // The discard is offered before the hand, so that it gets its slot first. If no slot takes it,
    // the spawned tile is reset, which also hides it.
    claimed = matcher.Fill_BySingleTile(incoming, FromDiscard);
    if (!claimed) incoming->Reset();
  }
  FillFromHand(matcher, byrandom, FromTilesInHand);
  AssignTiles(matcher.MatchedTiles);

  const bool isKong = desiredMeldTiles.size() == KONG_TILES;
  for (const Shared<MatchingTileSlot>& slot : matcher.MatchedTiles) {
    // Without a claimed discard this is null, and all the slots take the plain path.
    if (slot == claimed) continue;
    const bool facedown = SelfKong_FlipTopMostDown && isKong && slot->ID == TOP_SLOT;
    StartRoutine(FlyToMeld_StandingUp(slot, 0, 0.25f));
    StartRoutine(FlipDownInMeld(slot, 0.6f, 0.2f, Ease::OutBounce, facedown));
  }
  if (claimed) {
    // Has to come before the flight: the spawned tile has no size and no proper place until it
    // takes over those of the discard.
    IncomingTile_ReplaceLastDiscardTile(claimed->ClientTile);
    StartRoutine(FlyToMeld_StandingUp(claimed, 0, 0.35f, isKong ? HIGH_ABOVE : UP));
    if (isKong) {
      // The claimed tile of a kong lands at 0.8 + 0.1 = 0.9 s, and the slam follows at 0.91. The
      // hand's tiles are down by 0.6 + 0.2 = 0.8 s.
      StartRoutine(FlipDownInMeld(claimed, 0.8f, 0.1f, Ease::InQuint));
      StartRoutine(SlamDown(0.91f, matcher, claimed));
    } else {
      StartRoutine(FlipDownInMeld(claimed, 0.6f, 0.2f, Ease::OutBounce));
    }
  }
  StartArranging();
  matcher.Verify();
}

void Meld::PongKong_FourthTileJoinExistingMeld(const model::TileList& desiredMeldTiles, bool byrandom) {
  TileListMatcher matcher(desiredMeldTiles);
  // The meld's own tiles are matched first, which leaves the hand to supply the one still wanted.
  matcher.Fill_ByMatching(TileList, AlreadyInMeld);
  FillFromHand(matcher, byrandom, FromPongKongLastDrawn);
  matcher.Verify();
  AssignTiles(matcher.MatchedTiles);

  if (const Shared<MatchingTileSlot> joining = FirstFrom(matcher.MatchedTiles, FromPongKongLastDrawn)) {
    // The new tile may have matched a lower slot. If it holds ID 1, it takes 3 and lands on top,
    // while the slot at the end takes 1. If it is that last slot already, nothing changes.
    std::swap(joining->ID, matcher.MatchedTiles.at(TOP_SLOT)->ID);
    StartRoutine(FlyToMeld_StandingUp(joining, 0, 0.25f, HIGH_ABOVE));
    StartRoutine(FlipDownInMeld(joining, 0.25f, 0.2f, Ease::InQuint));
    StartRoutine(SlamDown(0.5f, matcher, joining));
  }
  StartArranging();
}

void Meld::RobKong_NewMeldWithStolenTile(const model::TileList& desiredMeldTiles, bool byrandom,
                                         Handle<Meld> RobKong_Meld, const Shared<model::Tile>& RobKong_Tile) {
  TileListMatcher matcher(desiredMeldTiles);
  // The robbed id is left out of the random fill, so that its slot stays open for the tile from
  // the other meld.
  FillFromHand(matcher, byrandom, FromTilesInHand, RobKong_Tile->tileID);
  matcher.Fill_ByRobKong(*RobKong_Meld, *RobKong_Tile);
  matcher.Verify();
  AssignTiles(matcher.MatchedTiles);

  const Shared<MatchingTileSlot> robbed = FirstFrom(matcher.MatchedTiles | std::views::reverse, FromRobKong);
  for (const Shared<MatchingTileSlot>& slot : matcher.MatchedTiles) {
    if (slot == robbed) continue;
    StartRoutine(FlyToMeld_StandingUp(slot, 0, 0.2f));
    StartRoutine(FlipDownInMeld(slot, 0.2f, 0.2f, Ease::OutBounce));
  }
  if (robbed) {
    // Starts 0.15 s after the others, is down at 0.35 + 0.2 = 0.55 s, and the slam comes at 0.6.
    StartRoutine(FlyToMeld_StandingUp(robbed, 0.15f, 0.2f, HIGH_ABOVE));
    StartRoutine(FlipDownInMeld(robbed, 0.35f, 0.2f, Ease::InQuint));
    StartRoutine(SlamDown(0.6f, matcher, robbed));
  }
  StartArranging();
}

Routine Meld::FlyBack_SwapJokerTile(model::TileList desiredMeldTiles) {
  TileListMatcher matcher(desiredMeldTiles);
  const Tiles leftover = matcher.Fill_ByMatching(TileList, AlreadyInMeld);
  const model::TileList missing = matcher.GetUnmatchedServerTiles();
  // One tile of the meld should be unwanted and one wanted tile absent. Other counts are logged,
  // and the swap still goes on with the first of each unless either list is empty.
  if (leftover.size() != 1 || missing.size() != 1) {
    log::Error("OPENMELD FLYBACK debug error!! Mismatch in number of tiles left over! ");
    if (leftover.empty() || missing.empty()) co_return;
  }

  const Handle<Tile> inMeld = leftover.front();
  const Handle<Tile> inHand = OwnerParticipant->DealSingleTile(missing.front()->tileID, 0.25f);
  // The deal takes 0.25 s, so the new tile has landed before its place is read.
  co_await Seconds(0.5);

  const Vec3 meldPlace = inMeld->Owner().Position();
  const Vec3 handPlace = inHand->Owner().Position();
  // The two objects stay in their rows and only trade faces and poses, so no row list changes. The
  // meld's object now shows the real tile at the hand's place and flies home from there, and the
  // hand's object does the reverse with the joker.
  Exchange(*inMeld, *inHand);
  ArcInto(*inMeld, *this, meldPlace);
  ArcInto(*inHand, *OwnerParticipant->HandRow, handPlace);
}

// ignoreTileID counts only for a random fill. A fill by matching doesn't use it.
void Meld::FillFromHand(TileListMatcher& matcher, bool byrandom, IncomingTileSource source, int ignoreTileID) const {
  const Tiles& hand = OwnerParticipant->HandRow->TileList;
  if (byrandom) {
    matcher.Fill_ByRandom(hand, source, ignoreTileID);
  } else {
    matcher.Fill_ByMatching(hand, source);
  }
}

void Meld::StartArranging() { StartRoutine(OwnerParticipant->MeldRowGroup->ArrangeMelds()); }

// Takes the slots by value, so reversing them leaves the matcher's order alone.
void Meld::AssignTiles(MatchingTileSlots slots) {
  if (FlipRightToLeft) std::ranges::reverse(slots);
  TileList.clear();
  for (const Shared<MatchingTileSlot>& slot : slots) {
    const Handle<Tile>& tile = slot->ClientTile;
    if (!tile) continue;
    if (tile->Parent.Get() == this) {
      // SetParent returns at once for a tile that is already in this row, so after the clear it
      // has to be put back by hand. For a newcomer, SetParent appends it here and removes it from
      // its old row.
      TileList.push_back(tile);
    } else {
      tile->SetGreyed(false);
      tile->SetParent(this);
    }
  }
}

void Meld::AssignTiles(Tiles tiles) {
  if (FlipRightToLeft) std::ranges::reverse(tiles);
  for (const Handle<Tile>& tile : tiles) tile->SetParent(this);
  // Replaces whatever SetParent appended, so the given order holds even for tiles that were
  // already here.
  TileList = std::move(tiles);
}

Handle<Tile> Meld::IncomingTile_SpawnTile(const model::Tile& discardedTile) const {
  const Handle<Tile> tile = TileManager::Instance()->SpawnTile();
  // Kept at no size until IncomingTile_ReplaceLastDiscardTile gives it a pose, so it doesn't show
  // up elsewhere first.
  tile->Owner().SetLocalScale(Vec3(0));
  tile->SetTileID(discardedTile.tileID, OwnerParticipant->FindMatchPlayer());
  return tile;
}

void Meld::IncomingTile_ReplaceLastDiscardTile(Handle<Tile> IncomingTile) {
  const Handle<DiscardTileHandler> discards = DiscardTileHandler::Instance();
  const Handle<Tile> last = discards->LastDiscardedClientTile;
  // With no discard to start from, the tile still needs a full size, or it would begin its flight
  // invisible from the spawn.
  if (!last) {
    IncomingTile->Owner().SetPosition(Vec3(0));
    IncomingTile->Owner().SetRotation(NO_ROTATION);
    IncomingTile->Owner().SetLocalScale(Vec3(1));
    return;
  }
  IncomingTile->FlyTo_Immediate(last->Owner().LocalScale().x, last->Owner());
  last->SetGreyed(true);
  discards->SetEmergeFromUnder();
  discards->ClearLastDiscarded();
}

Routine Meld::FlyToMeld_StandingUp(Shared<MatchingTileSlot> mts, float starttime, float duration_in_secs, Vec3 offset) {
  co_await Seconds(starttime);
  // Read after the wait, as is the place, so a change to the slot or to the meld's offset in the
  // meantime is taken in.
  const Handle<Tile> tile = mts->ClientTile;
  if (!tile) co_return;

  CompleteTweens(tile->Owner());
  // OffsetFromHandRow is the group's height above the hand, so taking it away puts the tile level
  // with the hand. If the group is 3 higher, the tile stands 3 below its final place, plus the
  // offset.
  const Vec3 standing = GetPosition(mts->ID) + offset - OwnerParticipant->MeldRowGroup->OffsetFromHandRow;
  tile->Animate_FlyTo(standing, duration_in_secs, Ease::OutQuad);
  tile->TurnTo(OwnerParticipant->HandRow->Owner().Euler(), duration_in_secs, Ease::OutQuad);
  tile->Animate_ScaleTo(1, duration_in_secs, Ease::OutQuad);
}

Routine Meld::FlipDownInMeld(Shared<MatchingTileSlot> mts, float starttime, float duration_in_secs, Ease easing,
                             bool facedown) {
  co_await Seconds(starttime);
  const Handle<Tile> tile = mts->ClientTile;
  if (!tile) co_return;

  CompleteTweens(tile->Owner());
  tile->Animate_FlyTo(GetPosition(mts->ID), duration_in_secs, easing);
  if (facedown) {
    tile->FlipMeshRenderer();
    // The longer way round gets twice the time: a move of 0.2 s has a turn of 0.4 s.
    tile->TurnTo(Owner().Euler() + TURNED_OVER, 2 * duration_in_secs, easing);
  } else {
    tile->TurnTo(Owner().Euler(), duration_in_secs, easing);
  }
}

// The matcher is taken by value because the builder's own is gone by the time the wait ends.
Routine Meld::SlamDown(float starttime, TileListMatcher tlm, Shared<MatchingTileSlot> slamtile) {
  co_await Seconds(starttime);
  auto& random = Use<platform::Random>();
  for (const Shared<MatchingTileSlot>& slot : tlm.MatchedTiles) {
    const Handle<Tile>& tile = slot->ClientTile;
    if (!tile) continue;

    // Running tweens are finished before the pose is read, so the tile comes back to its resting
    // place and not to a point in mid-flight.
    CompleteTweens(tile->Owner());
    const Vec3 place = tile->Owner().Position();
    const Vec3 angles = tile->Owner().Euler();
    // The slammed tile jumps 40 to 80 and the rest 20 to 40. With a rise of 0.1 s the fall takes
    // 0.3, and the turn back to the saved angles covers the whole 0.4.
    const float height = random.Float(20, 40) * (slot == slamtile ? 2.0f : 1.0f);
    const float rise = random.Float(0.1f, 0.2f);
    Sequence()
        .Append(tile->Animate_FlyTo(place + UP * height, rise, Ease::OutQuad))
        .Append(tile->Animate_FlyTo(place, 3 * rise, Ease::OutBounce));
    tile->Jolt(20, 0);
    tile->TurnTo(angles, 4 * rise, Ease::OutQuad);
  }
  services::AudioSystem::PlaySound("MultiDown");
}

}  // namespace tilehaven::match
