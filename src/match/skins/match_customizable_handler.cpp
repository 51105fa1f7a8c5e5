/*
 * Covers the table's surfaces with pictures from the sprite library and loads effect objects for
 * each seat. OnCreate keeps the textures it finds, and the restoring methods put those back. The
 * three effect updates meet in RequestEffect, which holds one record for each kind and seat and
 * starts a load where one is needed. OnEffectLoaded then names the object, hands it to
 * MatchAnimations or DiscardTileHandler, and previews it if that was asked for.
 */
#include "match/skins/match_customizable_handler.h"

#include <algorithm>

#include "base/log.h"
#include "core/cosmetics/entry_of_level.h"
#include "core/cosmetics/match_customizable_controller.h"
#include "core/hub/hub.h"
#include "core/player/player_controller.h"
#include "engine/render/mesh_renderer.h"
#include "match/hud/match_animations.h"
#include "match/input/discard_tile_handler.h"
#include "match/tiles/tile.h"
#include "match/tiles/tile_row.h"
#include "model/match/match.h"
#include "ui/scene_object_extensions.h"
#include "ui/sprites/sprite_setters.h"

namespace tilehaven::match {

using namespace engine;
using ui::Node;
using Skin = core::MatchCustomizableDetails;

namespace {

constexpr int SEATS = 3;
constexpr char OWN_WIN[] = "You Win Anim";

core::MatchCustomizableController& Skins() { return *core::Hub::Current()->MatchCustomizableController(); }
const Skin* FindSkin(std::string_view name) { return Skins().customizables.Find(name); }

// Overlays are played by name, so a loaded win has to carry the name that the table asks for: seat
// 2 gives "They Win Anim2".
std::string WinName(int seat) { return seat == 0 ? OWN_WIN : Format("They Win Anim{0}", seat); }
std::string BombName(int seat) { return Format("Bomb Anim_{0}", seat); }

// A picture that is still loading would otherwise land on what has just been put back.
void CallOffSprite(const Node& object) {
  if (const auto setter = object.Get<ui::SpriteSetter>()) setter->DestroyNow();
}

Shared<Texture> TextureOf(const Node& object) {
  const Handle<MeshRenderer> mesh = object.Get<MeshRenderer>();
  return mesh ? mesh->MainTexture() : nullptr;
}

void Restore(const Node& object, const Shared<Texture>& texture) {
  CallOffSprite(object);
  if (const auto mesh = object.Get<MeshRenderer>()) mesh->SetMainTexture(texture);
}

void Cover(const Node& object, const std::string& key) {
  ui::SpriteLibrary::SetMaterialForSceneObject(object, core::MatchCustomizablesMap::SpriteLibraryName(), key);
}

// No key hides it.
void SetDecal(const Node& decal, const std::string& key) {
  if (!decal) return;
  if (key.empty()) {
    CallOffSprite(decal);
    decal.SetActive(false);
  } else {
    // The decal is activated from the callback, so a hidden one does not show before its new
    // picture is set.
    decal.SetSpriteFromSpriteLibrary(core::MatchCustomizablesMap::SpriteLibraryName(), key,
                                     {decal.Get(), [decal] { decal.SetActive(true); }});
  }
}

}  // namespace

DEFINE_CLASS(MatchCustomizableHandler, "MatchCustomizableHandler", FIELD(matchAnimationObject), FIELD(tiles),
             FIELD(tableEdgeObject), FIELD(tableMatObject), FIELD(tableMatLeftDecal), FIELD(tableMatRightDecal),
             FIELD(SelfHandRow), FIELD(kongAnimationParent), FIELD(discardAnimationParent), FIELD(previewDiscardTile),
             FIELD(previewDiscardRow));

// Whatever the mat and edge wear now becomes the default for every later restore, so no skin may
// have been applied yet.
void MatchCustomizableHandler::OnCreate() {
  defaultTableEdgeMaterial = TextureOf(tableEdgeObject);
  defaultTableMatMaterial = TextureOf(tableMatObject);
}

void MatchCustomizableHandler::UpdateTableSkins(const Shared<model::Match>& match) {
  if (!match) return;
  const bool shown = core::MatchCustomizableController::IsShowCustomizable(*match);
  // Mat and edge are decided separately: a match with a design for the mat alone gets that mat and
  // the default edge. A design that the catalogue lacks leaves the surface as it is and does not
  // restore it.
  if (const auto mat = match->matchTableDesigns.ValueOr("TOP"); shown && mat) {
    UpdateTableMatSkin(mat->design, mat->level);
  } else {
    RestoreMat();
  }
  if (const auto edge = match->matchTableDesigns.ValueOr("EDGE"); shown && edge) {
    UpdateTableEdgeSkin(edge->design, edge->level);
  } else {
    RestoreEdge();
  }
}

void MatchCustomizableHandler::Reset() {
  RestoreEdge();
  RestoreMat();
  if (kongAnimationParent) Node(kongAnimationParent).Clear(true);
  DropDiscardAndKongEffects();
  for (const Handle<Tile>& tile : tiles) tile->ResetTileBacking();
}

// An empty name means that nothing is equipped. That surface then keeps its present look, since
// the defaults are not put back here; Reset does that.
void MatchCustomizableHandler::ResetToEquippedCustomizables() {
  const core::PlayerController& player = *core::Hub::Current()->Player();
  if (const std::string mat = player.GetEquippedTableDesign("TOP"); !mat.empty()) {
    UpdateTableMatSkin(mat, player.GetTableDesignLevel("TOP", mat));
  }
  if (const std::string edge = player.GetEquippedTableDesign("EDGE"); !edge.empty()) {
    UpdateTableEdgeSkin(edge, player.GetTableDesignLevel("EDGE", edge));
  }
  if (const std::string back = player.GetEquippedMatchEffectSkin("TILE_BACKING"); !back.empty()) {
    UpdateTileBacking(back, player.GetMatchEffectLevel("TILE_BACKING", back));
  }
  if (kongAnimationParent) {
    // Loaded kongs were added to MatchAnimations, so they are taken out through it.
    for (const auto& kong : kongAnimationParent->Children()) MatchAnimations::Instance()->RemoveAnimation(kong);
  }
  DropDiscardAndKongEffects();
}

// Surfaces

void MatchCustomizableHandler::UpdateTableMatSkin(const std::string& skinName, int64_t level) {
  const Skin* skin = FindSkin(skinName);
  if (!skin) return;
  Cover(tableMatObject, Skins().GetTableMatKey(skinName, level));
  // The decals belong to the skin as a whole and do not depend on the level. A skin without a
  // decal key hides that decal, so none is left over from the skin before.
  SetDecal(tableMatLeftDecal, skin->tableMatLeftDecal.Key);
  SetDecal(tableMatRightDecal, skin->tableMatRightDecal.Key);
}

void MatchCustomizableHandler::UpdateTableEdgeSkin(const std::string& skinName, int64_t level) {
  if (FindSkin(skinName)) Cover(tableEdgeObject, Skins().GetTableEdgeKey(skinName, level));
}

void MatchCustomizableHandler::UpdateTileBacking(const std::string& skinName, int64_t level) {
  for (const Handle<Tile>& tile : tiles) tile->SetTileSkin(skinName, level);
}

void MatchCustomizableHandler::RestoreMat() {
  Restore(tableMatObject, defaultTableMatMaterial);
  SetDecal(tableMatLeftDecal, "");
  SetDecal(tableMatRightDecal, "");
}

void MatchCustomizableHandler::RestoreEdge() { Restore(tableEdgeObject, defaultTableEdgeMaterial); }

// Effects

void MatchCustomizableHandler::UpdateHuSkin(const std::string& skinName, int64_t level, int seatOffset,
                                            bool playWhenReplaced) {
  const Skin* skin = FindSkin(skinName);
  const core::HuFXDetails* entry = skin ? core::EntryOfLevel(skin->HuFX, level) : nullptr;
  // An offset of 4 becomes seat 1. The remainder of a negative offset can be negative in C++, so
  // -1 stays -1 and is turned away below.
  const int seat = seatOffset % SEATS;
  if (!entry || seat < 0) return;
  RequestEffect({EffectKind::Win, seat}, seat == 0 ? entry->SelfHu : entry->OtherPlayersHu,
                {skinName, level, playWhenReplaced});
}

void MatchCustomizableHandler::UpdateDiscard(const std::string& skinName, int64_t level, int seatOffset,
                                             bool playWhenReplaced) {
  const Skin* skin = FindSkin(skinName);
  if (const auto* entry = skin ? core::EntryOfLevel(skin->DiscardFX, level) : nullptr) {
    RequestEffect({EffectKind::Discard, seatOffset % SEATS}, entry->Effect, {skinName, level, playWhenReplaced});
  }
}

void MatchCustomizableHandler::UpdateKong(const std::string& skinName, int64_t level, int seatOffset,
                                          bool playWhenReplaced) {
  const Skin* skin = FindSkin(skinName);
  if (const auto* entry = skin ? core::EntryOfLevel(skin->KongFX, level) : nullptr) {
    RequestEffect({EffectKind::Kong, seatOffset % SEATS}, entry->Effect, {skinName, level, playWhenReplaced});
  }
}

// Ends in one of three ways: it joins a load that is under way, reuses the object that is there,
// or starts a new load. A request without a source changes nothing, so the seat keeps what it has.
void MatchCustomizableHandler::RequestEffect(Slot slot, const TemplateRef& source, Effect wanted) {
  if (!source) return;
  const EffectKind kind = slot.first;
  Effect& effect = effects[slot];
  // A win never counts as the same and is loaded anew each time. For the other kinds both name and
  // level must match: level 2 of a skin whose level 1 is still loading releases that load and
  // starts its own.
  const bool same = kind != EffectKind::Win && effect.skinName == wanted.skinName && effect.level == wanted.level;
  if (same && effect.load.IsValid()) {
    // The preview plays after the load if either request wanted it; a later request without one
    // does not cancel it.
    effect.play |= wanted.play;
  } else if (same && effect.object) {
    if (wanted.play) Preview(slot);
  } else {
    // The older load is released before its record is overwritten, as the handle to it would be
    // lost otherwise.
    effect.load.Release();
    effect = std::move(wanted);
    // Discards and kongs are created under their own parents. A win gets none here and is handed
    // to MatchAnimations once it has loaded.
    const Handle<SceneObject> parent = kind == EffectKind::Discard ? discardAnimationParent
                                       : kind == EffectKind::Kong  ? kongAnimationParent
                                                                   : nullptr;
    const auto onLoaded = [this, slot](const AssetLoad<SceneObject>& load) { OnEffectLoaded(slot, load); };
    effect.load = PerRun<Catalog>().Instantiate(source.Address(), parent).Then(this, onLoaded);
  }
}

void MatchCustomizableHandler::OnEffectLoaded(Slot slot, const AssetLoad<SceneObject>& load) {
  const auto [kind, seat] = slot;
  // The record must exist. DropDiscardAndKongEffects empties records but leaves their slots in the
  // map, so the lookup holds after a reset too.
  Effect& effect = effects.at(slot);
  // Cleared before the result is checked, so a failed load no longer counts in LoadCount and
  // cannot hold up PlayAll. With neither load nor object left, a repeated request for the same
  // effect tries again.
  effect.load = {};
  const Handle<SceneObject> object = effect.object = load.Result();
  if (!object) return log::Warning("Cannot load the effect {0}: {1}", effect.skinName, load.ErrorText());

  // The name comes before the registration, because the kong case below finds its predecessor by
  // it.
  object->SetName(kind == EffectKind::Win ? WinName(seat) : BombName(seat));
  switch (kind) {
    case EffectKind::Win:
      MatchAnimations::Instance()->ReplaceAnimation(object);
      break;
    case EffectKind::Discard:
      // A discard effect stays hidden until it is played.
      object->SetActive(false);
      if (const auto discards = DiscardTileHandler::Instance()) discards->RegisterCustomAnimation(object, seat);
      break;
    case EffectKind::Kong: {
      MatchAnimations& overlays = *MatchAnimations::Instance();
      // The old and new kong of a seat share one name, such as "Bomb Anim_1", so the old one goes
      // before the new one is added.
      if (const auto old = overlays.GetAnimation(object->Name())) overlays.RemoveAnimation(old->SceneObject);
      overlays.AddAnimation(object);
      break;
    }
  }
  if (effect.play) Preview(slot);
}

// Expects the effect to be registered already, which is why OnEffectLoaded calls it last. A win
// preview shows the player's own win whatever the seat, and a discard preview uses the preview row
// and tile; only the kong preview depends on the seat.
void MatchCustomizableHandler::Preview(Slot slot) {
  const auto [kind, seat] = slot;
  if (kind == EffectKind::Win) {
    StartRoutine(MatchAnimations::Instance()->PlayAnimationForPreview(OWN_WIN, false));
  } else if (kind == EffectKind::Kong) {
    StartRoutine(MatchAnimations::Instance()->PlayAnimationForPreview(BombName(seat), true));
  } else if (const auto discards = DiscardTileHandler::Instance()) {
    StartRoutine(discards->PreviewDiscardTileAnimation(previewDiscardRow, previewDiscardTile));
  }
}

void MatchCustomizableHandler::DropDiscardAndKongEffects() {
  for (auto& [slot, effect] : effects) {
    // The record is already empty when its load is released, and win records are passed over.
    if (slot.first != EffectKind::Win) std::exchange(effect, {}).load.Release();
  }
  if (const auto discards = DiscardTileHandler::Instance()) discards->ClearCustomAnimations();
}

int MatchCustomizableHandler::LoadCount() const {
  return static_cast<int>(
      std::ranges::count_if(effects, [](const auto& entry) { return entry.second.load.IsValid(); }));
}

void MatchCustomizableHandler::PlayAllAnimations() {
  // A second call during the wait or the animation is logged and dropped, not queued.
  if (runningRoutine.IsRunning()) return log::Warning("There is a routine already running");
  runningRoutine = StartRoutine(PlayAll());
}

Routine MatchCustomizableHandler::PlayAll() {
  // A load of any kind holds the animation back, discards and kongs included.
  co_await Until([this] { return LoadCount() == 0; });
  co_await MatchAnimations::Instance()->PlayAnimation(OWN_WIN, MatchAnimations::CENTRE, Vec3(0), true, 0);
}

void MatchCustomizableHandler::ClearTableSkins() { Node(matchAnimationObject).Clear(); }

// The hand

void MatchCustomizableHandler::ShowSelfHandTileBack() {
  for (const Handle<Tile>& tile : SelfHandRow->TileList) {
    // The shadow is a child of the tile and would turn over with it. It moves up to the tile's
    // parent first and keeps its place in the world.
    tile->Shadow->SetParent(tile->Owner().Parent(), Keep::World);
    tile->Owner().SetEuler({0, 180, 0});
  }
}

void MatchCustomizableHandler::ResetSelfHandTileRotation() {
  if (!SelfHandRow) return;
  for (const Handle<Tile>& tile : SelfHandRow->TileList) {
    // The tile is turned back before the shadow returns to it. In the other order the shadow would
    // be attached to a turned tile and then swing round with it.
    tile->Owner().SetLocalRotation(NO_ROTATION);
    tile->Shadow->SetParent(tile->Owner(), Keep::World);
  }
}

}  // namespace tilehaven::match
