#include "engine/routines/waits.h"

#include "engine/scene/time.h"

namespace tilehaven::engine {
namespace {

// Frames that add up to a wait exactly must end it, whatever the rounding.
constexpr double SLACK = 1e-5;

}  // namespace

NextFrame::NextFrame() : frame(Time::FrameCount()) {}

bool NextFrame::IsOver() { return Time::FrameCount() > frame; }

Seconds::Seconds(double seconds) : Seconds(seconds, Time::Now) {}

Seconds::Seconds(double seconds, double (*now)())
    : now(now), deadline(now() + seconds - SLACK), earliestFrame(Time::FrameCount() + (seconds < 0 ? 0 : 1)) {}

bool Seconds::IsOver() { return Time::FrameCount() >= earliestFrame && !(now() < deadline); }

RealSeconds::RealSeconds(double seconds) : Seconds(seconds, Time::UnscaledNow) {}

}  // namespace tilehaven::engine
