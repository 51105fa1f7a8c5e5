// The running scene and its frame. There is one world at a time; the platform's services must outlive it.
//
// A frame: posted tasks, Phase::Input, Phase::Loads, first runs, fixed steps, OnFrame, routines, Phase::Animation,
// OnLateFrame, first runs of what is new, destruction, Phase::Layout, Phase::Draw, end-of-frame routines, destruction.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/event.h"
#include "engine/scene/component.h"

namespace tilehaven::engine {

class Scheduler;

// The points of a frame at which the engine's own systems work.
enum class Phase {
  Input,
  Loads,
  BeforeFirstRuns,  // Only when some are due.
  Animation,
  Layout,
  Draw,
};

class World {
 public:
  World();
  // Runs the quit hooks and destroys every object.
  ~World();
  World(const World&) = delete;

  // Throws when there is none.
  static World& Current();
  static bool Exists();

  // `rested` is how long the loop chose to sleep before it, for want of anything due: that much more time passes in
  // the game than a stall would let pass.
  void RunFrame(double rested = 0);
  // When the next frame is wanted, on the unscaled frame clock: at once (-infinity) when something moves or a frame
  // is asked for, at the next ambient step while hooks are due, which may poll, at the earliest timed wait, or never
  // (infinity). What was asked of `FrameDue` since the last call counts, and is forgotten.
  double NextDue();
  Event<>& On(Phase phase) { return phases[static_cast<size_t>(phase)]; }

  const std::string& SceneName() const { return sceneName; }
  // Destroys every root that is not kept, then wakes the given dormant roots together.
  void ReplaceScene(std::string name, const std::vector<Handle<SceneObject>>& newRoots);
  // Raised with the scene's name once its creation hooks have run.
  Event<std::string> sceneChanged;

  int RootCount() const { return static_cast<int>(roots.size()); }
  SceneObject& RootAt(int index) const { return *roots.at(index); }
  std::vector<Handle<SceneObject>> Roots() const;
  // In the scene, active or not.
  int ObjectCount() const;
  // Rises whenever an object or a component is added, removed, renamed, moved in the hierarchy, or switched on or off.
  // No two worlds of a process share a version, so a survey kept across a restart is never taken for a fresh one.
  int64_t StructureVersion() const { return structureVersion; }

  // The first object with that name, or whose path ends in "a/b".
  Handle<SceneObject> Find(std::string_view nameOrPath, Inactive inactive = Inactive::Skip) const;
  Handle<SceneObject> FindByTag(std::string_view tag) const;
  template <class T>
  std::vector<Handle<T>> FindAll(Inactive inactive = Inactive::Skip) const {
    std::vector<Handle<T>> found;
    Visit(inactive, [&](SceneObject& object) { object.AppendAll(found); });
    return found;
  }
  template <class T>
  Handle<T> FindFirst(Inactive inactive = Inactive::Skip) const {
    const std::vector<Handle<T>> found = FindAll<T>(inactive);
    return found.empty() ? nullptr : found.front();
  }
  template <class Visitor>
  void Visit(Inactive inactive, Visitor&& visit) const {
    for (const std::unique_ptr<SceneObject>& root : roots) {
      if (root->active || inactive == Inactive::Include) root->Visit(inactive, visit);
    }
  }

  // The window reports these; components hear of each change.
  void SetFocused(bool value);
  void SetPaused(bool value);

  // Asks whoever runs the frames to stop.
  void RequestQuit() { quitRequested = true; }
  bool QuitRequested() const { return quitRequested; }

 private:
  friend class Component;
  friend class SceneObject;

  struct Doomed {
    Handle<Entity> entity;
    double time;
  };

  // The live components that have a hook, in the order they became live. One that leaves makes a gap for a while;
  // one that rests keeps its slot, not due, so that it wakes at its old place in the order. Every slot, and the list
  // itself, links to the first due slot after it, or to the end, so that a round steps over the resting ones unseen.
  struct TickSlot {
    Component* owner;
    size_t next;
    bool due;
  };
  struct TickList {
    std::vector<TickSlot> slots;
    size_t first = 0;
    bool hasGaps = false;

    void Rest(size_t slot);
    void Wake(size_t slot);
    // Links the slots from the due one before this slot, or the list, up to it, to the given slot.
    void LinkUpTo(size_t slot, size_t next);
    void Compact(Component::Tick tick);
  };

  void NoteStructureChange() { structureVersion = ++latestStructureVersion; }
  // An object or a component was made, or an object was given a place in the hierarchy: a structure change too.
  void NotePlacement() {
    ++placements;
    NoteStructureChange();
  }
  int64_t Placements() const { return placements; }
  void QueueFirstRun(Component& component);
  void QueueDestruction(Entity& entity, float delay = 0);
  void Bury(std::unique_ptr<Entity> entity);
  void OnLivenessChanged(Component& component);
  void Unlist(Component& component, Component::Tick tick);
  void SetDue(Component& component, Component::Tick tick, bool due);

  void RunFirstRuns();
  template <Component::Tick tick>
  void RunTick();
  // Mostly nothing is doomed: told in line, twice a frame.
  bool RunDestruction() { return !doomed.empty() && DestroyDue(); }
  bool DestroyDue();
  void DestroyRoots(bool keptOnesToo);
  template <class Hook>
  void Broadcast(Hook hook);

  std::string sceneName;
  SceneObject::Owned roots;
  SceneObject::Owned dormantRoots;
  // Destroyed entities keep their memory to the end of the frame, since their own code may still be running.
  std::vector<std::unique_ptr<Entity>> graveyard;
  std::vector<Doomed> doomed;
  std::vector<Handle<Component>> firstRuns;
  std::array<TickList, Component::TICK_KINDS> ticks;
  std::array<Event<>, static_cast<size_t>(Phase::Draw) + 1> phases;
  std::unique_ptr<Scheduler> scheduler;
  static inline int64_t latestStructureVersion = 0;
  int64_t structureVersion = ++latestStructureVersion;
  int64_t placements = 0;
  double fixedTime = 0;
  bool focused = true;
  bool paused = false;
  bool quitRequested = false;
};

}  // namespace tilehaven::engine
