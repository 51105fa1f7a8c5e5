/*
 * Draws countdowns from a start time and a duration. Nothing is counted down: each fixed step
 * works out the time left afresh from the clock, so late steps cause no drift. TimerBar3D sizes a
 * sprite, writes the seconds and reports its end through a callback; TimerBar sets the fill amount
 * of an image.
 */
#include "match/indicators/timer_bar.h"

#include <cmath>

#include "base/format.h"
#include "base/run_state_fwd.h"
#include "engine/canvas/image.h"
#include "engine/render/sprite_renderer.h"
#include "engine/text/label_3d.h"
#include "platform/clock.h"
#include "ui/scene_object_extensions.h"

namespace tilehaven::match {
namespace {

DateTime DeviceNow() { return Use<platform::Clock>().UtcNow(); }

double Remaining(DateTime start, float duration) {
  return duration - (DeviceNow() - start.ToUniversalTime()).TotalSeconds();
}

// A start that lies ahead of the clock leaves more than the duration; the clamp then keeps the bar
// full.
float ShareLeft(double remaining, float duration) {
  return remaining > 0 ? engine::Clamp01(static_cast<float>(remaining) / duration) : 0;
}

}  // namespace

DEFINE_CLASS(TimerBar3D, "TimerBar3D");
DEFINE_CLASS(TimerBar, "TimerBar", FIELD(FillImage));

void TimerBar3D::OnCreate() {
  constexpr float RIM = 2;

  const ui::Node bar(Owner());
  Handle<engine::SpriteRenderer> track;
  bar.BindVariable(FillImage, "timebar_fill");
  bar.BindVariable(track, "timebar_empty");
  // Leaves a rim on both sides: a track 104 wide gives a fill of 100 that starts at x 2.
  Width = track->Size().x - 2 * RIM;
  Height = track->Size().y - 2 * RIM;
  FillImage->Owner().SetLocalPosition({RIM, 0, 0});
  bar.BindVariable(TextDisplay, "Time Left");
  SetEnabled(false);
}

void TimerBar3D::StartTimer(DateTime starttime, float duration_in_secs, float expected_duration_override) {
  SetActive(true);
  SetEnabled(true);
  StartTime = starttime;
  Duration = duration_in_secs;
  if (expected_duration_override > 0) {
    // Moves the start back but keeps the end. With a duration of 10 and an expected 30, the start
    // goes back by 20 seconds, and the bar begins a third full.
    StartTime = starttime.AddSeconds(duration_in_secs - expected_duration_override);
    Duration = expected_duration_override;
  }
  // The next fixed step may be frames away, and until then the last countdown would show.
  if (WasCreated()) Show(Remaining(StartTime, Duration));
}

void TimerBar3D::StartTimerNow(float duration_in_secs, float expected_duration_override) {
  StartTimer(DeviceNow(), duration_in_secs, expected_duration_override);
}

void TimerBar3D::StopTimer() {
  SetEnabled(false);
  SetActive(false);
}

void TimerBar3D::OnFixedStep() {
  const double remaining = Remaining(StartTime, Duration);
  Show(remaining);
  if (remaining > 0) return;
  // Stops first, so a callback that starts the timer again is not undone.
  StopTimer();
  ExpiredCallbackInstance();
}

void TimerBar3D::Show(double remaining) {
  // Half to even, as RoundHalfEven gives for no decimals, without its power of ten at every step.
  const int seconds = TruncateToInt(std::nearbyint(remaining));
  if (seconds != previousRemainingTime) TextDisplay->SetText(ToText(seconds));
  previousRemainingTime = seconds;
  FillImage->SetSize({ShareLeft(remaining, Duration) * Width, Height});
}

void TimerBar::OnCreate() { StartTimerNow(5); }

void TimerBar::StartTimer(DateTime starttime, float duration_in_secs) {
  SetActive(true);
  SetEnabled(true);
  StartTime = starttime;
  Duration = duration_in_secs;
}

void TimerBar::StartTimerNow(float duration_in_secs) { StartTimer(DeviceNow(), duration_in_secs); }

void TimerBar::StopTimer() {
  SetEnabled(false);
  SetActive(false);
}

void TimerBar::OnFixedStep() {
  const double remaining = Remaining(StartTime, Duration);
  FillImage->SetFillAmount(ShareLeft(remaining, Duration));
  // The fill was just set to 0, so the bar that stays in view is empty.
  if (remaining <= 0) SetEnabled(false);
}

}  // namespace tilehaven::match
