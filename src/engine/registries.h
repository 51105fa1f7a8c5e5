// The classes that content can name. Each folder offers a Register function that adds its own; the application calls
// them at start-up on PerRun<Registries>().
#pragma once

#include "base/class_registry.h"
#include "engine/content/loaders.h"

namespace tilehaven::engine {

struct Registries {
  ClassRegistry components;
  ClassRegistry assets;
  ClassRegistry actions;
  Loaders loaders;
};

// Everything that the engine itself offers.
void RegisterEngine(Registries& registries);

}  // namespace tilehaven::engine
