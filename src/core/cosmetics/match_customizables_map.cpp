/*
 * Indexes the lists that come with a content map by name, then has the match customizable
 * controller rebuild its catalogue. Registration drives this: both tables are filled first, and
 * only then is the controller of the current hub called. The library name is read through the
 * current map, while the piece count looks at one featured set alone.
 */
#include "core/cosmetics/match_customizables_map.h"

#include "base/run_state.h"
#include "core/cosmetics/match_customizable_controller.h"
#include "core/hub/game_client.h"

namespace tilehaven::core {

DEFINE_CLASS(HuFXDetails, "Nimbra.Tilehaven.HuFXDetails", FIELD(Thumbnail), FIELD(SelfHu), FIELD(OtherPlayersHu));
DEFINE_CLASS(EffectDetails, "Nimbra.Tilehaven.EffectDetails", FIELD(Effect), FIELD(Thumbnail));
DEFINE_CLASS(MatchCustomizableDetails, "Nimbra.Tilehaven.MatchCustomizableDetails", FIELD(Group), FIELD(HuFX),
             FIELD(DiscardFX), FIELD(KongFX), FIELD(TileBacking), FIELD(TableMat), FIELD(TableEdge),
             FIELD(tableMatLeftDecal), FIELD(tableMatRightDecal));
DEFINE_CLASS(FeaturedCustomizableSetDetails, "Nimbra.Tilehaven.FeaturedCustomizableSetDetails", FIELD(Name),
             FIELD(FeaturedSprite), FIELD(Hu), FIELD(Discard), FIELD(Kong), FIELD(TileBacking), FIELD(TableMat),
             FIELD(TableEdge));
DEFINE_CLASS(MatchCustomizablesMap, "Nimbra.Tilehaven.MatchCustomizablesMap", FIELD(verbose), FIELD(spriteLibrary),
             FIELD(matchCustomizablesList), FIELD(featuredCustomizableSets));

int32_t FeaturedCustomizableSetDetails::PieceCount() const {
  int32_t count = 0;
  // A bool adds 0 or 1, so a set that names only a Hu and a TableMat counts 2, even when both name
  // the same group.
  for (const std::string* piece : {&Hu, &Discard, &Kong, &TileBacking, &TableMat, &TableEdge}) count += !piece->empty();
  return count;
}

std::string MatchCustomizablesMap::SpriteLibraryName() {
  const Shared<ui::SpriteLibrary>& library = CurrentOrBlank().spriteLibrary;
  return library ? library->LibraryName() : std::string();
}

void MatchCustomizablesMap::OnRegistered() {
  LogStep("registered");
  // In both loops a later entry with the same name replaces the earlier one.
  for (const MatchCustomizableDetails& skin : matchCustomizablesList) matchCustomizables[skin.Group] = skin;
  for (const FeaturedCustomizableSetDetails& set : featuredCustomizableSets) featuredSets[set.Name] = set;

  // The hub or its controller may not exist yet; then nothing is rebuilt from here.
  const Handle<GameClient> hub = GameClient::Current();
  if (hub && hub->MatchCustomizableController()) hub->MatchCustomizableController()->UpdateController();
}

}  // namespace tilehaven::core

namespace tilehaven {
INSTANTIATE_ASSET_MAP(core::MatchCustomizablesMap);
}  // namespace tilehaven
