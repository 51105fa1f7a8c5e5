// A running flow graph: variables, states with ordered actions, and transitions on named events. docs/content.md
// tells how one is written.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/graph/action.h"
#include "engine/scene/component.h"

namespace tilehaven::engine {

class Graph final : public Tracked {
 public:
  // Raised when every action of the active state has finished.
  static constexpr std::string_view FINISHED = "FINISHED";

  // Raises the event on each graph that is running now, nested ones too.
  static void Broadcast(std::string_view event);

  // An empty graph; GraphAsset::Build makes real ones.
  Graph(std::string name, Handle<Component> carrier, Handle<Graph> host);
  ~Graph();

  const std::string& Name() const { return name; }
  // The component that runs it, or runs its outermost host.
  Component& Carrier() const { return *carrier; }
  SceneObject& Owner() const { return carrier->Owner(); }
  // The graph that this one is nested in, or empty.
  Handle<Graph> Host() const { return host; }

  // Empty while the graph is not running.
  std::string_view StateName() const;
  bool IsRunning() const { return active != nullptr; }

  // Null when the graph has none of that name, or none of that name and type.
  Variable* FindVariable(std::string_view variableName) const;
  template <class T>
  T* FindValue(std::string_view variableName) const {
    Variable* variable = FindVariable(variableName);
    return variable ? std::get_if<T>(&variable->value) : nullptr;
  }

  // Enters the first state. Variables keep their values from an earlier run.
  void Start();
  void Update() {
    if (!active || dormant) return;
    if (!settled || !signalled || !delayed.empty()) return UpdateActive();
    // Most nested graphs rest in a state whose work is done; without a time-out to watch, nothing is left to do.
    if (active->timeOut) CountTime();
  }
  // Leaves the active state. Events are dropped from then on.
  void Stop();
  // Stops it for good and ends its actions' callbacks, ahead of the destructor.
  void Dispose();

  // Switches state inside the call. An event without a transition is dropped.
  void Raise(std::string_view event);
  // Whether raising the event now would switch state.
  bool Hears(std::string_view event) const;
  // In scaled time. It is called off when the state is left.
  void RaiseAfter(std::string_view event, float seconds);

 private:
  friend class Action;
  friend class GraphBuilder;

  struct Transition {
    std::string event;
    size_t target;
  };
  struct TimeOut {
    float seconds;
    size_t target;
  };
  struct State {
    std::string name;
    std::vector<std::unique_ptr<Action>> actions;
    std::vector<Transition> transitions;
    std::optional<TimeOut> timeOut;
  };
  struct DelayedEvent {
    std::string name;
    double time;
  };

  // Whether Update would do nothing. Only for a running graph.
  bool Rests() const { return settled && signalled && delayed.empty() && !active->timeOut; }
  // This graph and those that it is nested in look at their actions again.
  void Wake();
  void UpdateActive();
  // Only a time-out reads the time in the state.
  void CountTime();
  const Transition* TransitionOn(std::string_view event) const;
  void SwitchTo(State* next, std::string_view cause);
  void EnterActions();
  template <void (Action::*hook)()>
  void RunHook(Action& action);
  void LogHookError(const Action& action, const std::exception& error) const;
  void SignalIfFinished();

  std::string name;
  Handle<Component> carrier;
  Handle<Graph> host;
  std::vector<std::shared_ptr<Variable>> variables;
  std::vector<State> states;
  std::vector<Transition> anyStateTransitions;

  State* active = nullptr;
  std::vector<Action*> toExit;  // The entered actions of the active state that have not been exited.
  std::vector<DelayedEvent> delayed;
  int64_t entries = 0;
  float secondsInState = 0;
  bool signalled = false;
  // Every action of the active state has finished, and only a switch of state makes one run again.
  bool settled = false;
  // The active state waits only on nested graphs that rest, with nothing delayed or timed, so that an update does
  // nothing until this graph or one nested in it switches state or delays an event, or an action finishes.
  bool dormant = false;
  int depth = 0;
  int switchesInChain = 0;
};

}  // namespace tilehaven::engine
