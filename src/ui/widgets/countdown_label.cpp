/*
 * Shows the time left until a fixed moment as text. SetDuration fixes that moment, and each frame
 * works out the rest from the clock and touches the label only when the text differs.
 */
#include "ui/widgets/countdown_label.h"

#include <algorithm>
#include <cmath>

#include "base/format.h"
#include "engine/scene/time.h"
#include "ui/scene_object_extensions.h"

namespace tilehaven::ui {

DEFINE_CLASS(CountdownLabel, "Nimbra.Tilehaven.UI.CountdownLabel", FIELD(Format_Minutes), FIELD(Format_Days),
             FIELD(Format_Hours));

void CountdownLabel::SetDuration(double seconds) {
  _duration = seconds;
  endsAt = engine::Time::UnscaledNow() + seconds;
  timerIsRunning = true;
}

double CountdownLabel::Duration() const { return timerIsRunning ? endsAt - engine::Time::UnscaledNow() : _duration; }

void CountdownLabel::OnFrame() {
  if (!timerIsRunning) return;
  // Tests what the previous frame left, so the zero text is shown for a frame before the label is
  // cleared.
  if (!(_duration > 0)) {
    _duration = 0;
    timerIsRunning = false;
    Node(Owner()).SetText("");
    return;
  }

  _duration = endsAt - engine::Time::UnscaledNow();
  const std::string text = RemainingText();
  if (text == displayDuration) return;
  displayDuration = text;
  Node(Owner()).SetText(text);
  timerUpdateCallback(text);
}

std::string CountdownLabel::RemainingText() const {
  // Whole seconds, rounded down: 59.9 left reads as 59. A moment already passed counts as 0.
  const TimeSpan left = TimeSpan::FromSeconds(std::floor(std::max(_duration, 0.0)));
  return FormatSpan(left, Format_Days, Format_Hours, Format_Minutes);
}

}  // namespace tilehaven::ui
