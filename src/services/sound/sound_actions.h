// What flow graphs call to post sound events and to read and set the volumes.
#pragma once

#include "base/class_registry.h"

namespace tilehaven::services {

void RegisterSoundActions(ClassRegistry& actions);

}  // namespace tilehaven::services
