// The chips with which an entrant starts each kind of tournament.
#pragma once

#include <cstdint>

#include "model/config/config.h"

namespace tilehaven::model {

class ConfigTournament : public ConfigSection<ConfigTournament> {
  DECLARE_CLASS(ConfigTournament, Config);

  int64_t configTournamentKOMStartingChips{};
  int64_t configTournamentTileSwapStartingChips{};
  int64_t configTournamentBloodBathStartingChips{};

 private:
  void SetDefaults() override;
};

}  // namespace tilehaven::model
