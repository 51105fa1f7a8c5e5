// One step of a flow graph's state. There is one object for each placement, kept for the life of the graph. It answers
// only by writing its parameters and raising events.
//
//   class CheckDoor final : public Action {
//     DECLARE_CLASS(CheckDoor, Action);
//     StringParam doorName;
//     EventParam onOpen, onShut;
//
//    private:
//     void OnEnter() override { Conclude(IsOpen(doorName.Get()) ? onOpen : onShut); }
//   };
//   DEFINE_CLASS(CheckDoor, "Castle.CheckDoor", FIELD(doorName), FIELD(onOpen), FIELD(onShut));
//
// A callback that is bound to the action (`{this, [this] { ... }}`) ends with the graph, not with the state.
#pragma once

#include <cstdint>
#include <optional>

#include "base/callback.h"
#include "engine/graph/parameter.h"
#include "engine/routines/waits.h"

namespace tilehaven::engine {

class Graph;

class Action : public Entity {
  DECLARE_CLASS(Action, Entity);

  // Takes the active state's transition inside the call, so write every result first.
  void Raise(const EventParam& event);
  // Only marks the action: the state's finished signal comes after the present pass, or with the graph's next update.
  // It does not count from a hook whose state was left meanwhile.
  void Finish();
  // Raises the event, and then finishes unless the state was left.
  void Conclude(const EventParam& event);
  // Finishes the action later, provided that the state has not been left by then.
  Callback<> FinishLater();

  Graph& GetGraph() const { return *graph; }
  // The object that carries the graph.
  SceneObject& Owner() const;

  // The routine goes on when the state is left, unless OnExit stops it, and ends with the graph.
  RoutineHandle StartRoutine(Routine routine);

 protected:
  // Once, before the graph's data is applied.
  virtual void OnReset() {}
  // An error in OnEnter or OnUpdate is logged and finishes the action.
  virtual void OnEnter() {}
  // Each frame until the action finishes or its state is left.
  virtual void OnUpdate() {}
  virtual void OnExit() {}
  // The graph is going away. An override calls this one.
  virtual void Dispose() { Expire(); }

  // Set by an action whose update only passes the frame on to a nested graph and finishes once that graph stops, so
  // that the host steps over the action while the nested graph rests.
  const Graph* runsGraph = nullptr;

 private:
  friend class Graph;
  friend class GraphBuilder;

  Graph* graph = nullptr;
  int64_t entry = -1;                // The graph's count of state entries when this was last entered.
  std::optional<int64_t> hookEntry;  // The same, for the innermost hook that is running.
  bool finished = false;
};

// An action that does its work once, or with `everyFrame` again in each frame without finishing.
class RepeatableAction : public Action {
  DECLARE_CLASS(RepeatableAction, Action);

  bool everyFrame = false;

 protected:
  virtual void Run() = 0;

 private:
  void OnEnter() final;
  void OnUpdate() final { Run(); }
};

}  // namespace tilehaven::engine
