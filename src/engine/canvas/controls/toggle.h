// A control that is on or off, and the group in which at most one is on.
#pragma once

#include <vector>

#include "base/event.h"
#include "engine/canvas/controls/control.h"
#include "engine/scene/method_call.h"

namespace tilehaven::engine {

class ToggleGroup;

class Toggle : public Control {
  DECLARE_CLASS(Toggle, Control);

  bool IsOn() const { return on; }
  // On a change the listeners run at once; in a group, after those of the toggle that goes off.
  void SetOn(bool value) { Switch(value, true); }
  // Its own listeners do not run.
  void SetOnSilently(bool value) { Switch(value, false); }

  // The one that it was given, or else the nearest above it.
  Handle<ToggleGroup> Group() const;
  void SetGroup(Handle<ToggleGroup> value);

  void OnFieldsChanged() override { ShowState(); }

  Event<bool> onValueChanged;

 protected:
  void OnEnable() override;

 private:
  void OnParentChanged() override;
  void OnInput(const PointerEvent& event) override;

  void Switch(bool value, bool notify);
  // Makes it a member of its present group, and the only lit one there if it is on.
  void Join();
  void ShowState();

  bool on = false;
  Handle<ToggleGroup> group;
  Handle<SceneObject> mark;
  Handle<SceneObject> offMark;
  std::vector<MethodCall> calls;  // One without an argument is given the new state.
};

class ToggleGroup final : public Component {
  DECLARE_CLASS(ToggleGroup, Component);

  // Whether a click may switch the lit toggle off. Code always may.
  bool AllowsAllOff() const { return allowAllOff; }
  void SetAllowAllOff(bool value) { allowAllOff = value; }

  // The one that is on, or empty.
  Handle<Toggle> LitToggle() const;
  void SwitchAllOff() { SwitchOffAllBut(nullptr); }

 private:
  friend class Toggle;

  void Admit(Toggle& toggle);
  void SwitchOffAllBut(const Toggle* kept);
  bool HoldsLit(const Handle<Toggle>& toggle) const;

  bool allowAllOff = false;
  std::vector<Handle<Toggle>> members;
};

}  // namespace tilehaven::engine
