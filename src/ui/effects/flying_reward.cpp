/*
 * Flights are built from relative moves that overlap and add up to the way from start to end, with
 * a tumble on top. The burst methods repeat the single-particle ones, and the end of the homing
 * move deactivates the particle. The magnet's Receive sends a burst to its own position through
 * the system's instance, waits, then raises its value.
 */
#include "ui/effects/flying_reward.h"

#include "base/run_state_fwd.h"
#include "engine/render/camera.h"
#include "engine/scene/time.h"
#include "engine/tween/pose_tweens.h"
#include "platform/random.h"
#include "services/sound/audio_system.h"
#include "ui/scene/vidazedi.h"
#include "ui/scene_object_extensions.h"

namespace tilehaven::ui {

using namespace engine;

namespace {

float Between(float min, float max) { return Use<platform::Random>().Float(min, max); }

// Give or take a tenth.
float About(float value) { return value * Between(0.9f, 1.1f); }

Handle<SceneObject> TakeParticle(SceneObjectPool& pool, Vec3 position) {
  const Handle<SceneObject> particle = pool.Spawn();
  particle->SetPosition(position);
  if (const Handle<Camera> camera = Camera::Main()) particle->SetRotation(camera->Owner().Rotation());
  // The tumble is set to last longer than the homing, so a reused particle may still carry tweens
  // of its last flight. They have to go before the caller starts new ones.
  KillTweens(particle);
  return particle;
}

Tween HomeIn(Handle<SceneObject> particle, Vec3 way, float seconds) {
  return MoveBy(particle, way, seconds).Ease(Ease::InCubic).OnComplete(particle.Get(), [particle] {
    particle->SetActive(false);
  });
}

void Tumble(Handle<SceneObject> particle, float seconds) {
  RotateTo(particle, Vidazedi::RandomOffset(720, 1), seconds, Turn::Beyond360);
}

}  // namespace

DEFINE_CLASS(FlyingRewardSystem, "FlyingRewardSystem", FIELD(ParticleTemplate));
DEFINE_CLASS(FlyingRewardMagnet, "FlyingRewardMagnet", FIELD(ObjectToPulse), FIELD(Label), FIELD(LabelPrefix),
             FIELD(LabelPostfix), FIELD_AS(value, "_Value"));

void FlyingRewardSystem::OnCreate() {
  Base::OnCreate();
  // The pool takes its template here once; a later change of ParticleTemplate does not reach it.
  particlePool.Template = ParticleTemplate;
}

void FlyingRewardSystem::SpawnBurst(Vec3 start, Vec3 end, int particleCount, float spraySize) {
  for (int i = 0; i < particleCount; ++i) SpawnParticle(start, end, spraySize);
}

Handle<SceneObject> FlyingRewardSystem::SpawnParticle(Vec3 start, Vec3 end, float spraySize) {
  const Handle<SceneObject> particle = TakeParticle(particlePool, start);
  const Vec3 direction = Normalized(Vec3{Between(-1, 1), 0, Between(-1, 1)});
  const Vec3 spray = direction * About(spraySize);
  const float burstSeconds = About(0.5f);
  const float homingSeconds = About(1);

  MoveBy(particle, spray, burstSeconds).Ease(Ease::OutExpo);
  MoveBy(particle, spray, homingSeconds).Ease(Ease::Linear);
  // The burst and the linear drift each add the spray, so homing takes it off twice: for a way of
  // 10 and a spray of 2, 2 + 2 + 6 = 10. The burst lasts at most 0.55 seconds and the homing at
  // least 0.9, so the burst is over by then.
  HomeIn(particle, end - start - 2.0f * spray, homingSeconds);
  Tumble(particle, burstSeconds + homingSeconds);
  return particle;
}

void FlyingRewardSystem::SpawnBurstSpecial(Vec3 start, Vec3 end, int particleCount, float spraySize,
                                           const Shared<SceneObjectPool>& pool) {
  for (int i = 0; i < particleCount; ++i) {
    // The arc is a quarter of the distance: 8 units give 2, which the random factor turns into a
    // rise of 1 to 2.4.
    SpawnParticleSpecial(start, end, spraySize, pool, glm::distance(start, end) / 4);
  }
}

Handle<SceneObject> FlyingRewardSystem::SpawnParticleSpecial(Vec3 start, Vec3 end, float spraySize,
                                                             const Shared<SceneObjectPool>& pool, float arcHeight) {
  constexpr float HOMING_DELAY = 0.2f;

  const Handle<SceneObject> particle = TakeParticle(pool ? *pool : particlePool, start);
  particle->SetLocalScale(Vec3(Between(35, 50)));
  const Vec3 direction = Normalized(Vec3{Between(-1, 1), Between(0, 0.5f), Between(-1, 1)});
  const Vec3 spray = direction * About(spraySize);
  const float burstSeconds = About(0.5f);
  const float homingSeconds = Between(0.75f, 1.25f);

  MoveBy(particle, spray, burstSeconds).Ease(Ease::OutExpo);
  // There is no drift here, so the spray is taken off only once.
  HomeIn(particle, end - start - spray, homingSeconds).Delay(HOMING_DELAY);
  if (arcHeight > 0) {
    const Vec3 rise = UP * arcHeight * Between(0.5f, 1.2f);
    const float half = homingSeconds / 2;
    MoveLocalBy(particle, rise, half).Ease(Ease::OutSine).Delay(HOMING_DELAY);
    // Undoes the rise exactly and ends with the homing. For a homing of 1 second the particle
    // climbs from 0.2 to 0.7 and sinks until 1.2.
    MoveLocalBy(particle, -rise, half).Ease(Ease::InSine).Delay(HOMING_DELAY + half);
  }
  Tumble(particle, burstSeconds + homingSeconds);
  return particle;
}

void FlyingRewardMagnet::SetValue(int64_t newValue) {
  value = newValue;
  if (Label) Node(Label).SetText(LabelPrefix + std::to_string(value) + LabelPostfix);
}

void FlyingRewardMagnet::SpawnBurst(Vec3 source, int particleCount, float spraySize, int64_t incrementValue) {
  StartRoutine(Receive(source, particleCount, spraySize, incrementValue));
}

Routine FlyingRewardMagnet::Receive(Vec3 source, int particleCount, float spraySize, int64_t incrementValue) {
  FlyingRewardSystem::Instance()->SpawnBurst(source, Owner().Position(), particleCount, spraySize);
  if (particleCount > 0) PlayCoinSound();
  // Matches the homing time of 0.9 to 1.1 seconds, so the count changes about when the particles
  // land.
  co_await Seconds(1);
  // The value is read after the wait, so overlapping bursts add up: 100 with bursts of 10 and 5
  // ends at 115.
  SetValue(value + incrementValue);
  if (ObjectToPulse && !IsTweening(ObjectToPulse)) PunchScale(ObjectToPulse, Vec3(0.1f), 0.5f);
}

void FlyingRewardMagnet::PlayCoinSound() {
  constexpr double LEAST_GAP = 0.25;

  // Unscaled time keeps the gap the same when the game is slowed. A refused call leaves the stamp
  // alone: of calls at 0, 0.1 and 0.25 seconds, the first and third play.
  if (lastCoinCollectTime && Time::UnscaledNow() - *lastCoinCollectTime < LEAST_GAP) return;
  lastCoinCollectTime = Time::UnscaledNow();
  services::AudioSystem::PlaySound("CoinsCollect", 1, 0, Between(0.8f, 1.2f));
}

}  // namespace tilehaven::ui
