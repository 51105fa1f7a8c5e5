#include "match/steps/match_end_screens.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "base/run_state_fwd.h"
#include "engine/registries.h"
#include "engine/scene/world.h"

namespace tilehaven::match {

namespace {

struct Findables {
  std::mutex lock;
  std::vector<const ClassInfo*> classes;
  std::vector<engine::Component*> existing;
};

Findables& Noted() {
  static Findables noted;
  return noted;
}

// Whether the world's walk through its roots reaches the component. A component is attached in the call that makes
// it, and expires as it leaves its object, so a live one has an owner.
bool InScene(const engine::Component& component) {
  if (!component.IsAlive()) return false;
  const engine::SceneObject& root = component.Owner().Root();
  const engine::World& world = engine::World::Current();
  for (int i = 0; i < world.RootCount(); ++i) {
    if (&world.RootAt(i) == &root) return true;
  }
  return false;
}

}  // namespace

void DeclareFindable(const ClassInfo& findable) {
  Findables& findables = Noted();
  const std::scoped_lock hold(findables.lock);
  if (std::ranges::find(findables.classes, &findable) == findables.classes.end())
    findables.classes.push_back(&findable);
}

void NoteFindable(engine::Component& component, bool exists) {
  Findables& findables = Noted();
  const std::scoped_lock hold(findables.lock);
  if (exists) return findables.existing.push_back(&component);
  std::erase(findables.existing, &component);
}

Handle<engine::Component> FindByClassName(std::string_view className) {
  const ClassInfo* wanted = PerRun<engine::Registries>().components.Find(className);
  if (!wanted) return nullptr;
  {
    Findables& findables = Noted();
    const std::scoped_lock hold(findables.lock);
    if (std::ranges::find(findables.classes, wanted) != findables.classes.end()) {
      engine::Component* found = nullptr;
      int inScene = 0;
      for (engine::Component* component : findables.existing) {
        if (!component->GetClass().IsA(*wanted) || !InScene(*component)) continue;
        if (!found) found = component;
        ++inScene;
      }
      // Of two, the first in the scene's order, which the walk gives.
      if (inScene < 2) return found;
    }
  }
  // The first in the world's order, as the list of all components would give it, without making that list.
  engine::Component* found = nullptr;
  engine::World::Current().Visit(engine::Inactive::Include, [&](engine::SceneObject& object) {
    for (int i = 0; !found && i < object.ComponentCount(); ++i) {
      engine::Component& component = object.ComponentAt(i);
      if (component.GetClass().IsA(*wanted)) found = &component;
    }
  });
  return found;
}

}  // namespace tilehaven::match
