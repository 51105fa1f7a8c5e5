#include "engine/scene/frame_due.h"

#include "engine/animation/ambient_pace.h"
#include "engine/scene/time.h"

namespace tilehaven::engine {

void FrameDue::AtGameTime(double time) {
  if (Time::Scale() <= 0) return;
  At(Time::UnscaledNow() + (time - Time::Now()) / Time::Scale());
}

void FrameDue::AtNextAmbientStep() {
  if (AmbientPace::step <= 0) return Now();
  // At a standstill of game time, polls go on at the same pace of real time.
  if (Time::Scale() <= 0) return At(Time::UnscaledNow() + AmbientPace::step);
  AtGameTime(AmbientPace::StepBefore(Time::Now()) + AmbientPace::step);
}

}  // namespace tilehaven::engine
