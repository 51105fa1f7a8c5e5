/*
 * Flies pooled copies of a template to a target and reports the first landing there. Spawn finds a
 * magnet by name in a table kept per run, SpawnEffect starts one Fly routine per particle, and
 * BurstAndHome moves the copy. OnLanded then frees the copy, and Arrive changes the label and
 * bounces the destination. The arrived flag links these steps: SpawnEffect clears it and the first
 * landing sets it.
 */
#include "ui/effects/ui_particles.h"

#include "base/log.h"
#include "base/run_state.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/text/label.h"
#include "engine/tween/pose_tweens.h"
#include "platform/random.h"
#include "services/sound/sound_manager.h"
#include "ui/sprites/sprite_library.h"

namespace tilehaven::ui {

using namespace engine;

namespace {

struct RegisteredListOfMagnets : OrderedMap<std::string, Handle<UIParticles>> {};

// Returns the homing move. The three moves add up to the way from the particle to the end.
Tween BurstAndHome(Handle<SceneObject> particle, Vec3 end) {
  platform::Random& random = Use<platform::Random>();
  const Vec3 direction = Normalized(Vec3{random.Float(-1, 1), random.Float(-1, 1), 0});
  const float reach = random.Float(200, 300);
  const Vec3 burst = direction * reach;
  // Measured from where the particle is now, so it must already stand at its start.
  const Vec3 homing = end - particle->Position() - burst;
  // A homing way of 1000 units takes 0.5 + 0.5 = 1 second. The second half of the burst lasts as
  // long, so the path bends instead of turning sharply.
  const float seconds = 0.5f + 0.0005f * glm::length(homing);

  MoveBy(particle, burst / 2.0f, reach * 0.0025f).Ease(Ease::OutExpo);
  MoveBy(particle, burst / 2.0f, seconds).Ease(Ease::Linear);
  return MoveBy(particle, homing, seconds).Ease(Ease::InExpo);
}

}  // namespace

DEFINE_CLASS(UIParticles, "UIParticles", FIELD(ParticleTemplate), FIELD(IsMultiSpriteSupport), FIELD(DestinationObject),
             FIELD(ParentTransform), FIELD(libraryName), FIELD(spriteName), FIELD(Label), FIELD(Label_DesiredText),
             FIELD(Label_DelayAfterParticleArrival));
DEFINE_CLASS(ParticleBounceFactor, "ParticleBounceFactor", FIELD(bounceFactor));

void UIParticles::RegisterMagnet(std::string_view name, Handle<UIParticles> magnet) {
  // A later magnet of the same name replaces the earlier one.
  PerRun<RegisteredListOfMagnets>()[name] = magnet;
}

Handle<UIParticles> UIParticles::RegisterMagnet(std::string_view name, Object particleTemplate, Object destination,
                                                Handle<engine::Label> label) {
  // Inactive at first, so that it is created with its fields in place.
  const Object object = SceneObject::Create(std::string(name), destination ? destination->Parent() : nullptr);
  object->SetActive(false);
  const Handle<UIParticles> magnet = object->Add<UIParticles>();
  magnet->ParticleTemplate = particleTemplate;
  magnet->DestinationObject = destination;
  magnet->Label = label;
  // Gives the template its image before copies are made, so that they come with one.
  particleTemplate->GetOrAdd<Image>();
  object->SetActive(true);
  RegisterMagnet(name, magnet);
  return magnet;
}

Handle<UIParticles> UIParticles::GetMagnet(std::string_view name) {
  return PerRun<RegisteredListOfMagnets>().ValueOr(name);
}

void UIParticles::ResetAllMagnets() {
  // The table is emptied before the first object is destroyed, so nothing that runs during
  // destruction can disturb the loop.
  for (const auto& [name, magnet] : std::exchange(PerRun<RegisteredListOfMagnets>(), {})) {
    if (magnet) magnet->Owner().Destroy();
  }
}

Handle<UIParticles> UIParticles::Spawn(std::string_view name, int particleCount, std::string newText, Vec3 start,
                                       Vec3 end, float durationOfSpawning, float delayBeforeStart,
                                       float delayBeforeText) {
  const Handle<UIParticles> magnet = GetMagnet(name);
  if (!magnet) {
    log::Info("Cannot find magnet {0}", name);
    return nullptr;
  }
  magnet->SpawnEffect(start, end, particleCount, durationOfSpawning, delayBeforeStart);
  // Set after the start but still in time, since every flight waits at least a frame before it
  // moves.
  magnet->Label_SetTextChange(std::move(newText), delayBeforeText);
  return magnet;
}

Handle<UIParticles> UIParticles::SpawnFull(std::string_view name, Object particleTemplate, Object destination,
                                           Handle<engine::Label> label, int particleCount, std::string newText,
                                           Vec3 start, Vec3 end, float durationOfSpawning, float delayBeforeStart,
                                           float delayBeforeText) {
  // A magnet that exists keeps its own template, destination and label, and those given here are
  // ignored. One whose object was destroyed leaves an empty handle in the table and is built
  // again.
  if (!GetMagnet(name)) RegisterMagnet(name, particleTemplate, destination, label);
  return Spawn(name, particleCount, std::move(newText), start, end, durationOfSpawning, delayBeforeStart,
               delayBeforeText);
}

void UIParticles::OnCreate() {
  RegisterMagnet(Owner().Name(), this);
  // The pool keeps the template it gets here; a later change of ParticleTemplate does not reach
  // it.
  particlePool.Template = ParticleTemplate;
  if (ParentTransform) return;
  if (DestinationObject) {
    ParentTransform = DestinationObject->Parent();
  } else {
    if (!Owner().FindInParents<Canvas>()) Owner().Add<Canvas>();
    ParentTransform = Owner();
  }
}

// The copies may hang under an object that outlives this one. Those in flight go when they land.
void UIParticles::OnDestroy() {
  for (const Object& copy : particlePool) {
    if (copy && !IsTweening(copy)) copy->Destroy();
  }
}

// The template is included so that copies made later look like the present ones. Destroyed copies
// are dropped because the callers use each object unchecked.
std::vector<Handle<SceneObject>> UIParticles::TemplateAndCopies() {
  std::vector<Object> objects = particlePool.Pool;
  std::erase(objects, nullptr);
  objects.push_back(ParticleTemplate);
  return objects;
}

void UIParticles::SetParticleImage(const Shared<Sprite>& sprite) {
  for (const Object& particle : TemplateAndCopies()) particle->GetOrAdd<Image>()->SetSprite(sprite);
}

void UIParticles::SetParticleImage(std::string library, std::string name) {
  // Kept for Fly, which applies them again to each particle when IsMultiSpriteSupport is set.
  libraryName = std::move(library);
  spriteName = std::move(name);
  for (const Object& particle : TemplateAndCopies()) {
    particle->GetOrAdd<Image>();
    SpriteLibrary::SetSpriteForSceneObject(particle, libraryName, spriteName);
  }
}

void UIParticles::SpawnEffect(Vec3 start, Vec3 end, int particleCount, float durationOfSpawning,
                              float delayBeforeStart) {
  // Bursts that overlap share this flag: after a new start, the next landing of either burst sets
  // off the arrival. With no particles the sound plays, but nothing arrives and the label stays as
  // it is.
  arrived = false;
  for (int i = 0; i < particleCount; ++i) {
    // With a duration of 0.5 and a delay of 1, particles leave between 1 and 1.5 seconds from now.
    StartRoutine(Fly(start, end, Use<platform::Random>().Float(0, durationOfSpawning) + delayBeforeStart));
  }
  services::SoundManager::PostEvent("BurstBonus", 1);
}

void UIParticles::SpawnEffectFlyToSelf(Vec3 start, int particleCount, float duration, float delayBeforeStart) {
  log::Info("Particles fly to {0} from ({1}, {2}, {3})", DestinationObject->Name(), start.x, start.y, start.z);
  SpawnEffect(start, DestinationObject->Position(), particleCount, duration, delayBeforeStart);
}

Routine UIParticles::Fly(Vec3 start, Vec3 end, float delay) {
  co_await Seconds(delay);
  // Taken only after the delay, so a copy that has landed by then can be used again.
  const Object particle = particlePool.Spawn();
  const Handle<Image> image = particle->GetOrAdd<Image>();
  image->SetHitTarget(false);
  // A used copy still lies where it landed.
  image->SetColor(Color::Clear());
  co_await NextFrame();
  // The copy may have been destroyed during the frame's wait.
  if (!particle) co_return;

  image->SetColor(Color::White());
  if (IsMultiSpriteSupport) SpriteLibrary::SetSpriteForSceneObject(particle, libraryName, spriteName);
  // With its local scale, so that it grows with the canvas.
  particle->SetParent(ParentTransform, Keep::Local);
  KillTweens(particle);
  // Placed after the change of parent, which keeps the local pose and so can shift the world
  // position, and before BurstAndHome, which measures from here.
  particle->SetPosition(start);
  // The magnet may be gone at landing. Its pool is gone too then, so the copy is destroyed instead
  // of being freed.
  BurstAndHome(particle, end).OnComplete(particle.Get(), [self = Handle(this), particle] {
    self ? self->OnLanded(particle) : particle->Destroy();
  });
}

void UIParticles::OnLanded(Object particle) {
  // The first half of the burst can outlast the homing: a reach of 300 takes 0.75 seconds, a
  // homing way of 200 units only 0.6.
  KillTweens(particle);
  // Being inactive is what makes the copy free for the pool.
  particle->SetActive(false);
  if (!std::exchange(arrived, true)) StartRoutine(Arrive());
}

Routine UIParticles::Arrive() {
  if (Label && !Label_DesiredText.empty()) {
    co_await Seconds(Label_DelayAfterParticleArrival);
    // Tested again, as the label may have gone during the wait.
    if (Label) Label->SetText(Label_DesiredText);
  }
  // A destination that is still moving or bouncing gets neither a second punch nor the sound.
  if (!DestinationObject || IsTweening(DestinationObject)) co_return;
  const auto bounce = DestinationObject->Get<ParticleBounceFactor>();
  PunchScale(DestinationObject, Vec3(bounce ? bounce->bounceFactor : ParticleBounceFactor::DEFAULT), 0.5f);
  services::SoundManager::PostEvent("PopIncrease", 1);
}

std::string UIParticles::Label_GetText() const { return Label->Text(); }

void UIParticles::Label_SetTextImmediately(std::string_view text) { Label->SetText(text); }

void UIParticles::Label_SetTextChange(std::string text, float delayAfterParticleArrival) {
  // The text stays after it is shown, so a later SpawnEffect without a new one sets it again on
  // arrival.
  Label_DesiredText = std::move(text);
  Label_DelayAfterParticleArrival = delayAfterParticleArrival;
}

}  // namespace tilehaven::ui
