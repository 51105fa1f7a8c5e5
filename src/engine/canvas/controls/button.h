// A control that is clicked.
#pragma once

#include <string>
#include <vector>

#include "base/event.h"
#include "engine/canvas/controls/control.h"
#include "engine/scene/method_call.h"

namespace tilehaven::engine {

class Button : public Control {
  DECLARE_CLASS(Button, Control);

  // What a click does: the calls that content bound, then the listeners. Nothing unless it accepts input.
  void Click();

  // Clearing it leaves the calls that content bound.
  Event<> onClick;

 private:
  void OnInput(const PointerEvent& event) override;

  std::string call;  // Short for one call with no target and no argument.
  std::vector<MethodCall> calls;
};

}  // namespace tilehaven::engine
