/*
 * Adds the component classes of the HUD and of the player's input to the component registry, so
 * that content can refer to them.
 */
#include "match/hud/register.h"

#include "engine/registries.h"
#include "match/hud/exceeded_tiles_ui.h"
#include "match/hud/match_animations.h"
#include "match/hud/match_hint_view_controller.h"
#include "match/hud/match_ui.h"
#include "match/hud/meld_choices_ui.h"
#include "match/hud/player_actions_ui.h"
#include "match/hud/table_ui.h"
#include "match/hud/tutorial_hints.h"
#include "match/hud/ui_tile.h"
#include "match/input/discard_advice.h"
#include "match/input/discard_tile_handler.h"
#include "match/input/tile_swap_handler.h"

namespace tilehaven::match {

void RegisterHud(engine::Registries& registries) {
  // The input handlers come first, then the HUD classes. A class left out of both lists is not
  // registered by this function, even if its header is included above.
  registries.components
      .Add<match::DiscardAdvice, match::DiscardTileHandler, match::TileSwapHandler, match::TileSwapSlot>();
  registries.components.Add<ExceededTilesUI, MatchAnimations, MatchHintTileEntryViewController, MatchHintViewController,
                            MatchUI, MeldChoicesUI, PlayerActionsUI, TableUI, TutorialHints, UITile>();
}

}  // namespace tilehaven::match
