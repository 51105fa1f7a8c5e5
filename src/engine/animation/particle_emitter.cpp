/*
 * Works out and draws particles without storing any: VisitParticles turns the time since
 * `startedAt` into the numbers and ages of those in flight, and ParticleAt derives each one from
 * `seed`, number and age. On a canvas, ParticleGraphic calls DrawParticles with flat axes;
 * elsewhere Draw does, with axes that face the camera. OnEnable must come first, as it sets the
 * clock, the seed and the graphic that decides between the two.
 */
#include "engine/animation/particle_emitter.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/run_state_fwd.h"
#include "engine/animation/ambient_pace.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/scene/frame_due.h"
#include "engine/scene/time.h"
#include "platform/random.h"

namespace tilehaven::engine {
namespace {

// Of the stream, and of all bursts together, whatever the content asks for.
constexpr int MOST_PARTICLES = 2000;
// Stream numbers stay below this, which VisitBeats checks, so a stream particle and a burst
// particle never share a number and with it their random draws.
constexpr uint64_t FIRST_OF_BURSTS = uint64_t{1} << 48;

// Gives an emitter a place in the painting order of its canvas.
class ParticleGraphic final : public Graphic {
  DECLARE_CLASS(ParticleGraphic, Graphic);

  ParticleGraphic() { SetHitTarget(false); }

