#include "match/steps/match_end_screens.h"

#include "base/run_state.h"
#include "engine/registries.h"
#include "engine/scene/world.h"

namespace tilehaven::match {

Handle<engine::Component> FindByClassName(std::string_view className) {
  const ClassInfo* wanted = PerRun<engine::Registries>().components.Find(className);
  if (!wanted) return nullptr;
  // The first in the world's order, as the list of all components would give it, without making that list: the
  // table asks at every bloodbath step.
  engine::Component* found = nullptr;
  engine::World::Current().Visit(engine::Inactive::Include, [&](engine::SceneObject& object) {
    for (int i = 0; !found && i < object.ComponentCount(); ++i) {
      engine::Component& component = object.ComponentAt(i);
      if (component.GetClass().IsA(*wanted)) found = &component;
    }
  });
  return found;
}

std::atomic<int>& RevivePromptsAlive() {
  static std::atomic<int> alive = 0;
  return alive;
}

}  // namespace tilehaven::match
