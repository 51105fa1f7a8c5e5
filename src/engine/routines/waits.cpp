/*
 * Waits on the clock fix their frame and deadline when constructed, and IsOver compares these with
 * the present.
 */
#include "engine/routines/waits.h"

#include "engine/routines/scheduler.h"
#include "engine/scene/time.h"

namespace tilehaven::engine {
namespace {

// Frames that add up to a wait exactly must end it, whatever the rounding.
constexpr double SLACK = 1e-5;

}  // namespace

NextFrame::NextFrame() : frame(Time::FrameCount()) {}

bool NextFrame::IsOver() { return Time::FrameCount() > frame; }

Seconds::Seconds(double seconds) : Seconds(seconds, false) {}

// For 0 seconds the deadline has passed already, but earliestFrame is the next frame; for -1 both
// tests pass at once.
Seconds::Seconds(double seconds, bool unscaled)
    : unscaled(unscaled),
      deadline((unscaled ? Time::UnscaledNow() : Time::Now()) + seconds - SLACK),
      earliestFrame(Time::FrameCount() + (seconds < 0 ? 0 : 1)) {}

bool Seconds::IsOver() {
  return Time::FrameCount() >= earliestFrame && !((unscaled ? Time::UnscaledNow() : Time::Now()) < deadline);
}

void Seconds::await_suspend(Routine::Frame frame) {
  // Comes first because it resets the timer that the next line fills.
  Wait::await_suspend(frame);
  frame.promise().task->timer = Task::Timer{.earliestFrame = earliestFrame, .deadline = deadline, .unscaled = unscaled};
}

RealSeconds::RealSeconds(double seconds) : Seconds(seconds, true) {}

}  // namespace tilehaven::engine
