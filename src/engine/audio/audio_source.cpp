#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "base/run_state_fwd.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_mixer.h"
#include "engine/scene/time.h"

namespace tilehaven::engine {
namespace {

constexpr float LOWEST_PITCH = 0.01f;

}  // namespace

// The game's clock decides how long it plays; a voice only makes it heard.
struct AudioSource::Sound {
  Voice::Tuning TuningOn(const AudioSource& source) const {
    return {.gain = Clamp01(source.volume) * volume * source.BusGain(),
            .pitch = std::fmax(source.pitch, LOWEST_PITCH),
            .loop = source.loop && !isOneShot};
  }
  bool IsOver() const { return played >= length; }

  double length;
  float volume;
  bool isOneShot;
  double updatedAt = Time::UnscaledNow();
  double played = 0;
  std::unique_ptr<Voice> voice = nullptr;
};

DEFINE_CLASS(AudioSource, "AudioSource", FIELD(clip), FIELD(bus), FIELD(volume), FIELD(pitch), FIELD(loop),
             FIELD(autoPlay), METHOD(Play), METHOD(Stop));

AudioSource::AudioSource() = default;
AudioSource::~AudioSource() = default;

void AudioSource::Play() {
  StopClip();
  Start(clip, 1, false);
}

void AudioSource::PlayOneShot(Shared<AudioClip> shot, float shotVolume) {
  Start(std::move(shot), std::fmax(shotVolume, 0.0f), true);
}

void AudioSource::Stop() { sounds.clear(); }

bool AudioSource::IsPlaying() const { return !std::ranges::all_of(sounds, &Sound::IsOver); }

void AudioSource::SetClip(Shared<AudioClip> value) {
  if (value == clip) return;
  StopClip();
  clip = std::move(value);
}

void AudioSource::OnEnable() {
  if (autoPlay) Play();
}

void AudioSource::OnLateFrame() {
  if (!sounds.empty()) Advance();
  // Most sources are silent most of the time: a silent one rests until Start.
  if (sounds.empty()) RestHook(LATE_FRAME);
}

void AudioSource::Advance() {
  for (Sound& sound : sounds) {
    if (sound.IsOver()) continue;
    const double now = Time::UnscaledNow();
    sound.played += (now - std::exchange(sound.updatedAt, now)) * std::fmax(pitch, LOWEST_PITCH);
    if (loop && !sound.isOneShot) sound.played = std::fmod(sound.played, sound.length);
    // Only a voice hears the gain, so a sound without one does not work it out.
    if (sound.voice) sound.voice->Tune(sound.TuningOn(*this));
  }
  // A device runs a little behind the game, and the tail of a sound is not cut off for that.
  std::erase_if(sounds,
                [](const Sound& sound) { return sound.IsOver() && !(sound.voice && sound.voice->IsSounding()); });
}

void AudioSource::Start(Shared<AudioClip> started, float soundVolume, bool isOneShot) {
  if (!started || !IsLive()) return;
  Sound sound{.length = started->Length(), .volume = soundVolume, .isOneShot = isOneShot};
  if (sound.IsOver()) return;
  if (AudioDevice* device = TryUse<AudioDevice>()) sound.voice = device->Play(started, sound.TuningOn(*this));
  sounds.push_back(std::move(sound));
  WakeHook(LATE_FRAME);
}

float AudioSource::BusGain() const {
  if (gainVersion != AudioMixer::LevelsVersion() || gainBus != bus) {
    busGain = AudioMixer::GainOf(bus);
    gainBus = bus;
    gainVersion = AudioMixer::LevelsVersion();
  }
  return busGain;
}

void AudioSource::StopClip() {
  std::erase_if(sounds, [](const Sound& sound) { return !sound.isOneShot; });
}

}  // namespace tilehaven::engine
