// The main menu's button for a timed event: its title, its state and a countdown to the next one; for the pre-event
// also the day, and for a boss the final reward. A template may leave out any of its children.
#pragma once

#include <string>

#include "base/date_time.h"
#include "base/format.h"
#include "screens/shell/menu/lobby_button.h"

namespace tilehaven::core {
class EventModeController;
}

namespace tilehaven::engine {
class Animator;
}

namespace tilehaven::screens {

class EventButtonViewController final : public LobbyButtonViewController {
  DECLARE_CLASS(EventButtonViewController, LobbyButtonViewController);

  // From then on the button follows that event.
  void SetupDisplay(Handle<core::EventModeController> eventMode);
  // That of the event's asset record for its present state.
  int GetOrder() const override;

 private:
  void OnCreate() override;
  void OnFirstRun() override;
  void OnFrame() override;
  void SlowUpdate() override { UpdateEventCountdown(); }

  void UpdateDisplay();
  void ShowPreEventDay();
  void ConfigureBossButton(bool bloodbath);
  void ShowState(bool isBoss);
  void ShowDate();
  void TakeAway();
  void UpdateEventCountdown();
  void UpdateTimer(TimeSpan left);

  std::string formatDays{DAYS_HOURS_MINUTES};
  std::string formatHours = R"({0:hh\h\ mm\m\ ss\s})";
  std::string formatMinutes = R"({0:mm\m\ ss\s})";
  std::string formatSeconds = R"({0:ss\s})";

  Handle<engine::Button> eventBtn;
  Handle<engine::Animator> animator;
  Handle<core::EventModeController> controller;
  bool leaving = false;  // Gone with its event, once no press is held.
};

}  // namespace tilehaven::screens
