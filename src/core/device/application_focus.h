// Turns the application's focus and pause notices into events. A second instance destroys its own object.
#pragma once

#include "base/event.h"
#include "engine/scene/component.h"

namespace tilehaven::core {

class ApplicationFocus final : public engine::Component {
  DECLARE_CLASS(ApplicationFocus, Component);

  static Handle<ApplicationFocus> Current() { return current; }

  // By the last notice of either kind: losing the focus counts as a pause.
  bool IsPaused() const { return isPaused; }

  Event<> OnApplicationGainFocus;
  Event<> OnApplicationLoseFocus;
  Event<> OnApplicationPaused;
  Event<> OnApplicationUnpaused;

 private:
  void OnCreate() override;
  void OnFocus(bool focused) override;
  void OnPause(bool paused) override;

  static inline Handle<ApplicationFocus> current;
  bool isPaused = false;
};

}  // namespace tilehaven::core
