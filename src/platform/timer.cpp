/*
 * Instantiates the `Use` support for `platform::Timer`, apart from any implementation.
 */
#include "platform/timer.h"

#include "base/run_state.h"

namespace tilehaven {
INSTANTIATE_USE(platform::Timer);
}  // namespace tilehaven
