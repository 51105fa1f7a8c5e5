// Dresses a 3D table: its mat with two decals, its edge, the backs of its tiles, and the win, discard and kong effects.
// It serves the table of a match and the gallery's preview table. A skin that the catalogue lacks is ignored, and a
// level outside a skin's list takes the nearest one.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/content/asset_ref.h"
#include "engine/scene/component.h"
#include "model/fwd.h"

namespace tilehaven::engine {
class Texture;
}

namespace tilehaven::match {

class Tile;
class TileRow;

class MatchCustomizableHandler final : public engine::Component {
  DECLARE_CLASS(MatchCustomizableHandler, engine::Component);

  // The match's mat and edge. A tournament is played on the default table.
  void UpdateTableSkins(const Shared<model::Match>& match);
  // Both leave the win animation as it is.
  void Reset();
  void ResetToEquippedCustomizables();

  void UpdateTableMatSkin(const std::string& skinName, int64_t level);
  void UpdateTableEdgeSkin(const std::string& skinName, int64_t level);
  void UpdateTileBacking(const std::string& skinName, int64_t level);

  // Effects load first, and the latest request for a seat wins. A discard or kong effect that the seat has already is
  // not loaded again.
  void UpdateHuSkin(const std::string& skinName, int64_t level, int seatOffset, bool playWhenReplaced);
  void UpdateDiscard(const std::string& skinName, int64_t level, int seatOffset, bool playWhenReplaced);
  void UpdateKong(const std::string& skinName, int64_t level, int seatOffset, bool playWhenReplaced);
  // The effects that are on their way.
  int LoadCount() const;
  // Plays the win animation once none is.
  void PlayAllAnimations();

  void ShowSelfHandTileBack();
  void ResetSelfHandTileRotation();
  // Destroys the table's overlay animations.
  void ClearTableSkins();

 private:
  enum class EffectKind { Win, Discard, Kong };
  using Slot = std::pair<EffectKind, int>;  // With the client seat.

  struct Effect {
    std::string skinName;
    int64_t level = 0;
    bool play = false;
    engine::LoadHandle load;  // Valid while it is on its way.
    Handle<engine::SceneObject> object;
  };

  void OnCreate() override;

  void RestoreMat();
  void RestoreEdge();

  void RequestEffect(Slot slot, const engine::TemplateRef& source, Effect wanted);
  void OnEffectLoaded(Slot slot, const engine::AssetLoad<engine::SceneObject>& load);
  void Preview(Slot slot);
  void DropDiscardAndKongEffects();
  engine::Routine PlayAll();

  Handle<engine::SceneObject> matchAnimationObject;
  std::vector<Handle<Tile>> tiles;
  Handle<engine::SceneObject> tableEdgeObject;
  Handle<engine::SceneObject> tableMatObject;
  Handle<engine::SceneObject> tableMatLeftDecal;
  Handle<engine::SceneObject> tableMatRightDecal;
  Handle<TileRow> SelfHandRow;
  Handle<engine::SceneObject> kongAnimationParent;
  Handle<engine::SceneObject> discardAnimationParent;
  Handle<Tile> previewDiscardTile;
  Handle<TileRow> previewDiscardRow;

  Shared<engine::Texture> defaultTableEdgeMaterial;
  Shared<engine::Texture> defaultTableMatMaterial;
  std::map<Slot, Effect> effects;
  engine::RoutineHandle runningRoutine;
};

}  // namespace tilehaven::match
