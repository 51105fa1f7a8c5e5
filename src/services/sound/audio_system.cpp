/*
 * Plays named clips through three audio sources: one for effects, one for voice and one for music.
 * Clips come into two dictionaries, singles and groups, from a catalogue label and from list
 * components in the scene. A static play call finds the instance, checks the mute flag of its
 * kind, looks the name up and starts the clip, at once or after a delay. The flags are copies of
 * the SoundManager's settings, refreshed whenever those change. Voice lines also share a per-run
 * time before which further lines are dropped.
 */
#include "services/sound/audio_system.h"

#include "base/log.h"
#include "base/run_state.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "services/sound/catalog_asset_loader.h"
#include "services/sound/sound_manager.h"

namespace tilehaven::services {
namespace {

using engine::AudioClip;
using engine::AudioSource;

constexpr std::string_view VOICE_LABEL = "MaleVoice1";
// Bonus tiles come in runs, so this line keeps a longer distance than others and cannot override it.
constexpr std::string_view BONUS_TILE_LINE = "BuHua";

struct VoiceSuppression {
  // Holds the moment until which lines are held back, not when the last one was played.
  TimeSpan Voice_LastPlayedTime;  // On the clock's `SinceStart`.
};

// The parameters are taken by value because the routine goes on after its caller has returned. The
// source may be destroyed during the wait, so the handle is tested again before use.
engine::Routine PlayAfter(Handle<AudioSource> source, Shared<AudioClip> clip, float volume, float delay) {
  co_await engine::Seconds(delay);
  if (source) source->PlayOneShot(clip, volume);
}

// The source on a descendant of that name, as content gives it.
Handle<AudioSource> SourceOn(const engine::SceneObject& owner, std::string_view name) {
  const Handle<engine::SceneObject> holder = owner.FindDescendant(name);
  const Handle<AudioSource> source = holder ? holder->Get<AudioSource>() : nullptr;
  if (!source) log::Error(holder ? "BIND CANNOT FIND COMPONENT IN {0}" : "BIND CANNOT FIND {0}", name);
  return source;
}

}  // namespace

DEFINE_CLASS(AudioCollection, "AudioCollection", FIELD(AudioGroupName), FIELD(Clips));

Shared<AudioClip> AudioCollection::PickAny() const {
  // A single clip needs no draw. With three clips, Int(0, 3) below gives an index from 0 to 2.
  if (Clips.size() < 2) return Clips.empty() ? nullptr : Clips.front();
  return Clips.at(Use<platform::Random>().Int(0, static_cast<int>(Clips.size())));
}

DEFINE_CLASS(AudioSystem, "AudioSystem", FIELD(MuteBGM), FIELD(MuteSFX), FIELD(MuteVoice));

void AudioSystem::OnCreate() {
  Base::OnCreate();
  AudioSourceOneShot = Get<AudioSource>();
  AudioSourceBGM = SourceOn(Owner(), "BGM");
  AudioSourceVoice = SourceOn(Owner(), "Voice");
  // The clips are registered only when the load completes. A line asked for before that is not
  // found and stays silent.
  CatalogLoad(std::string(VOICE_LABEL));
}

void AudioSystem::OnFirstRun() {
  // Reads the settings once now, so the flags are right without waiting for a first change.
  OnSettingChanged();
  SoundManager::OnSoundSettingChanged().Subscribe(this, &AudioSystem::OnSettingChanged);
}

void AudioSystem::OnDestroy() {
  CatalogLoad_Unload();
  Base::OnDestroy();
}

void AudioSystem::OnSettingChanged() {
  MuteBGM = SoundManager::IsMuted(SoundManager::MUSIC_VOLUME);
  MuteSFX = SoundManager::IsMuted(SoundManager::EFFECT_VOLUME);
  MuteVoice = SoundManager::IsMuted(SoundManager::VOICE_VOLUME);
}

// A group added under a name already in use replaces the earlier one. AddAudioSingle does the same
// for clips.
void AudioSystem::AddAudioGroup(std::string_view groupname, AudioCollection collection) {
  AudioGroupDictionary[groupname] = std::move(collection);
}

void AudioSystem::AddAudioSingle(std::string_view clipname, Shared<AudioClip> clip) {
  AudioSingleDictionary[clipname] = std::move(clip);
}

void AudioSystem::CatalogLoad(std::string label) {
  const auto registerClips = [this](const Handle<ClipLoader>& loader) {
    for (const Shared<AudioClip>& clip : loader->AssetList) AddAudioSingle(clip->Name(), clip);
  };
  // The loader is stored before it starts, so that it stays alive until its answer arrives. Each
  // call adds another loader, and labels loaded earlier are kept.
  CatalogLoaders.emplace_back(MakeShared<ClipLoader>())->Load(std::move(label), {this, registerClips});
}

void AudioSystem::CatalogLoad_Unload() {
  // The list is emptied before the loop, so a second call finds nothing to unload. Names already
  // registered stay in AudioSingleDictionary.
  for (const Shared<ClipLoader>& loader : std::exchange(CatalogLoaders, {})) loader->Unload();
}

Shared<AudioClip> AudioSystem::FindAudioClip(std::string_view clipname) const {
  if (Shared<AudioClip> single = AudioSingleDictionary.ValueOr(clipname)) return single;
  const AudioCollection* group = AudioGroupDictionary.Find(clipname);
  // A name found in neither dictionary gives null without a log entry; only a group that yields no
  // clip is reported.
  if (!group) return nullptr;
  Shared<AudioClip> picked = group->PickAny();
  if (!picked) log::Error("AUDIO CANNOT FIND: {0}", clipname);
  return picked;
}

void AudioSystem::PlayMusic(std::string_view clipname, float volume) {
  const Handle<AudioSystem> player = Instance();
  // While music is muted the call ends before Stop, so the source is left as it is.
  if (!player || player->MuteBGM || !player->AudioSourceBGM) return;
  AudioSource& source = *player->AudioSourceBGM;
  source.Stop();
  if (const Shared<AudioClip> clip = player->FindAudioClip(clipname)) {
    source.SetVolume(volume);
    source.SetClip(clip);
    source.Play();
  }
}

void AudioSystem::StopMusic() {
  if (const Handle<AudioSystem> player = Instance(); player && player->AudioSourceBGM) player->AudioSourceBGM->Stop();
}

void AudioSystem::PlaySound(std::string_view clipname, float volume, float delay, float pitch) {
  const Handle<AudioSystem> player = Instance();
  if (!player || player->MuteSFX) return;
  if (const Shared<AudioClip> clip = player->FindAudioClip(clipname)) {
    player->PlayOnce(player->AudioSourceOneShot, clip, volume, delay, pitch);
  }
}

void AudioSystem::PlaySoundSimple(const Shared<AudioClip>& clip, float volume) {
  const Handle<AudioSystem> player = Instance();
  if (player && !player->MuteSFX && player->AudioSourceOneShot) player->AudioSourceOneShot->PlayOneShot(clip, volume);
}

void AudioSystem::PlayVoice(std::string_view clipname, float volume, float delay, float pitch, bool overrideSuppression,
                            double suppressNextDuration) {
  const Handle<AudioSystem> player = Instance();
  if (!player || player->MuteVoice) return;

  // Not by the wall clock, which set back an hour would silence the table for that hour.
  const TimeSpan now = Use<platform::Clock>().SinceStart();
  // Taken by reference, so that the assignment at the end of the method reaches the per-run value.
  TimeSpan& suppressedUntil = PerRun<VoiceSuppression>().Voice_LastPlayedTime;
  if (!overrideSuppression && now < suppressedUntil) return;
  // The line's own duration is added to the wait. If suppression ends at 10 s and the duration is
  // 3, the line is dropped until 13 s, even with overrideSuppression set.
  if (clipname == BONUS_TILE_LINE && now - TimeSpan::FromSeconds(suppressNextDuration) < suppressedUntil) return;

  const Shared<AudioClip> clip = player->FindAudioClip(clipname);
  if (!clip) return;
  player->PlayOnce(player->AudioSourceVoice, clip, volume, delay, pitch);
  // Reached only when a clip was found, so an unknown name holds nothing back. The time runs from
  // this call, not from the end of the delay: at 20 s with a duration of 3, lines are dropped
  // until 23 s. A duration of zero leaves an earlier limit in force.
  if (suppressNextDuration > 0) suppressedUntil = now + TimeSpan::FromSeconds(suppressNextDuration);
}

void AudioSystem::PlayOnce(const Handle<AudioSource>& source, const Shared<AudioClip>& clip, float volume, float delay,
                           float pitch) {
  if (!source) return;
  source->SetPitch(pitch);
  // Zero and negative delays play at once, without starting a routine.
  if (delay > 0) {
    StartRoutine(PlayAfter(source, clip, volume, delay));
  } else {
    source->PlayOneShot(clip, volume);
  }
}

DEFINE_CLASS(AudioGroupList, "AudioGroupList", FIELD(AudioList));

// Needs an AudioSystem instance by the time it first runs. Groups without a name are skipped, as
// no call could ask for them sensibly.
void AudioGroupList::OnFirstRun() {
  for (const AudioCollection& group : AudioList) {
    if (!group.AudioGroupName.empty()) AudioSystem::Instance()->AddAudioGroup(group.AudioGroupName, group);
  }
}

DEFINE_CLASS(AudioSingleList, "AudioSingleList", FIELD(AudioList));

void AudioSingleList::OnFirstRun() {
  for (const Shared<AudioClip>& clip : AudioList) AudioSystem::Instance()->AddAudioSingle(clip->Name(), clip);
}

DEFINE_CLASS(PlaySoundDuringAnimation, "PlaySoundDuringAnimation", METHOD(PlaySound));

// Takes a catalogue address, not a name registered with AudioSystem, so the clip needs no earlier
// registration. The clip is loaded before PlaySoundSimple checks whether effects are muted.
void PlaySoundDuringAnimation::PlaySound(const std::string& clipAddress) {
  AudioSystem::PlaySoundSimple(PerRun<engine::Catalog>().LoadNow<AudioClip>(clipAddress));
}

}  // namespace tilehaven::services
