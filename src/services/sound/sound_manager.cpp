/*
 * Keeps one manager across scenes and puts static calls in front of it. Posting raises an event
 * that carries the name, at once or from a routine after a delay, if a chance drawn first allows
 * it. The events belong to the run and not to the manager, so listeners can subscribe before one
 * exists and stay subscribed when it is replaced.
 */
#include "services/sound/sound_manager.h"

#include "base/log.h"
#include "base/run_state.h"
#include "engine/content/catalog.h"
#include "engine/scene/time.h"
#include "platform/random.h"

namespace tilehaven::services {
namespace {

using engine::SceneObject;

struct SoundEvents {
  Event<std::string> posted;
  Event<> settingChanged;
};

bool ShouldPost(float probability) { return SoundManager::Current() && Use<platform::Random>().Chance(probability); }

// Takes the name by value, because the caller's view may be gone when the delay is over.
engine::Routine PostAfter(std::string eventName, float delay) {
  co_await engine::RealSeconds(delay);
  SoundManager::SoundEventPosted().Raise(eventName);
}

}  // namespace

DEFINE_CLASS(SoundManager, "Nimbra.SoundDesigner.SoundManager", FIELD(audioMixer));

void SoundManager::OnCreate() {
  // A second manager removes itself and leaves the first in place, so a replacement has to call
  // DestroyCurrent beforehand.
  if (current) return Destroy();
  current = this;
  Owner().KeepAcrossScenes();
}

void SoundManager::DestroyCurrent() {
  if (current) current->Owner().Destroy();
  // Cleared at once, or a manager created right after this could still find the old one and
  // destroy itself.
  current = nullptr;
}

void SoundManager::CreateFromCatalog(const std::string& location, const Callback<Handle<SoundManager>>& onComplete) {
  DestroyCurrent();
  PerRun<engine::Catalog>().Instantiate(location).Then(
      NO_OWNER, [location, onComplete](const engine::AssetLoad<SceneObject>& load) {
        if (!load.Succeeded()) return log::Warning("Problem loading template {0}", location);
        onComplete(load.Result()->Get<SoundManager>());
      });
}

Handle<SoundManager> SoundManager::CreateFromResource(std::string_view templateName) {
  DestroyCurrent();
  return PerRun<engine::Catalog>().LoadNow<SceneObject>(templateName)->Copy()->Get<SoundManager>();
}

void SoundManager::PostEvent(std::string_view eventName, float probability) {
  if (ShouldPost(probability) && !eventName.empty()) SoundEventPosted().Raise(std::string(eventName));
}

void SoundManager::PostEventDelay(std::string_view eventName, float delay, float probability) {
  if (!ShouldPost(probability)) return;
  // A delay of 0 or less posts before this returns.
  if (delay > 0) {
    current->StartRoutine(PostAfter(std::string(eventName), delay));
  } else {
    SoundEventPosted().Raise(std::string(eventName));
  }
}

void SoundManager::SetParameter(std::string_view paramName, float value) {
  if (current && current->audioMixer) current->audioMixer->SetParameter(paramName, value);
  // Raised even if there was no mixer to set, so it does not prove that a value changed.
  OnSoundSettingChanged().Raise();
}

float SoundManager::GetParameter(std::string_view paramName) {
  // A missing manager or mixer gives 0 as well, which in decibels is an unchanged level and not
  // silence.
  return current && current->audioMixer ? current->audioMixer->GetParameter(paramName).value_or(0) : 0;
}

Event<std::string>& SoundManager::SoundEventPosted() { return PerRun<SoundEvents>().posted; }

Event<>& SoundManager::OnSoundSettingChanged() { return PerRun<SoundEvents>().settingChanged; }

bool EventThrottle::Admit() {
  const double now = engine::Time::UnscaledNow();
  // With a throttle of 0.5 and the last event at 10.0, one at 10.4 is refused and one at 10.5
  // passes. A refused event does not move the time, so a steady stream cannot block itself.
  if (now < lastEventPosted + throttle) return false;
  lastEventPosted = now;
  return true;
}

}  // namespace tilehaven::services
