// What flow graphs call to choose the language and to look texts up.
#pragma once

#include "base/class_registry.h"

namespace tilehaven::services {

void RegisterLocalizationActions(ClassRegistry& actions);

}  // namespace tilehaven::services
