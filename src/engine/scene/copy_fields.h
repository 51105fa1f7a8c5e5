// Copies what an entity stores, which is what its field table names: never listeners or run state.
#pragma once

#include <unordered_map>

#include "engine/scene/entity.h"

namespace tilehaven::engine {

// From each original to its copy.
using CopyMap = std::unordered_map<const Entity*, Entity*>;

// Both are of one class. Nested records are copied, assets are shared, and references go through the map.
void CopyFields(const Entity& from, Entity& to, const CopyMap& copies = {});

}  // namespace tilehaven::engine
