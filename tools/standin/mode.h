// The three kinds of match that the stand-in plays, as a new player asks for them.
#pragma once

#include "model/messages/table_messages.h"

namespace tilehaven::standin {

enum class Mode { Normal, Swap, Bloodbath };
ENUM_NAMES(Mode, Normal, Swap, Bloodbath);

// The swap is of one tile, which costs nothing.
inline model::request::RequestJoinTable JoinRequest(Mode mode) {
  return {mode == Mode::Bloodbath ? model::LobbyType::TOURNAMENT_BLOODBATH : model::LobbyType::NORMAL, 1, 0,
          mode == Mode::Swap ? 1 : 0};
}

}  // namespace tilehaven::standin
