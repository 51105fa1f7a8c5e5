/*
 * Makes the cosmetics maps and rank names known as assets, together with one action that creates
 * the match customizables map on entering. Nothing is created at registration itself; the map
 * comes into being when content runs the action.
 */
#include "core/cosmetics/register.h"

#include "core/cosmetics/match_customizables_map.h"
#include "core/cosmetics/player_frame_backing_map.h"
#include "core/cosmetics/player_rank_name.h"
#include "core/cosmetics/player_titles_map.h"
#include "core/cosmetics/unequippable_customizables_map.h"
#include "engine/graph/action.h"
#include "engine/registries.h"

namespace tilehaven::core {
namespace {

// Local to this file, so the registration below is what makes it reachable from elsewhere.
class InitializeMatchCustomizablesMap final : public engine::Action {
  DECLARE_CLASS(InitializeMatchCustomizablesMap, engine::Action);

 private:
  void OnEnter() override {
    Finish();
    MatchCustomizablesMap::Create();
  }
};

DEFINE_CLASS(InitializeMatchCustomizablesMap, "Nimbra.Tilehaven.Actions.InitializeMatchCustomizablesMap");

}  // namespace

void RegisterCosmetics(engine::Registries& registries) {
  registries.assets.Add<MatchCustomizablesMap, PlayerFrameBackingMap, PlayerRankName, PlayerTitlesMap,
                        UnequippableCustomizablesMap>();
  registries.actions.Add<InitializeMatchCustomizablesMap>();
}

}  // namespace tilehaven::core
