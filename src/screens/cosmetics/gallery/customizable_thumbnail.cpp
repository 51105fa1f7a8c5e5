/*
 * Draws one catalogue entry into whichever named children the view has, and marks whether the
 * player owns and uses it. SetSkin records the entry and its ownership, wipes the former drawing,
 * then picks the drawing for the type. Models and sprites arrive later through callbacks, so
 * effectsAsked and wantedPictures remember what the present drawing waits for and let late
 * arrivals be dropped. A table type's drawing ends in its OnSet hook, where the two subclasses add
 * level progress or an owned line, so Owned, level and skinName have to be in place before it
 * runs.
 */
#include "screens/cosmetics/gallery/customizable_thumbnail.h"

#include "core/hub/hub.h"
#include "core/player/player_controller.h"
#include "engine/canvas/controls/slider.h"
#include "engine/content/catalog.h"
#include "screens/cosmetics/gallery/customizables.h"
#include "services/localization/localizable.h"
#include "views/optional_child.h"

namespace tilehaven::screens {

using core::CustomizableType;
using services::Localizable;
using ui::Node;

DEFINE_CLASS(MatchCustomizableThumbnailViewController, "MatchCustomizableThumbnailViewController");
DEFINE_CLASS(MatchCustomizableGalleryThumbnailViewController, "MatchCustomizableGalleryThumbnailViewController");
DEFINE_CLASS(MatchCustomizableSetDetailsViewController, "MatchCustomizableSetDetailsViewController");

void MatchCustomizableThumbnailViewController::SetSkin(CustomizableType newType, const std::string& name,
                                                       int64_t newLevel) {
  skinName = name;
  type = newType;
  level = newLevel;
  const std::string& typeName = EnumName(type);
  const core::PlayerController& player = gallery::Player();
  // Ownership is asked of a different record for each kind: table designs for edges and mats, the
  // complete set for Featured, match effects for the rest.
  if (gallery::IsTableDesign(type)) {
    Owned = player.PlayerHasTableDesignSkin(typeName, name);
  } else if (type == CustomizableType::Featured) {
    if (const auto* set = gallery::FeaturedSet(name)) Owned = player.PlayerHasCompleteSet(*set);
  } else {
    Owned = player.PlayerHasMatchEffectSkin(typeName, name);
  }
  // The entry and Owned are recorded even before the view is set up, so a caller can sort by Owned
  // right after this call; only the drawing needs the children.
  if (!Initialized()) return;

  if (const Node marquee = Child("[Name Marquee]")) {
    gallery::CycleTexts(
        marquee, {Localizable::Localize(Format("matchCustomizationGallery.{0}.info.title.{1}", typeName, name)),
                  Localizable::Localize(Format("matchCustomizationGallery.{0}.info.howToObtain.{1}", typeName, name))});
  }
  // Comes after type is recorded, because Forget chooses by the new type between emptying the
  // effect container and merely hiding it.
  Forget();
  // Set names live in the map's featuredSets, not in customizables, so the lookup below would not
  // serve them.
  if (type == CustomizableType::Featured) return SetFeatured(name);
  const core::MatchCustomizableDetails* skin = gallery::Skins().customizables.Find(name);
  if (!skin) return;
  switch (type) {
    case CustomizableType::WIN:
      return SetHu(*skin);
    case CustomizableType::DISCARD:
      return SetDiscard(*skin);
    case CustomizableType::KONG:
      return SetKong(*skin);
    case CustomizableType::TILE_BACKING:
      return SetTileBacking(*skin);
    case CustomizableType::EDGE:
      return SetTableEdge(*skin);
    case CustomizableType::TOP:
      return SetTableMat(*skin);
    default:
      return;
  }
}

// The last entry of the list is the highest level. An empty list yields an empty reference, which
// CopyInto ignores, and the hook still runs so that a subclass draws its own part.
void MatchCustomizableThumbnailViewController::SetHu(const core::MatchCustomizableDetails& skin) {
  ShowEffect(skin.HuFX.empty() ? engine::TemplateRef() : skin.HuFX.back().Thumbnail);
  OnSetHu();
}

void MatchCustomizableThumbnailViewController::SetDiscard(const core::MatchCustomizableDetails& skin) {
  ShowEffect(skin.DiscardFX.empty() ? engine::TemplateRef() : skin.DiscardFX.back().Thumbnail);
  OnSetDiscard();
}

void MatchCustomizableThumbnailViewController::SetKong(const core::MatchCustomizableDetails& skin) {
  ShowEffect(skin.KongFX.empty() ? engine::TemplateRef() : skin.KongFX.back().Thumbnail);
  OnSetKong();
}

// A reused view, such as a piece of the set details, shows the new entry alone, or nothing when the catalogue lacks
// it. Every picture shows itself once applied, so each drawing starts with all of them hidden.
void MatchCustomizableThumbnailViewController::Forget() {
  ++effectsAsked;  // A copy that is still loading belongs to the last entry.
  wantedPictures.clear();
  const Node container = Child("[Custom FX Preview Container]");
  // For effects the container holds copies that CopyInto made, which would pile up unless removed.
  // For the other types it is only hidden, and CoverWith shows it again once its texture is on.
  if (type == CustomizableType::WIN || type == CustomizableType::DISCARD || type == CustomizableType::KONG) {
    container.Clear(true);
  } else {
    views::ShowIfPresent(container, false);
  }
  if (const Node hu = Child("[Hu Preview Container]")) hu.Clear(true);
  for (const char* picture : {"[Decal L]", "[Decal R]", "[Featured Sprite]"}) {
    views::ShowIfPresent(Child(picture), false);
  }
  OnForget();
}

void MatchCustomizableThumbnailViewController::ShowEffect(const engine::TemplateRef& thumbnail) {
  CopyInto("[Custom FX Preview Container]", thumbnail);
}

// The list's size doubles as the level to ask for: with three backings the key of level 3 is
// fetched, the highest one. Edges and mats do the same.
void MatchCustomizableThumbnailViewController::SetTileBacking(const core::MatchCustomizableDetails& skin) {
  CoverWith("[Tile Texture]", gallery::Skins().GetTileBackingKey(skinName, std::ssize(skin.TileBacking)));
  OnSetTileBacking();
}

void MatchCustomizableThumbnailViewController::SetTableEdge(const core::MatchCustomizableDetails& skin) {
  CoverWith("[Table Edge Texture]", gallery::Skins().GetTableEdgeKey(skinName, std::ssize(skin.TableEdge)));
  OnSetTableEdge();
}

void MatchCustomizableThumbnailViewController::SetTableMat(const core::MatchCustomizableDetails& skin) {
  CoverWith("[Table Mat Texture]", gallery::Skins().GetTableMatKey(skinName, std::ssize(skin.TableMat)));
  const std::string library = core::MatchCustomizablesMap::SpriteLibraryName();
  for (const auto& [child, key] :
       {std::pair{"[Decal L]", skin.tableMatLeftDecal.Key}, std::pair{"[Decal R]", skin.tableMatRightDecal.Key}}) {
    const Node decal = Child(child);
    // A skin without a decal on this side has an empty key, and the decal stays hidden as Forget
    // left it.
    if (!decal || key.empty()) continue;
    ShowOnceApplied(decal, library, key, decal);
  }
  OnSetTableMat();
}

void MatchCustomizableThumbnailViewController::SetFeatured(const std::string& name) {
  const core::FeaturedCustomizableSetDetails* set = gallery::FeaturedSet(name);
  if (!set || set->FeaturedSprite.Key.empty()) return;
  // Kept as a copy, since UpdateEquipStatus counts the pieces again later without looking the set
  // up.
  featuredSet = *set;
  if (const Node sprite = Child("[Featured Sprite]")) {
    ShowOnceApplied(sprite, core::MatchCustomizablesMap::SpriteLibraryName(), set->FeaturedSprite.Key, sprite);
  }
  const core::MatchCustomizableDetails* hu = gallery::Skins().customizables.Find(set->Hu);
  if (hu && !hu->HuFX.empty()) CopyInto("[Hu Preview Container]", hu->HuFX.back().Thumbnail);
  ShowSetCompletion();
}

void MatchCustomizableThumbnailViewController::ShowSetCompletion() {
  const core::PlayerController& player = gallery::Player();
  const int32_t collected = player.PlayerSetPiecesCollected(featuredSet);
  const int32_t required = core::MatchCustomizableController::SetPiecesRequired(featuredSet.Name);
  Child("[Completion]")
      .SetText(Localizable::Localize(
          "matchCustomizationGallery.thumbnail.featured.completion",
          {{"current", FormatNumber(collected, "N0")}, {"required", FormatNumber(required, "N0")}}));
  // With 4 of 6 pieces the lock shows; at 6 of 6 it goes. Being in use is asked separately, of the
  // equipped set.
  views::ShowIfPresent(Child("[Locked]"), collected != required);
  views::ShowIfPresent(Child("[In-Use]"), player.PlayerEquippedSet(featuredSet));
}

void MatchCustomizableThumbnailViewController::CopyInto(std::string_view container, const engine::TemplateRef& source) {
  const Node parent = Child(container);
  if (!source || !parent) return;
  // The count is taken by value when the load starts. If it was 4 for one entry and Forget raised
  // it to 5 for the next, the late copy compares 4 with 5 and is destroyed, as it already hangs
  // under the parent. Copies asked for within one drawing share the count, so none of them drops
  // another.
  PerRun<engine::Catalog>()
      .Instantiate(source.Address(), parent)
      .Then(this, [this, parent, asked = effectsAsked](const engine::AssetLoad<engine::SceneObject>& load) {
        const Node copy = load.Result();
        if (!copy) return;
        // A later entry was asked for while this one loaded.
        if (asked != effectsAsked) return copy->Destroy();
        copy.ScaleFitToParent();
        // The container waits hidden for its picture, as it does for a texture.
        parent.SetActive(true);
      });
}

void MatchCustomizableThumbnailViewController::CoverWith(std::string_view textureChild, const std::string& key) {
  const Node texture = Child(textureChild);
  if (!texture) return;
  ShowOnceApplied(texture, core::MatchCustomizablesMap::SpriteLibraryName(), key,
                  Child("[Custom FX Preview Container]"));
}

// A repeated request runs the callback of the one that loaded the sprite, so the callback asks what is wanted now.
void MatchCustomizableThumbnailViewController::ShowOnceApplied(const Node& image, const std::string& library,
                                                               const std::string& key, const Node& shown) {
  // Recorded before the request, so the callback finds its key even if it runs at once. Keys are
  // held per image path, which lets the mat and both decals wait independently. When one image is
  // asked for key a and then b, the map holds b and a callback for a shows nothing.
  wantedPictures[image->Path()] = key;
  image.SetSpriteFromSpriteLibrary(library, key, {this, [this, image, key, shown] {
                                                    if (image && wantedPictures.ValueOr(image->Path()) == key) {
                                                      views::ShowIfPresent(shown, true);
                                                    }
                                                  }});
}

bool MatchCustomizableThumbnailViewController::InUse() const {
  const core::PlayerController& player = gallery::Player();
  const auto& selections =
      gallery::IsTableDesign(type) ? player.PlayerSelectedTableDesigns() : player.PlayerSelectedMatchEffects();
  const std::string* selected = selections.Find(EnumName(type));
  return selected && *selected == skinName;
}

void MatchCustomizableThumbnailViewController::UpdateEquipStatus() {
  const core::PlayerController& player = gallery::Player();
  const std::string& typeName = EnumName(type);
  if (type == CustomizableType::Featured) return ShowSetCompletion();
  if (!gallery::IsTableType(type)) return;
  // Asks the player afresh instead of reading Owned, which dates from the last SetSkin.
  const bool owned = gallery::IsTableDesign(type) ? player.PlayerHasTableDesignSkin(typeName, skinName)
                                                  : player.PlayerHasMatchEffectSkin(typeName, skinName);
  views::ShowIfPresent(Child("[Locked]"), !owned);
  views::ShowIfPresent(Child("[In-Use]"), InUse());
}

void MatchCustomizableGalleryThumbnailViewController::ShowProgress() {
  const core::MatchCustomizableDetails* skin = gallery::Skins().customizables.Find(skinName);
  UpdateProgressBar(static_cast<double>(level), skin ? static_cast<double>(gallery::PieceCount(*skin, type)) : 0);
  views::ShowIfPresent(Child("[Locked]"), !Owned);
  views::ShowIfPresent(Child("[In-Use]"), InUse());
}

void MatchCustomizableGalleryThumbnailViewController::UpdateProgressBar(double shownLevel, double maxLevel) {
  Child("[Level]").SetActive(Owned);
  Child("[Locked Icon]").SetActive(!Owned);
  if (Owned) {
    Child("[Level]").SetText(Localizable::Localize("matchCustomizationGallery.thumbnail.level",
                                                   {{"level", FormatNumber(shownLevel, "N0")}}));
  }
  const Node bar = Child("[Progress Bar]");
  if (const auto slider = bar.Get<engine::Slider>()) {
    // Level 2 of 5 fills the bar to 0.4. A maximum of 0 gives an empty bar instead of a division
    // by zero.
    slider->SetValue(maxLevel > 0 ? static_cast<float>(shownLevel / maxLevel) : 0);
    slider->SetInteractable(false);
  }
  views::WriteIfPresent(Child("[Completion Rate]"), Format("{0}/{1}", shownLevel, maxLevel));
}

// Emptied before each drawing, so that an entry whose drawing never reaches an OnSet hook does not
// keep the former one's line.
void MatchCustomizableSetDetailsViewController::OnForget() { Child("[Owned]").SetText(""); }

void MatchCustomizableSetDetailsViewController::ShowOwned() {
  Child("[Owned]").SetText(Localizable::Localize(Owned ? "matchCustomizationGallery.thumbnail.owned"
                                                       : "matchCustomizationGallery.thumbnail.notOwned"));
}

}  // namespace tilehaven::screens
