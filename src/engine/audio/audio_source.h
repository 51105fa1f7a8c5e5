// Plays its clip, and any number of one-shots over it, in unscaled time. It behaves the same with and without a sound
// device. Everything stops when the source stops being live, and nothing starts while it is not.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"

namespace tilehaven::engine {

class AudioSource final : public Component {
  DECLARE_CLASS(AudioSource, Component);

  AudioSource();
  ~AudioSource() override;

  // From the start, in place of what Play started before.
  void Play();
  // The volume is a factor of the source's. An empty clip plays nothing.
  void PlayOneShot(Shared<AudioClip> shot, float shotVolume = 1);
  // One-shots too.
  void Stop();
  // The clip or a one-shot.
  bool IsPlaying() const;

  const Shared<AudioClip>& Clip() const { return clip; }
  // Another clip stops the one that is playing.
  void SetClip(Shared<AudioClip> value);

  // Changes reach what is playing.
  bool Loop() const { return loop; }
  void SetLoop(bool value) { loop = value; }
  float Volume() const { return volume; }
  void SetVolume(float value) { volume = Clamp01(value); }
  float Pitch() const { return pitch; }
  void SetPitch(float value) { pitch = value; }
  // The mixer parameter that it follows, or none.
  const std::string& Bus() const { return bus; }
  void SetBus(std::string name) { bus = std::move(name); }

  // Whether the clip starts whenever the source becomes live.
  bool AutoPlay() const { return autoPlay; }
  void SetAutoPlay(bool value) { autoPlay = value; }

 private:
  struct Sound;

  void OnEnable() override;
  void OnDisable() override { Stop(); }
  void OnLateFrame() override;

  // Follows the sounds over the frame, and drops those that are over.
  void Advance();
  void Start(Shared<AudioClip> started, float soundVolume, bool isOneShot);
  void StopClip();
  // The mixer's factor for the bus, worked out again only when the bus or a level may have changed.
  float BusGain() const;

  Shared<AudioClip> clip;
  std::string bus;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool autoPlay = false;

  std::vector<Sound> sounds;
  mutable std::string gainBus;
  mutable uint64_t gainVersion = 0;
  mutable float busGain = 1;
};

}  // namespace tilehaven::engine
