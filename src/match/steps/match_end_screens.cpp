#include "match/steps/match_end_screens.h"

#include "base/run_state.h"
#include "engine/registries.h"
#include "engine/scene/world.h"

namespace tilehaven::match {

Handle<engine::Component> FindByClassName(std::string_view className) {
  const ClassInfo* wanted = PerRun<engine::Registries>().components.Find(className);
  if (!wanted) return nullptr;
  for (const Handle<engine::Component>& component :
       engine::World::Current().FindAll<engine::Component>(engine::Inactive::Include)) {
    if (component->GetClass().IsA(*wanted)) return component;
  }
  return nullptr;
}

}  // namespace tilehaven::match
