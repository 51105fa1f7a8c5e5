// The content's side of table and tile cosmetics: what each skin group looks like at each level, and the featured sets.
// MatchCustomizableController cuts it down to what the server offers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/cosmetics/asset_map.h"
#include "engine/content/asset_ref.h"
#include "ui/sprites/sprite_library.h"

namespace tilehaven::core {

struct HuFXDetails {
  DECLARE_STRUCT(HuFXDetails);

  engine::TemplateRef Thumbnail;
  engine::TemplateRef SelfHu;
  engine::TemplateRef OtherPlayersHu;
};

struct EffectDetails {
  DECLARE_STRUCT(EffectDetails);

  engine::TemplateRef Effect;
  engine::TemplateRef Thumbnail;
};

// One skin group. Level n of a piece is entry n - 1 of its list, and any list may be empty.
struct MatchCustomizableDetails {
  DECLARE_STRUCT(MatchCustomizableDetails);

  std::string Group;
  std::vector<HuFXDetails> HuFX;
  std::vector<EffectDetails> DiscardFX;
  std::vector<EffectDetails> KongFX;
  std::vector<ui::SpriteReferenceItem> TileBacking;
  std::vector<ui::SpriteReferenceItem> TableMat;
  std::vector<ui::SpriteReferenceItem> TableEdge;
  ui::SpriteReferenceItem tableMatLeftDecal;  // No decal without a key.
  ui::SpriteReferenceItem tableMatRightDecal;
};

// Each piece names a skin group, or is empty when the set has no such piece.
struct FeaturedCustomizableSetDetails {
  DECLARE_STRUCT(FeaturedCustomizableSetDetails);

  int32_t PieceCount() const;

  std::string Name;
  ui::SpriteReferenceItem FeaturedSprite;
  std::string Hu;
  std::string Discard;
  std::string Kong;
  std::string TileBacking;
  std::string TableMat;
  std::string TableEdge;
};

class MatchCustomizablesMap final : public AssetMap<MatchCustomizablesMap> {
  DECLARE_CLASS(MatchCustomizablesMap, engine::Asset);

  using HuFXDetails = core::HuFXDetails;
  using EffectDetails = core::EffectDetails;
  using MatchCustomizableDetails = core::MatchCustomizableDetails;
  using FeaturedCustomizableSetDetails = core::FeaturedCustomizableSetDetails;

  static constexpr std::string_view CatalogKey = "Match Customizables Map";

  // Of mats, edges, decals and tile backs. Empty until a map is loaded.
  static std::string SpriteLibraryName();

  OrderedMap<std::string, MatchCustomizableDetails> matchCustomizables;
  OrderedMap<std::string, FeaturedCustomizableSetDetails> featuredSets;

 private:
  void OnRegistered() override;

  Shared<ui::SpriteLibrary> spriteLibrary;
  std::vector<MatchCustomizableDetails> matchCustomizablesList;
  std::vector<FeaturedCustomizableSetDetails> featuredCustomizableSets;
};

}  // namespace tilehaven::core
