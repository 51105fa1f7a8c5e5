// The bus on which sound events are posted by name, and the owner of the mixer. Every listener hears every name. There
// is one for the run; without it, nothing is posted.
#pragma once

#include <limits>
#include <string>
#include <string_view>

#include "base/event.h"
#include "engine/audio/audio_mixer.h"
#include "engine/scene/component.h"

namespace tilehaven::services {

class SoundManager final : public engine::Component {
  DECLARE_CLASS(SoundManager, engine::Component);

  // The mixer's parameters, in decibels.
  static constexpr std::string_view MUSIC_VOLUME = "bgm_volume";
  static constexpr std::string_view EFFECT_VOLUME = "sfx_volume";
  static constexpr std::string_view VOICE_VOLUME = "vo_volume";

  static Handle<SoundManager> Current() { return current; }
  // Both replace the current one. The callback is not called when the template cannot be loaded.
  static void CreateFromCatalog(const std::string& location, const Callback<Handle<SoundManager>>& onComplete);
  static Handle<SoundManager> CreateFromResource(std::string_view templateName);

  // Every listener has run when it returns.
  static void PostEvent(std::string_view eventName, float probability = 1);
  // In real seconds.
  static void PostEventDelay(std::string_view eventName, float delay, float probability = 1);

  static void SetParameter(std::string_view paramName, float value);
  // 0 when there is no such parameter.
  static float GetParameter(std::string_view paramName);
  static bool IsMuted(std::string_view paramName) { return GetParameter(paramName) <= engine::AudioMixer::SILENT; }

  static Event<std::string>& SoundEventPosted();
  static Event<>& OnSoundSettingChanged();

 private:
  void OnCreate() override;

  static void DestroyCurrent();

  static inline Handle<SoundManager> current;
  Shared<engine::AudioMixer> audioMixer;
};

// Lets a listener's events through no more often than its throttle allows.
struct EventThrottle {
  // Whether an event may pass now, which then counts as the last one.
  bool Admit();

  float throttle = 0;  // In real seconds.
  double lastEventPosted = std::numeric_limits<double>::lowest();
};

}  // namespace tilehaven::services
