#include "engine/canvas/controls/button.h"

namespace tilehaven::engine {

DEFINE_CLASS(Button, "Button", FIELD(call), FIELD(calls));

void Button::Click() {
  if (!AcceptsInput()) return;
  // A bound call may destroy the button, or change who listens.
  const Event<> listeners = onClick;
  std::vector<MethodCall> bound = calls;
  if (!call.empty()) bound.insert(bound.begin(), {.method = call});
  for (const MethodCall& next : bound) {
    if (IsAlive()) Guard("a button's call", [&] { next.Invoke(Owner()); });
  }
  listeners.Raise();
}

void Button::OnInput(const PointerEvent& event) {
  if (event.type == PointerEventType::Click) Click();
}

}  // namespace tilehaven::engine
