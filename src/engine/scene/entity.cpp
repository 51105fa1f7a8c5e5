/*
 * Gives a new entity the next number of a per-run counter, so the first gets 1.
 */
#include "engine/scene/entity.h"

#include "base/fields.h"
#include "base/run_state.h"

namespace tilehaven::engine {
namespace {

struct InstanceIds {
  int64_t last = 0;
};

}  // namespace

DEFINE_CLASS(Entity, "Entity");

Entity::Entity() : instanceId(++PerRun<InstanceIds>().last) {}

}  // namespace tilehaven::engine
