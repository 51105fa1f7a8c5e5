/*
 * Keeps the first instance as the current one and stores each focus or pause notice before raising
 * its event, so handlers already read the new value.
 */
#include "core/device/application_focus.h"

namespace tilehaven::core {

DEFINE_CLASS(ApplicationFocus, "ApplicationFocus");

void ApplicationFocus::OnCreate() {
  if (current) {
    Owner().Destroy();
  } else {
    current = this;
  }
}

void ApplicationFocus::OnFocus(bool focused) {
  isPaused = !focused;
  (focused ? OnApplicationGainFocus : OnApplicationLoseFocus).Raise();
}

void ApplicationFocus::OnPause(bool paused) {
  isPaused = paused;
  (paused ? OnApplicationPaused : OnApplicationUnpaused).Raise();
}

}  // namespace tilehaven::core
