/*
 * Implements the match driver's port with the controllers of the menus' screens, so the driver can
 * close them through the interface alone. Each call looks the screens up afresh and keeps no
 * state.
 */
#include "app/waiting_screens.h"

#include "base/run_state.h"
#include "match/driver/waiting_screens_port.h"
#include "screens/shell/entry/transition_screens.h"
#include "screens/shell/lobby/queue_screen.h"

namespace tilehaven::app {
namespace {

class WaitingScreens final : public match::WaitingScreensPort {
 public:
  void CloseAll() override {
    CloseIfOpen<screens::QueueScreenController>();
    CloseIfOpen<screens::TransitionScreenController>();
    CloseIfOpen<screens::TransitionMessageScreenController>();
  }
  void CloseTransition() override { CloseIfOpen<screens::TransitionScreenController>(); }

 private:
  template <class Screen>
  static void CloseIfOpen() {
    // A screen that is not open has no current controller and is skipped, so closing twice does no
    // harm.
    if (const Handle<Screen> screen = Screen::Current()) screen->Close();
  }
};

}  // namespace

void ProvideWaitingScreensPort() { Provide<match::WaitingScreensPort>(std::make_shared<WaitingScreens>()); }

}  // namespace tilehaven::app
