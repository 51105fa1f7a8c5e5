// Copies what an entity stores, which is what its field table names: never listeners or run state.
#pragma once

#include <utility>
#include <vector>

#include "engine/scene/entity.h"

namespace tilehaven::engine {

// From each original to its copy. Kept sorted by the original, since a copy is looked up far less often than made.
class CopyMap {
 public:
  using Pairs = std::vector<std::pair<const Entity*, Entity*>>;

  CopyMap() = default;
  // Each original once.
  explicit CopyMap(Pairs pairs);

  // Null where the original has no copy.
  Entity* Find(const Entity* original) const;

 private:
  Pairs sorted;
};

// Both are of one class. Nested records are copied, assets are shared, and references go through the map.
void CopyFields(const Entity& from, Entity& to, const CopyMap& copies = {});

}  // namespace tilehaven::engine
