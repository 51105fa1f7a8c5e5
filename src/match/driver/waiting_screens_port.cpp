/*
 * Instantiates the run-state access for the waiting screens' port.
 */
#include "match/driver/waiting_screens_port.h"

#include "base/run_state.h"

namespace tilehaven {
INSTANTIATE_USE(match::WaitingScreensPort);
}  // namespace tilehaven
