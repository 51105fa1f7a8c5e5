// Plays the clips of its object's provider through one audio source: after a delay, shaped by fade curves, once or
// looping, all in real time. Once it sounds, it outlives scene changes.
#pragma once

#include <cstdint>
#include <vector>

#include "base/enum_names.h"
#include "engine/animation/curve.h"
#include "engine/audio/audio_source.h"
#include "engine/content/asset_ref.h"

namespace tilehaven::services {

using ClipRef = engine::AssetRef<engine::AudioClip>;

class ISoundProvider : public engine::Component {
  DECLARE_CLASS(ISoundProvider, engine::Component);

  // Empty when it has nothing to play.
  virtual ClipRef GetClipRef() = 0;
};

enum class ESoundClipSelection { Sequential, Randomize };
ENUM_NAMES(ESoundClipSelection, Sequential, Randomize);

// One of a list of clips, or the main one when the list is empty.
class SoundClipProvider final : public ISoundProvider {
  DECLARE_CLASS(SoundClipProvider, ISoundProvider);

  ClipRef GetClipRef() override;

 private:
  ClipRef mainClipRef;
  std::vector<ClipRef> clipsRef;
  ESoundClipSelection selection = ESoundClipSelection::Sequential;
  int lastSelectedId = -1;
};

class SoundGroup final : public engine::Component {
  DECLARE_CLASS(SoundGroup, engine::Component);

  // What is playing goes on until the new play's delay is over, and then gives way.
  void Play();
  // Cuts the sound at once and destroys the object.
  void Stop();
  // Its object goes at the end of this frame, so it cannot be played again.
  bool IsReleased() const { return released; }

  Handle<engine::AudioSource> AudioSource() const { return audioSource; }
  ClipRef GetNextClipRef() const;

 private:
  void OnCreate() override;
  void OnFirstRun() override;
  void OnFrame() override;

  engine::Routine DoPlay(int64_t play);
  void RestartFade();
  void UpdateVolume();
  void Release();

  bool playOnStart = false;
  bool DestroyAfter = false;
  bool Looping = false;
  float Delay = 0;
  engine::Curve fadeIn{1};
  engine::Curve fadeOut{1};

  Handle<engine::AudioSource> audioSource;
  Handle<ISoundProvider> soundProvider;
  float originalVolume = 1;
  float timeElapsed = 0;
  bool isStopping = false;
  bool released = false;
  // Plays are numbered as they start, so that an earlier one can tell that the source is no longer its own.
  int64_t latestPlay = 0;
  int64_t soundingPlay = 0;
};

// These two only carry a curve.

class SoundFadeIn final : public engine::Component {
  DECLARE_CLASS(SoundFadeIn, engine::Component);
  engine::Curve VolumeCurve;
};

class SoundFadeOut final : public engine::Component {
  DECLARE_CLASS(SoundFadeOut, engine::Component);
  engine::Curve VolumeCurve;
};

}  // namespace tilehaven::services
