/*
 * Instantiates `Use` for `core::MatchDriverPort`, from the enclosing namespace `tilehaven`.
 */
#include "core/session/match_driver_port.h"

#include "base/run_state.h"

namespace tilehaven {
INSTANTIATE_USE(core::MatchDriverPort);
}  // namespace tilehaven
