/*
 * Compiles the `TILEHAVEN_VERSION` macro into the program as its version text.
 */
#include "platform/version.h"

namespace tilehaven::platform {

const char* AppVersion() { return TILEHAVEN_VERSION; }

}  // namespace tilehaven::platform
