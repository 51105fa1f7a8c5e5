// A screen's opening or closing, made of transitions of single elements (transitions.h) that share one duration:
//
//   const auto group = ScreenTransitionGroup::Create(Owner(), 0.3f);
//   group->Add<MoveInTransition>(Child("[Screen Container]"))->delta = {0, 80, 0};
#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace tilehaven::ui {

class ScreenTransitionGroup;

// It starts when it first runs, and leaves its element at the final value whenever it is destroyed.
class BaseScreenTransition : public engine::Component {
  DECLARE_CLASS(BaseScreenTransition, engine::Component);

  // Its own, or else the group's, or else -1.
  float Duration() const;
  void SetDuration(float seconds) { duration = seconds; }
  bool UsingScaledTime() const;

  Handle<ScreenTransitionGroup> group;

 protected:
  // Gives the tween that it started, if any.
  virtual engine::Tween Setup() = 0;
  virtual void Cleanup() { tweener.Complete(); }

 private:
  friend class ScreenTransitionGroup;

  void OnFirstRun() override;
  void OnDestroy() override;
  void Start();

  float duration = -1;
  bool started = false;
  engine::Tween tweener;
};

// It destroys itself and its members when its time is up or its last member leaves.
class ScreenTransitionGroup final : public engine::Component {
  DECLARE_CLASS(ScreenTransitionGroup, engine::Component);

  static Handle<ScreenTransitionGroup> Create(engine::SceneObject& object, float seconds);

  template <class Transition>
  Handle<Transition> Add(Handle<engine::SceneObject> element) {
    const Handle<Transition> transition = element->Add<Transition>();
    Add(*transition);
    return transition;
  }
  void Add(BaseScreenTransition& transition);
  void Remove(BaseScreenTransition& transition);

  // Runs once, when the group is destroyed, on time or early.
  void OnClose(Callback<> handler) { onCloseHandler = std::move(handler); }
  // Destroys it now, with every element at its final value, even those that had not started.
  void SkipToEnd();

  // Below 0 it has no timer.
  float duration = -1;
  bool usingScaledTime = false;

 private:
  void OnFrame() override;
  void OnDestroy() override;

  float timeSinceCreated = 0;
  bool closing = false;
  std::vector<Handle<BaseScreenTransition>> transitions;
  Callback<> onCloseHandler;
};

}  // namespace tilehaven::ui
