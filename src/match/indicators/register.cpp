/*
 * Adds this folder's components to the component registry in one call. Both timer classes come
 * from one header, and a new indicator needs an entry in the list besides its include.
 */
#include "match/indicators/register.h"

#include "engine/registries.h"
#include "match/indicators/bonus_fan.h"
#include "match/indicators/last_discarded_indicator.h"
#include "match/indicators/prior_tile_highlighter.h"
#include "match/indicators/thinking_tiles.h"
#include "match/indicators/timer_bar.h"
#include "match/indicators/turn_indicator.h"

namespace tilehaven::match {

void RegisterIndicators(engine::Registries& registries) {
  registries.components.Add<TurnIndicator, BonusFan, LastDiscardedIndicator, ThinkingTiles, PriorTileHighlighter,
                            TimerBar3D, TimerBar>();
}

}  // namespace tilehaven::match
