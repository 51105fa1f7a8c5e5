/*
 * Adds the components of the match HUD to the engine's registry, together with the four from match
 * input that handle discards and tile swaps.
 */
#include "match_screens/hud/register.h"

#include "engine/registries.h"
#include "match/input/discard_advice.h"
#include "match/input/discard_tile_handler.h"
#include "match/input/tile_swap_handler.h"
#include "match_screens/hud/exceeded_tiles_ui.h"
#include "match_screens/hud/match_animations.h"
#include "match_screens/hud/match_hint_view_controller.h"
#include "match_screens/hud/match_ui.h"
#include "match_screens/hud/meld_choices_ui.h"
#include "match_screens/hud/player_actions_ui.h"
#include "match_screens/hud/table_ui.h"
#include "match_screens/hud/tutorial_hints.h"
#include "match_screens/hud/ui_tile.h"

namespace tilehaven::match_screens {

void RegisterHud(engine::Registries& registries) {
  registries.components
      .Add<match::DiscardAdvice, match::DiscardTileHandler, match::TileSwapHandler, match::TileSwapSlot>();
  // A component added to the HUD belongs in this list too. The call above is kept for the types of
  // the match namespace.
  registries.components.Add<ExceededTilesUI, MatchAnimations, MatchHintTileEntryViewController, MatchHintViewController,
                            MatchUI, MeldChoicesUI, PlayerActionsUI, TableUI, TutorialHints, UITile>();
}

}  // namespace tilehaven::match_screens
