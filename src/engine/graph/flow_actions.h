// The actions that any graph may need: waiting, events, variables, scenes, preferences and nested graphs. They are
// listed in docs/graphs.md.
#pragma once

#include "base/class_registry.h"

namespace tilehaven::engine {

void RegisterFlowActions(ClassRegistry& actions);

}  // namespace tilehaven::engine
