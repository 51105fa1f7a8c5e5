// The overlay on which the local player chooses the tiles to give back before the first turn, and the flights of every
// seat's swap. While it is shown, nothing can be discarded.
#pragma once

#include <optional>
#include <vector>

#include "model/match/tile.h"
#include "ui/scene/ui_singletons.h"

namespace tilehaven::engine {
class CanvasGroup;
}

namespace tilehaven::match {

class Tile;

// Shows a copy of one chosen hand tile. It can be used while its object is active.
class TileSwapSlot final : public engine::Component {
  DECLARE_CLASS(TileSwapSlot, Component);

  void SetVisible(bool visible);
  // Forgets its hand tile, which stays as it is.
  void Empty();

  Handle<engine::Button> BtnX;
  Handle<match::Tile> Tile;
  // Hidden; it marks where `Tile` comes to rest.
  Handle<match::Tile> OriginalTileSlot;
  // Hidden in the hand while the slot holds it.
  Handle<match::Tile> SelectedHandTile;
  // The slot holds a tile.
  bool Visible = true;

 private:
  void OnCreate() override;
};

class TileSwapHandler final : public ui::SceneSingletonUI<TileSwapHandler> {
  DECLARE_CLASS(TileSwapHandler, ui::SceneSingletonUI<TileSwapHandler>);

  bool IsActive() const { return Owner().IsActive(); }
  // Does nothing while the overlay is shown.
  void ShowPrompt(int numberOfTileSwap);
  // Locking sends the selection.
  void LockSelection(bool locked);
  // Hides the overlay at once.
  void Reset();

  // The slots' own tiles, not those of the hand.
  std::vector<Handle<Tile>> GetSelectedTiles() const;
  void ResetAllVisibleSlotToEmpty();
  // Gives the slot's tile back.
  void XButton(Handle<TileSwapSlot> tss);

  engine::Routine AutoTileSwapSelection(model::TileList serverTiles);
  // Without new tiles the same ones come back.
  engine::Routine AnimateTileSwapWithPool(std::vector<Handle<Tile>> selectedTiles,
                                          std::optional<model::TileList> newTiles);
  // Ends with FadeOut.
  engine::Routine ReturnSelectionToHand();
  engine::Routine FadeOut();
  // An opponent's swap, shown with tiles picked at random.
  engine::Routine AnimateTileSelection(int clientseatid, int tilecount);
  static void WiggleTile(const Handle<Tile>& tile);

  Handle<engine::CanvasGroup> CanvasGroup;
  Handle<engine::SceneObject> Container;
  std::vector<Handle<TileSwapSlot>> Slots;

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

  void FadeOverlayTo(float scale, float alpha) const;
  void ShowControls(bool show);
  Handle<TileSwapSlot> FindEmptySlot() const;
  void TileFlyToSelection(const Handle<Tile>& tile);
  void FlyBackToHand(const Handle<TileSwapSlot>& slot);
  void TileArrivedBackInHand(TileSwapSlot& slot);
};

}  // namespace tilehaven::match
