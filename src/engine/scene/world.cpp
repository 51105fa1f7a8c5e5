#include "engine/scene/world.h"

#include "base/run_state_fwd.h"
#include "engine/routines/scheduler.h"
#include "engine/scene/frame_due.h"
#include "engine/scene/time.h"
#include "platform/dispatcher.h"

namespace tilehaven::engine {
namespace {

World* current = nullptr;

}  // namespace

World::World() : scheduler(std::make_unique<Scheduler>()), fixedTime(Time::Now()) {
  if (current) throw Error("there is a world already");
  current = this;
  // What the last world asked for.
  FrameDue::Take();
}

World::~World() {
  Broadcast([](Component& component) { component.OnQuit(); });
  while (!roots.empty()) DestroyRoots(true);
  while (!dormantRoots.empty()) dormantRoots.back()->DestroyNow();
  scheduler.reset();
  graveyard.clear();
  current = nullptr;
}

World& World::Current() {
  if (!current) ThrowMissing("world");
  return *current;
}

bool World::Exists() { return current != nullptr; }

void World::RunFrame(double rested) {
  Time::Advance(rested);
  Use<platform::Dispatcher>().Drain();
  On(Phase::Input).Raise();
  On(Phase::Loads).Raise();
  if (!firstRuns.empty()) RunFirstRuns();

  for (; fixedTime + Time::FIXED_STEP <= Time::Now(); fixedTime += Time::FIXED_STEP) {
    RunTick<Component::FIXED_STEP>();
  }
  RunTick<Component::FRAME>();
  scheduler->ResumeReady(false);
  On(Phase::Animation).Raise();
  RunTick<Component::LATE_FRAME>();

  // Nothing is drawn half made or half gone.
  do {
    if (!firstRuns.empty()) RunFirstRuns();
  } while (RunDestruction());
  On(Phase::Layout).Raise();
  On(Phase::Draw).Raise();

  scheduler->ResumeReady(true);
  RunDestruction();
  scheduler->Reap();
  std::exchange(graveyard, {}).clear();
}

double World::NextDue() {
  if (!firstRuns.empty() || !Use<platform::Dispatcher>().Idle()) FrameDue::Now();
  for (const TickList& list : ticks) {
    bool due = false;
    for (size_t i = list.first; i < list.slots.size() && !due; i = list.slots[i].next) due = list.slots[i].owner;
    // A hook may watch the clock, which nothing tells of: it is called at the ambient pace at least.
    if (due) {
      FrameDue::AtNextAmbientStep();
      break;
    }
  }
  for (const Doomed& entry : doomed) FrameDue::AtGameTime(entry.time);
  scheduler->NoteDue();
  return FrameDue::Take();
}

void World::ReplaceScene(std::string name, const std::vector<Handle<SceneObject>>& newRoots) {
  DestroyRoots(false);
  sceneName = std::move(name);
  std::vector<Handle<Component>> affected;
  for (const Handle<SceneObject>& root : newRoots) {
    std::unique_ptr<SceneObject> owned = root->Release();
    root->dormant = false;
    roots.push_back(std::move(owned));
    root->UpdateActivity(affected);
  }
  SceneObject::Settle(std::move(affected));
  sceneChanged.Raise(sceneName);
}

void World::DestroyRoots(bool keptOnesToo) {
  // Until none is left, since a destroy hook may make a new root.
  for (bool again = true; again;) {
    again = false;
    for (const Handle<SceneObject>& root : Roots()) {
      if (!root || root->parent || root->dying || (root->kept && !keptOnesToo)) continue;
      root->DestroyNow();
      again = true;
    }
  }
}

std::vector<Handle<SceneObject>> World::Roots() const {
  std::vector<Handle<SceneObject>> snapshot;
  for (const std::unique_ptr<SceneObject>& root : roots) snapshot.emplace_back(root.get());
  return snapshot;
}

int World::ObjectCount() const {
  int count = 0;
  Visit(Inactive::Include, [&](SceneObject&) { ++count; });
  return count;
}

Handle<SceneObject> World::Find(std::string_view nameOrPath, Inactive inactive) const {
  const auto matches = [nameOrPath](const SceneObject* object) {
    for (std::string_view rest = nameOrPath; object && rest.ends_with(object->name); object = object->parent) {
      rest.remove_suffix(object->name.size());
      if (rest.empty()) return true;
      if (!rest.ends_with('/')) return false;
      rest.remove_suffix(1);
    }
    return false;
  };
  SceneObject* found = nullptr;
  Visit(inactive, [&](SceneObject& object) {
    if (!found && matches(&object)) found = &object;
  });
  return found;
}

Handle<SceneObject> World::FindByTag(std::string_view tag) const {
  SceneObject* found = nullptr;
  Visit(Inactive::Skip, [&](SceneObject& object) {
    if (!found && object.tag == tag) found = &object;
  });
  return found;
}

template <class Hook>
void World::Broadcast(Hook hook) {
  for (const Handle<Component>& component : FindAll<Component>(Inactive::Include)) {
    if (component && component->created) component->RunHook([&] { hook(*component); });
  }
}

void World::SetFocused(bool value) {
  if (std::exchange(focused, value) != value) Broadcast([value](Component& component) { component.OnFocus(value); });
}

void World::SetPaused(bool value) {
  if (std::exchange(paused, value) != value) Broadcast([value](Component& component) { component.OnPause(value); });
}

void World::QueueFirstRun(Component& component) {
  if (!component.hasRun) firstRuns.emplace_back(&component);
}

void World::RunFirstRuns() {
  while (!firstRuns.empty()) {
    On(Phase::BeforeFirstRuns).Raise();
    for (const Handle<Component>& component : std::exchange(firstRuns, {})) {
      if (!component || !component->live || component->hasRun) continue;
      component->hasRun = true;
      component->RunHook([&] { component->OnFirstRun(); });
    }
  }
}

void World::OnLivenessChanged(Component& component) {
  NoteStructureChange();
  for (const Component::Tick tick : {Component::FIXED_STEP, Component::FRAME, Component::LATE_FRAME}) {
    if (!component.live) {
      Unlist(component, tick);
    } else if (!component.declined[tick]) {
      std::vector<TickSlot>& slots = ticks[tick].slots;
      component.tickSlots[tick] = slots.size();
      // Whatever linked to the end links to it now.
      slots.push_back({&component, slots.size() + 1, true});
    }
  }
}

void World::Unlist(Component& component, Component::Tick tick) {
  const size_t slot = std::exchange(component.tickSlots[tick], Component::UNLISTED);
  if (slot == Component::UNLISTED) return;
  // A gap keeps its links, so that many leaving together cost no walk; a round steps over it by its owner.
  ticks[tick].slots[slot].owner = nullptr;
  ticks[tick].hasGaps = true;
}

void World::SetDue(Component& component, Component::Tick tick, bool due) {
  const size_t slot = component.tickSlots[tick];
  if (slot == Component::UNLISTED) return;
  TickList& list = ticks[tick];
  if (list.slots[slot].due == due) return;
  if (due) {
    list.Wake(slot);
  } else {
    list.Rest(slot);
  }
}

void World::TickList::Rest(size_t slot) {
  slots[slot].due = false;
  // Its own link stays, for a round that stands on it.
  LinkUpTo(slot, slots[slot].next);
}

void World::TickList::Wake(size_t slot) {
  // What linked past it is the first due slot after it.
  slots[slot].next = slot == 0 ? first : slots[slot - 1].next;
  slots[slot].due = true;
  LinkUpTo(slot, slot);
}

void World::TickList::LinkUpTo(size_t slot, size_t next) {
  for (size_t i = slot; i-- > 0;) {
    slots[i].next = next;
    if (slots[i].due) return;
  }
  first = next;
}

void World::TickList::Compact(Component::Tick tick) {
  std::erase_if(slots, [](const TickSlot& slot) { return !slot.owner; });
  first = slots.size();
  for (size_t i = slots.size(); i-- > 0;) {
    slots[i].owner->tickSlots[tick] = i;
    slots[i].next = first;
    if (slots[i].due) first = i;
  }
}

template <Component::Tick tick>
void World::RunTick() {
  TickList& list = ticks[tick];
  if (std::exchange(list.hasGaps, false)) list.Compact(tick);
  // Those that join on the way wait for the next round, so one that switches itself off and on runs once. One woken
  // on the way runs in this round if its slot is still ahead, as it would have had it never rested: the links are
  // read as the round goes.
  const size_t count = list.slots.size();
  for (size_t i = list.first; i < count; i = list.slots[i].next) {
    Component* component = list.slots[i].owner;
    if (!component || !component->hasRun) continue;
    // A direct virtual call: through a pointer to a member, each of the many calls a frame cost twice as much.
    component->RunHook([component] {
      if constexpr (tick == Component::FIXED_STEP) {
        component->OnFixedStep();
      } else if constexpr (tick == Component::FRAME) {
        component->OnFrame();
      } else {
        component->OnLateFrame();
      }
    });
  }
}

void World::QueueDestruction(Entity& entity, float delay) { doomed.push_back({&entity, Time::Now() + delay}); }

bool World::DestroyDue() {
  bool any = false;
  // By index, so that what destroy hooks ask for is drained too.
  for (size_t i = 0; i < doomed.size(); ++i) {
    Entity* entity = doomed[i].entity.Get();
    if (!entity || doomed[i].time > Time::Now()) continue;
    any = true;
    doomed[i].entity = nullptr;
    if (auto* object = dynamic_cast<SceneObject*>(entity)) {
      object->DestroyNow();
    } else {
      static_cast<Component*>(entity)->DestroyNow();
    }
  }
  std::erase_if(doomed, [](const Doomed& entry) { return !entry.entity; });
  return any;
}

void World::Bury(std::unique_ptr<Entity> entity) {
  NoteStructureChange();
  graveyard.push_back(std::move(entity));
}

}  // namespace tilehaven::engine
