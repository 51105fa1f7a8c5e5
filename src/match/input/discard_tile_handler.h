// Lets the local player pick a hand tile, by two taps or by a drag upwards, and shows every seat's discard. A thrown
// tile hangs in front of its seat until the next step of the match lets it land.
#pragma once

#include "base/ordered_map.h"
#include "engine/scene/scene_singleton.h"
#include "model/fwd.h"
#include "ui/scene/spin_lock.h"

namespace tilehaven::engine {
class Image;
}

namespace tilehaven::match {

class Participant;
class PriorTileHighlighter;
class Tile;
class TileRow;

class DiscardTileHandler final : public engine::SceneSingleton<DiscardTileHandler> {
  DECLARE_CLASS(DiscardTileHandler, engine::SceneSingleton<DiscardTileHandler>);

  // Between matches, and before the table is rebuilt.
  void Reset();

  // Picking

  void SetAllowDiscarding(bool allow);
  // Raises the tile, lights its like on the table and shows what discarding it would win on. Empty for no focus.
  void SetCurrentFocusedTile(Handle<Tile> newfocustile, bool stronganim);
  // Sends the choice and throws the tile, without waiting for the server.
  void EVENT_ConfirmTileDiscard(Handle<Tile> tile);
  // Whether letting go of a dragged tile here would discard it.
  bool CheckWithinGlow() const;

  // Throwing

  // `skipto` leaves out waits: from 1 the flight, from 2 the hanging, from 3 the landing.
  void BeginFullDiscardTileAnimation(Handle<Participant> pp, Handle<Tile> flyingtile, Shared<model::Tile> discardTile,
                                     int skipto);
  // Where that seat's thrown tile hangs.
  Handle<engine::SceneObject> GetIntermediatePosition(int clientseat) const { return Owner().ChildAt(clientseat); }
  Handle<Tile> GetLastDiscardedClientTile() const { return LastDiscardedClientTile; }
  void FindTileAndSetAsLastDiscarded(const Shared<model::Tile>& servertile);
  // For a meld that claims the discard, in this order: the tile then rises into its place from under the table.
  void SetEmergeFromUnder();
  void ClearLastDiscarded();

  // Cosmetics. The handler owns a registered effect, and destroys the one that the seat had before.

  void RegisterCustomAnimation(Handle<engine::SceneObject> go, int clientseat);
  void ClearCustomAnimations();
  bool HasSpawnedPreviewCustomAnimation() const;
  // Takes over from a preview that is still running.
  engine::Routine PreviewDiscardTileAnimation(Handle<TileRow> discardRow, Handle<Tile> flyingtile);
  bool PreviewAnimationPlaying() const { return bool(preview); }

  // The effect on the tile in flight.
  Handle<engine::SceneObject> RotatingGlow;
  OrderedMap<int, Handle<engine::SceneObject>> CustomDiscardAnimations;
  Handle<match::PriorTileHighlighter> PriorTileHighlighter;
  Handle<Tile> LastDiscardedClientTile;
  engine::RoutineHandle CurrentDiscardAnimation;
  // Holds a thrown tile in the air until it is resumed.
  ui::SpinLock SL_TileSlowMoCompleted;
  Handle<Tile> FlyingTile;
  engine::Vec3 FlyingTile_FinalDestination{0};
  engine::Quat FlyingTile_FinalRotation = engine::NO_ROTATION;
  bool EmergeFromUnder = false;
  bool AcceptClicks = true;
  Handle<Tile> CurrentFocusedTile;

 private:
  // A preview's tile, and where it lay.
  struct Preview {
    Handle<Tile> tile;
    Handle<engine::SceneObject> parent;
    engine::Vec3 position;
    engine::Quat rotation;
    engine::Vec3 scale;
  };

  void OnCreate() override;
  void OnFrame() override;
  void OnFixedStep() override;

  void OnPlayerUpdated();
  void UpdatePlayerHints() const;
  void ShowHintForFocus() const;

  void ReadPointer();
  void MouseDown();
  void MouseMove();
  void MouseUp();
  void ReturnDraggedTile() const;
  void MouseDragReset();
  void Wiggle_PlayerActionsUI_ForAttention();

  engine::Routine Throw(Handle<Participant> pp, Handle<Tile> tile, Shared<model::Tile> discardTile, int skipto);
  void BeginFlight(Handle<Tile> tile, const TileRow& row, int clientseat);
  void FlyToHangingPoint(Tile& tile, int clientseat) const;
  void HangInSlowMotion(Tile& tile, const TileRow& row);
  void PlaceEffect() const;
  void HideEffect() const;
  void PutFlyingTile(engine::Vec3 position, engine::Quat rotation) const;
  void ForgetFlight();
  void StopThrow();
  void EndPreview();
  void Internal_CancelFlyingTile();
  static void PlayFlightSound(float lowestPitch, float highestPitch);

  Handle<engine::SceneObject> defaultRotatingGlow;
  Shared<Preview> preview;

  engine::Vec2 CurrentNormalizedMousePos{0};
  engine::Vec2 PreviousMousePos{0};
  bool Dragging = false;
  engine::Vec2 Drag_StartingMousePos{0};
  Handle<Tile> Drag_Tile;
  engine::Vec3 Drag_StartingTilePos{0};

  Handle<engine::SceneObject> GlowArea;
  Handle<engine::Image> GlowAreaImage;
  engine::Color GlowAreaColor_Original;
  engine::Color GlowAreaColor_Current;
};

}  // namespace tilehaven::match
