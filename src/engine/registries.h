// The classes that content can name. Each folder offers a Register function that adds its own; the application calls
// them at start-up on PerRun<Registries>().
#pragma once

#include <string>
#include <vector>

#include "base/class_registry.h"
#include "engine/content/loaders.h"

namespace tilehaven::engine {

struct Registries {
  ClassRegistry components;
  ClassRegistry assets;
  ClassRegistry actions;
  Loaders loaders;
  // The floors whose Register call ran, so that a class that is missing can say what is there.
  std::vector<std::string> folders;
};

// Everything that the engine itself offers.
void RegisterEngine(Registries& registries);

}  // namespace tilehaven::engine