  float PreferredLength(Axis) override { return 0; }
  void Draw(DrawList& list, const Rect&, Color tint) override {
    if (const Handle<ParticleEmitter> emitter = Get<ParticleEmitter>()) emitter->DrawParticles(list, tint, RIGHT, UP);
  }
};

DEFINE_CLASS(ParticleGraphic, "ParticleGraphic");

// Calls visit(number, age) for the beats, `interval` apart from time 0 to `end`, that are at most `maxAge` old.
void VisitBeats(double now, double interval, double end, double maxAge, int mostBeats, auto visit) {
  // With now 2.35, interval 0.5, end 2 and maxAge 1.5, last is min(4, 3) = 3 and first is 2, for
  // ages 1.35 and 0.85. A beat exactly at `end` is left out, and `mostBeats` drops the oldest.
  const double last = std::min(std::floor(now / interval), std::ceil(end / interval) - 1);
  const double first = std::max({std::ceil((now - maxAge) / interval), last - mostBeats + 1, 0.0});
  // Checked before the casts, as a tiny interval can make the beats too large for uint64_t, or
  // infinite.
  if (!(first <= last && last < FIRST_OF_BURSTS)) return;
  for (auto beat = static_cast<uint64_t>(first); beat <= static_cast<uint64_t>(last); ++beat) {
    visit(beat, static_cast<float>(now - static_cast<double>(beat) * interval));
  }
}

}  // namespace

DEFINE_CLASS(ParticleEmitter, "ParticleEmitter", FIELD(sprite), FIELD(additive), FIELD(delay), FIELD(rate),
             FIELD(duration), FIELD(burst), FIELD(period), FIELD(prewarm), FIELD(life), FIELD(speed), FIELD(size),
             FIELD(spin), FIELD(area), FIELD(direction), FIELD(spread), FIELD(gravity), FIELD(drag), FIELD(color),
             FIELD(color2), FIELD(fade), FIELD(grow), METHOD(Restart));

void ParticleEmitter::Restart() {
  // Prewarm moves the start back by the longest life, so that a stream is at full strength at
  // once: with life 1 to 3 and no delay, it began 3 seconds ago.
  startedAt = Time::Now() + delay - (prewarm ? LongestLife() : 0);
  seed = Use<platform::Random>().Bits();
}

void ParticleEmitter::OnEnable() {
  Restart();
  FindCanvas();
}

void ParticleEmitter::FindCanvas() {
  graphic = Canvas::RootOf(Owner()) ? Owner().GetOrAdd<ParticleGraphic>() : nullptr;
}

float ParticleEmitter::LongestLife() const { return std::max(life.x, life.y); }

void ParticleEmitter::VisitParticles(const std::function<void(const Particle&)>& visit) const {
  const double now = Time::Now() - startedAt;
  if (!IsLive() || now < 0) return;
  const double end = duration.value_or(INFINITY);
  const auto visitOne = [&](uint64_t number, float age) {
    if (const std::optional<Particle> particle = ParticleAt(number, age)) visit(*particle);
  };
  const int burstSize = std::min(burst, MOST_PARTICLES);
  const auto visitBurst = [&](uint64_t beat, float age) {
    for (int i = 0; i < burstSize; ++i) visitOne(FIRST_OF_BURSTS + beat * burstSize + i, age);
  };

  if (rate > 0) {
    // All endless streams step together, on the same frames.
    double streamNow = now;
    if (AmbientPace::step > 0 && !duration) streamNow = std::max(0.0, AmbientPace::StepBefore(Time::Now()) - startedAt);
    VisitBeats(streamNow, 1.0 / rate, end, LongestLife(), MOST_PARTICLES, visitOne);
  }
  if (burstSize > 0 && period > 0) {
    // A burst of 300 leaves room for 2000 / 300 = 6 beats, the newest ones.
    VisitBeats(now, period, end, LongestLife(), MOST_PARTICLES / burstSize, visitBurst);
  } else if (now < LongestLife()) {
    visitBurst(0, static_cast<float>(now));
  }
}

std::optional<Particle> ParticleEmitter::ParticleAt(uint64_t number, float age) const {
  // A number must give the same draws on every frame, so the order of the draws below matters;
  // braced lists keep it, being evaluated from left to right. A draw added or moved changes those
  // after it.
  platform::SeededRandom random(platform::SeededRandom(seed + number).Bits());
  const auto within = [&](Vec2 range) { return Lerp(range.x, range.y, random.Float()); };
  const Vec2 centred{-0.5f, 0.5f};

  const float span = within(life);
  // This also keeps age / span below 1, and a span of 0 from dividing.
  if (age >= span) return std::nullopt;
  const Vec3 origin = area * Vec3{within(centred), within(centred), within(centred)};
  const Vec3 heading = AngleAxis(direction + spread * within(centred), FORWARD) * RIGHT;
  // The distance covered per unit of starting speed, when that speed falls as exp(-drag * t): a
  // drag of 2 gives 0.43 after one second and at most 0.5 ever. Without drag the formula would be
  // 0 / 0.
  const float coasted = drag > 0 ? (1 - std::exp(-drag * age)) / drag : age;
  const float turned = spin == Vec2(0) ? 0 : within({0, 360});
  return Particle{
      .position = origin + heading * (within(speed) * coasted) + gravity * (age * age / 2),
      .size = within(size) * grow.Evaluate(age / span),
      .angle = turned + within(spin) * age,
      .color = Lerp(color, color2.value_or(color), random.Float()).WithAlpha(color.a * fade.Evaluate(age / span)),
  };
}

void ParticleEmitter::Draw(DrawList& list) {
  if (graphic || !list.ViewCamera()) return;
  // Particles are placed in the emitter's space, so the camera's axes are turned into it.
  const Quat facing = glm::inverse(Owner().Rotation()) * list.ViewCamera()->Owner().Rotation();
  DrawParticles(list, Color::White(), facing * RIGHT, facing * UP);
}

void ParticleEmitter::NoteDue() const {
  if (!IsLive()) return;
  const double now = Time::Now() - startedAt;
  if (now < 0) return FrameDue::AtGameTime(startedAt);
  // The last particle can leave just before `duration` ends and then live for LongestLife.
  if (now >= duration.value_or(INFINITY) + LongestLife()) return;
  if ((burst > 0 && (period > 0 || now < LongestLife())) || (rate > 0 && duration)) return FrameDue::Now();
  if (rate > 0) FrameDue::AtNextAmbientStep();
}

void ParticleEmitter::DrawParticles(DrawList& list, Color tint, Vec3 right, Vec3 up) const {
  // Only what is drawn asks for frames: what is out of sight need not move.
  NoteDue();
  const Paint paint{.texture = sprite.Get(), .additive = additive};
  // `size` is the width: a sprite of 64 by 32 pixels at size 32 is drawn 16 high.
  const float aspect = sprite ? static_cast<float>(sprite->Height()) / static_cast<float>(sprite->Width()) : 1;
  const auto draw = [&](const Particle& particle) {
    const float cosine = std::cos(glm::radians(particle.angle));
    const float sine = std::sin(glm::radians(particle.angle));
    const Vec3 across = (right * cosine + up * sine) * particle.size;
    const Vec3 along = (up * cosine - right * sine) * (particle.size * aspect);
    const auto corner = [&](float u, float v) {
      return Corner{particle.position + across * (u - 0.5f) + along * (v - 0.5f), {u, v}, particle.color * tint};
    };
    list.AddPolygon(paint, std::array{corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1)});
  };
  // By reference, which takes nothing from the heap.
  VisitParticles(std::cref(draw));
}

}  // namespace tilehaven::engine
