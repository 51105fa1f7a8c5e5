// The table's player of effects, voice lines and music, by name. It plays past the mixer, and only takes from it which
// of the three are muted. Without an instance, and for a name that is not registered, a call does nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/ordered_map.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/scene_singleton.h"

namespace tilehaven::services {

template <class T>
class CatalogAssetLoader;

// Variations of one sound.
struct AudioCollection {
  DECLARE_STRUCT(AudioCollection);

  // Empty when there are none.
  Shared<engine::AudioClip> PickAny() const;

  std::string AudioGroupName;
  std::vector<Shared<engine::AudioClip>> Clips;
};

class AudioSystem final : public engine::SceneSingleton<AudioSystem> {
  DECLARE_CLASS(AudioSystem, engine::SceneSingleton<AudioSystem>);

  // An unknown name still stops what was playing.
  static void PlayMusic(std::string_view clipname, float volume = 1);
  static void StopMusic();
  // Delays are in seconds of game time.
  static void PlaySound(std::string_view clipname, float volume = 1, float delay = 0, float pitch = 1);
  static void PlaySoundSimple(const Shared<engine::AudioClip>& clip, float volume = 1);
  // For `suppressNextDuration` seconds, later lines are dropped unless they override that.
  static void PlayVoice(std::string_view clipname, float volume = 1, float delay = 0, float pitch = 1,
                        bool overrideSuppression = false, double suppressNextDuration = 0);

  // A single clip comes before a group of the same name.
  Shared<engine::AudioClip> FindAudioClip(std::string_view clipname) const;
  void AddAudioGroup(std::string_view groupname, AudioCollection collection);
  void AddAudioSingle(std::string_view clipname, Shared<engine::AudioClip> clip);
  // Registers the label's clips under their own names, once they are there.
  void CatalogLoad(std::string label);
  void CatalogLoad_Unload();
  void OnSettingChanged();
  // No list is kept.
  void UpdateLastPlayedList(std::string_view /*category*/, const Shared<engine::AudioClip>& /*clip*/) {}

  bool MuteBGM = false;
  bool MuteSFX = false;
  bool MuteVoice = false;

 private:
  using ClipLoader = CatalogAssetLoader<engine::AudioClip>;

  void OnCreate() override;
  void OnFirstRun() override;
  void OnDestroy() override;

  void PlayOnce(const Handle<engine::AudioSource>& source, const Shared<engine::AudioClip>& clip, float volume,
                float delay, float pitch);

  Handle<engine::AudioSource> AudioSourceOneShot;
  Handle<engine::AudioSource> AudioSourceVoice;
  Handle<engine::AudioSource> AudioSourceBGM;
  OrderedMap<std::string, AudioCollection> AudioGroupDictionary;
  OrderedMap<std::string, Shared<engine::AudioClip>> AudioSingleDictionary;
  std::vector<Shared<ClipLoader>> CatalogLoaders;
};

// These two register their clips when they first run.

class AudioGroupList final : public engine::Component {
  DECLARE_CLASS(AudioGroupList, engine::Component);
  std::vector<AudioCollection> AudioList;

 private:
  void OnFirstRun() override;
};

class AudioSingleList final : public engine::Component {
  DECLARE_CLASS(AudioSingleList, engine::Component);
  std::vector<Shared<engine::AudioClip>> AudioList;

 private:
  void OnFirstRun() override;
};

// For the events of an animation clip, which call `PlaySound(sounds/coin)`.
class PlaySoundDuringAnimation final : public engine::Component {
  DECLARE_CLASS(PlaySoundDuringAnimation, engine::Component);

  void PlaySound(const std::string& clipAddress);
};

}  // namespace tilehaven::services
