/*
 * Registers the starting chips of the three tournament kinds and gives them their defaults.
 */
#include "model/config/config_tournament.h"

#include "base/fields.h"

namespace tilehaven::model {

DEFINE_CLASS(ConfigTournament, "com.qrv.mahjong.game.model.config.ConfigTournament",
             FIELD(configTournamentKOMStartingChips), FIELD(configTournamentTileSwapStartingChips),
             FIELD(configTournamentBloodBathStartingChips));

void ConfigTournament::SetDefaults() {
  // One constant feeds all three fields, so changing it moves each default; a different default
  // for one kind needs its own value.
  constexpr int64_t STARTING_CHIPS = 50'000;
  configTournamentKOMStartingChips = STARTING_CHIPS;
  configTournamentTileSwapStartingChips = STARTING_CHIPS;
  configTournamentBloodBathStartingChips = STARTING_CHIPS;
}

}  // namespace tilehaven::model
