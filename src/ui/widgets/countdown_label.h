// Counts a duration down on its object's label, and clears the label at the end. It counts on the unscaled clock, which
// no long frame holds back: the moment that it counts to is most often the server's.
#pragma once

#include <string>

#include "engine/scene/component.h"

namespace tilehaven::ui {

class CountdownLabel final : public engine::Component {
  DECLARE_CLASS(CountdownLabel, engine::Component);

  // The seconds still to count. Setting them starts the count, whose first text comes with the next frame.
  double Duration() const;
  void SetDuration(double seconds);
  // It hears every new text, but not the clearing.
  void SetTimerUpdateCallback(Callback<std::string> callback) { timerUpdateCallback = std::move(callback); }

  std::string Format_Minutes = R"({0:mm\:ss})";
  std::string Format_Days = R"({0:d\D\ hh\h\:mm\m})";
  std::string Format_Hours = R"({0:hh\:mm\:ss})";

 private:
  void OnFrame() override;
  std::string RemainingText() const;

  double _duration = 0;  // In a float, a frame is lost in the rounding of a few days.
  // On `engine::Time::UnscaledNow`.
  double endsAt = 0;
  bool timerIsRunning = false;
  std::string displayDuration;
  Callback<std::string> timerUpdateCallback;
};

}  // namespace tilehaven::ui
