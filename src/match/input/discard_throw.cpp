// The flight of a discard, for every seat, and the effect that follows it.
#include "engine/tween/pose_tweens.h"
#include "match/indicators/last_discarded_indicator.h"
#include "match/input/discard_tile_handler.h"
#include "match/seats/participant_manager.h"
#include "match/tiles/tile_row.h"
#include "model/match/tile.h"
#include "services/sound/audio_system.h"
#include "ui/scene/vidazedi.h"

namespace tilehaven::match {

using namespace engine;
using services::AudioSystem;

namespace {

constexpr float FLIGHT_SECONDS = 0.25f;
constexpr float LANDING_SECONDS = 0.35f;

// The least `skipto` that leaves out each wait.
enum Skip { SKIP_FLIGHT = 1, SKIP_HANGING, SKIP_LANDING };

}  // namespace

void DiscardTileHandler::BeginFullDiscardTileAnimation(Handle<Participant> pp, Handle<Tile> flyingtile,
                                                       Shared<model::Tile> discardTile, int skipto) {
  // One throw at a time: a tile still in the air is first put down at its destination.
  StopThrow();
  CurrentDiscardAnimation = StartRoutine(Throw(pp, flyingtile, std::move(discardTile), skipto));
}

Routine DiscardTileHandler::Throw(Handle<Participant> pp, Handle<Tile> tile, Shared<model::Tile> discardTile,
                                  int skipto) {
  const Handle<TileRow> row = tile->IsJoker() ? pp->BonusRow : pp->DiscardRow;
  if (tile->IsJoker()) AudioSystem::PlayVoice("JokerDiscard");
  // Takes the row's empty place as a first destination; the callback given to SetParent replaces
  // it with the tile's own place in the row.
  BeginFlight(tile, *row, pp->ClientSeat);
  tile->SetParent(row,
                  {this, [this, row, tile] { FlyingTile_FinalDestination = row->GetTilePosition(tile->TileID()); }});
  FlyToHangingPoint(*tile, pp->ClientSeat);
  PlayFlightSound(0.7f, 1.3f);
  // skipto leaves out waits, not steps: with 2, the flight and the hanging are not waited for, but
  // the landing is.
  if (skipto < SKIP_FLIGHT) co_await Seconds(FLIGHT_SECONDS);

  HangInSlowMotion(*tile, *row);
  AudioSystem::PlayVoice(tile->Suit());
  // BeginFlight paused this signal. The tile hangs until something resumes it, as
  // ClearLastDiscarded does.
  if (skipto < SKIP_HANGING) co_await SL_TileSlowMoCompleted;

  // Ends the slow drift, which would otherwise pull against the landing.
  KillTweens(tile->Owner());
  HideEffect();
  if (!EmergeFromUnder) {
    tile->FlyTo(row, FlyingTile_FinalDestination, LANDING_SECONDS, Ease::InQuad, 0, false);
    if (skipto < SKIP_LANDING) co_await Seconds(LANDING_SECONDS);
  }
  // Asked again: a claim during the landing puts the tile under the table too.
  if (EmergeFromUnder) {
    // SetEmergeFromUnder has put the tile below its place, so this flight brings it up.
    tile->FlyTo(row, FlyingTile_FinalDestination, 0.5f, Ease::OutBack, 0.8f, false);
    if (skipto < SKIP_LANDING) co_await Seconds(1);
  }

  LastDiscardedIndicator::Instance()->MarkTile(tile);
  AudioSystem::PlaySound("Down");
  if (discardTile && !discardTile->IsJoker() && discardTile->HasState(model::TileState::FADEOFF)) tile->SetGreyed(true);
  // From here on StopThrow finds no flying tile and leaves this one where it lies.
  ForgetFlight();
  CurrentDiscardAnimation = nullptr;
}

Routine DiscardTileHandler::PreviewDiscardTileAnimation(Handle<TileRow> discardRow, Handle<Tile> flyingtile) {
  // Or the place to return to would be one in the air.
  EndPreview();
  const Handle<SceneObject> object = flyingtile->Owner();
  // The shared pointer marks this run. If another preview starts or EndPreview is called during a
  // wait, preview no longer equals own, and the routine ends without touching the tile again.
  const auto own = preview = MakeShared<Preview>(
      Preview{flyingtile, object->Parent(), object->Position(), object->Rotation(), object->LocalScale()});

  BeginFlight(flyingtile, *discardRow, 0);
  object->SetParent(discardRow->Owner());
  FlyToHangingPoint(*flyingtile, 0);
  co_await Seconds(FLIGHT_SECONDS);
  if (preview != own) co_return;
  HangInSlowMotion(*flyingtile, *discardRow);
  co_await Seconds(3);
  if (preview == own) EndPreview();
}

void DiscardTileHandler::EndPreview() {
  // Empties the field first, so a second call does nothing.
  const Shared<Preview> ended = std::exchange(preview, nullptr);
  if (!ended) return;
  SceneObject& object = ended->tile->Owner();
  KillTweens(object);
  HideEffect();
  // The parent comes first, because the saved scale is local to it.
  object.SetParent(ended->parent);
  object.SetLocalScale(ended->scale);
  object.SetRotation(ended->rotation);
  object.SetPosition(ended->position);
  ended->tile->UpdateShadow();
}

void DiscardTileHandler::BeginFlight(Handle<Tile> tile, const TileRow& row, int clientseat) {
  const Handle<SceneObject> custom = CustomDiscardAnimations.ValueOr(clientseat);
  RotatingGlow = custom ? custom : defaultRotatingGlow;
  // Left over from an earlier flight, the flag would make this tile rise from below.
  EmergeFromUnder = false;
  SL_TileSlowMoCompleted.Pause();
  FlyingTile = LastDiscardedClientTile = tile;
  FlyingTile_FinalDestination = row.GetEmptyPosition();
  FlyingTile_FinalRotation = row.Owner().Rotation();
}

void DiscardTileHandler::FlyToHangingPoint(Tile& tile, int clientseat) const {
  tile.FlyTo(2.5f, GetIntermediatePosition(clientseat), FLIGHT_SECONDS, Ease::InExpo, 0, 10);
}

void DiscardTileHandler::HangInSlowMotion(Tile& tile, const TileRow& row) {
  SceneObject& object = tile.Owner();
  // Jumps to the end of the flight if its wait was skipped, so the drift is measured from the
  // hanging point.
  CompleteTweens(object);
  if (RotatingGlow) {
    PlaceEffect();
    RotatingGlow->SetActive(true);
  }
  tile.TurnTo(row.Owner().Euler() + ui::Vidazedi::RandomOffset(60, 1), 100, Ease::OutQuad);
  // A tile 100 away drifts 30 towards the row in 20 seconds, while it shrinks to half its size.
  MoveBy(object, 0.3f * (row.Owner().Position() - object.Position()), 20);
  ScaleBy(object, -0.5f * object.LocalScale(), 20);
}

void DiscardTileHandler::PlaceEffect() const {
  RotatingGlow->SetPosition(FlyingTile->Owner().Position());
  RotatingGlow->SetRotation(FlyingTile->Owner().Rotation());
}

void DiscardTileHandler::HideEffect() const {
  if (RotatingGlow) RotatingGlow->SetActive(false);
}

void DiscardTileHandler::ForgetFlight() {
  FlyingTile = nullptr;
  FlyingTile_FinalDestination = Vec3(0);
  FlyingTile_FinalRotation = NO_ROTATION;
}

void DiscardTileHandler::StopThrow() {
  // The routine stops before the call below resumes the signal, or it could wake and land the tile
  // itself.
  std::exchange(CurrentDiscardAnimation, nullptr).Stop();
  Internal_CancelFlyingTile();
  HideEffect();
}

void DiscardTileHandler::Internal_CancelFlyingTile() {
  if (!FlyingTile) return;
  SL_TileSlowMoCompleted.Resume();
  PutFlyingTile(FlyingTile_FinalDestination, FlyingTile_FinalRotation);
  // Comes after the move, as the marker copies the position, and before ForgetFlight, which clears
  // FlyingTile.
  LastDiscardedIndicator::Instance()->MarkTile(FlyingTile);
  ForgetFlight();
}

// Needs a flying tile; both callers check for one. The scale goes back to 1 because the hanging
// shrinks it.
void DiscardTileHandler::PutFlyingTile(Vec3 position, Quat rotation) const {
  FlyingTile->StopTweens();
  SceneObject& object = FlyingTile->Owner();
  object.SetPosition(position);
  object.SetRotation(rotation);
  object.SetLocalScale(Vec3(1));
  FlyingTile->UpdateShadow();
}

void DiscardTileHandler::SetEmergeFromUnder() {
  constexpr float DEPTH = 15;

  EmergeFromUnder = true;
  // Puts the tile 15 straight below its place, from where Throw lets it rise.
  if (FlyingTile) PutFlyingTile(FlyingTile_FinalDestination - UP * DEPTH, FlyingTile_FinalRotation);
}

void DiscardTileHandler::ClearLastDiscarded() {
  LastDiscardedClientTile = nullptr;
  // Lets a throw that hangs in slow motion go on to land.
  SL_TileSlowMoCompleted.Resume();
}

void DiscardTileHandler::FindTileAndSetAsLastDiscarded(const Shared<model::Tile>& servertile) {
  LastDiscardedClientTile = nullptr;
  if (!servertile) return;
  for (const Handle<Participant>& seat : ParticipantManager::Instance()->GetParticipants()) {
    // The first seat whose discards hold the tile ends the search. If none does, the field stays
    // empty and the marker stays as it was.
    LastDiscardedClientTile = seat->DiscardRow->FindTile(*servertile);
    if (LastDiscardedClientTile) return LastDiscardedIndicator::Instance()->MarkTile(LastDiscardedClientTile);
  }
  log::Error("LAST DISCARDED CLIENT TILE CANNOT BE FOUND");
}

void DiscardTileHandler::RegisterCustomAnimation(Handle<SceneObject> go, int clientseat) {
  const Handle<SceneObject> previous = std::exchange(CustomDiscardAnimations[clientseat], go);
  // Registering the same object again must not destroy it.
  if (previous && previous != go) previous->Destroy();
}

void DiscardTileHandler::ClearCustomAnimations() {
  for (const auto& [seat, effect] : CustomDiscardAnimations) {
    if (effect) effect->Destroy();
  }
  CustomDiscardAnimations.clear();
}

// Seat 0 is the one that a preview flies for.
bool DiscardTileHandler::HasSpawnedPreviewCustomAnimation() const { return bool(CustomDiscardAnimations.ValueOr(0)); }

}  // namespace tilehaven::match
