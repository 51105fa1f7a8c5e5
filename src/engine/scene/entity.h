// What scene objects, components and assets share: a field table, handles, and an id that rises with each one made.
#pragma once

#include <cstdint>

#include "base/handle.h"
#include "base/reflected.h"

namespace tilehaven::engine {

class Entity : public Reflected, public Tracked {
  DECLARE_CLASS(Entity, Reflected);

  Entity(const Entity&) = delete;
  Entity& operator=(const Entity&) = delete;

  int64_t InstanceId() const { return instanceId; }

 protected:
  Entity();

 private:
  int64_t instanceId;
};

}  // namespace tilehaven::engine
