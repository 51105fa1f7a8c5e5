// The menus' screens that cover the wait for a table. They lie a floor above it, so the application provides this port.
#pragma once

#include "base/run_state_fwd.h"

namespace tilehaven::match {

class WaitingScreensPort {
 public:
  virtual ~WaitingScreensPort() = default;

  // The queue screen, the transition screen and the transition-message screen, where they are open.
  virtual void CloseAll() = 0;
  // The transition screen alone, with its closing transition.
  virtual void CloseTransition() {}
};

// A table can run without the menus.
inline void CloseWaitingScreens() {
  if (WaitingScreensPort* screens = TryUse<WaitingScreensPort>()) screens->CloseAll();
}

inline void CloseTransitionScreen() {
  if (WaitingScreensPort* screens = TryUse<WaitingScreensPort>()) screens->CloseTransition();
}

}  // namespace tilehaven::match
