/*
 * Switches toggles, keeps their marks in step and leaves at most one lit in a group. Clicks and
 * setters lead to Switch, which stores the state before Join has the group switch off the others.
 * Those run their own listeners first, and these may switch toggles in turn.
 */
#include "engine/canvas/controls/toggle.h"

#include <algorithm>

namespace tilehaven::engine {

DEFINE_CLASS(Toggle, "Toggle", FIELD(on), FIELD(group), FIELD(mark), FIELD(offMark), FIELD(calls));
DEFINE_CLASS(ToggleGroup, "ToggleGroup", FIELD(allowAllOff));

Handle<ToggleGroup> Toggle::Group() const { return group ? group : Owner().FindInParents<ToggleGroup>(); }

void Toggle::SetGroup(Handle<ToggleGroup> value) {
  group = std::move(value);
  OnParentChanged();
}

// A toggle that is enabled while on takes over from the one lit in its group.
void Toggle::OnEnable() {
  ShowState();
  Join();
}

// A hidden one, such as a row's template, waits until it is shown.
void Toggle::OnParentChanged() {
  if (IsLive()) Join();
}

void Toggle::OnInput(const PointerEvent& event) {
  if (event.type != PointerEventType::Click) return;
  const Handle<ToggleGroup> present = Group();
  // A click on the lit toggle does nothing if its group insists on one being on.
  if (!on || !present || present->AllowsAllOff()) SetOn(!on);
}

void Toggle::Switch(bool value, bool notify) {
  if (on == value) return;
  on = value;
  ShowState();
  Join();
  // The listeners of the one that went off may have chosen otherwise.
  if (!notify || !IsAlive() || on != value) return;
  // The copies take the filled-in argument, so the stored calls keep their empty one for the next
  // switch.
  for (MethodCall call : std::vector(calls)) {
    if (call.argument.empty()) call.argument = value ? "true" : "false";
    if (IsAlive()) Guard("a toggle's call", [&] { call.Invoke(Owner()); });
  }
  onValueChanged.Raise(value);
}

void Toggle::Join() {
  const Handle<ToggleGroup> present = Group();
  if (!present) return;
  present->Admit(*this);
  if (on) present->SwitchOffAllBut(this);
}

void Toggle::ShowState() {
  if (mark) mark->SetActive(on);
  if (offMark) offMark->SetActive(!on);
}

Handle<Toggle> ToggleGroup::LitToggle() const {
  const auto lit = std::ranges::find_if(members, [this](const auto& member) { return HoldsLit(member); });
  return lit == members.end() ? nullptr : *lit;
}

void ToggleGroup::Admit(Toggle& toggle) {
  std::erase(members, nullptr);
  if (std::ranges::find(members, Handle<Toggle>(toggle)) == members.end()) members.emplace_back(toggle);
}

void ToggleGroup::SwitchOffAllBut(const Toggle* kept) {
  // Listeners run by SetOn may admit members, hence the copy. They may also switch the kept toggle
  // off, and then the rest are left alone.
  for (const Handle<Toggle>& member : std::vector(members)) {
    if (kept && !kept->IsOn()) return;
    if (member.Get() != kept && HoldsLit(member)) member->SetOn(false);
  }
}

// A toggle that has moved to another group is still listed here.
bool ToggleGroup::HoldsLit(const Handle<Toggle>& toggle) const {
  return toggle && toggle->IsOn() && toggle->Group().Get() == this;
}

}  // namespace tilehaven::engine
