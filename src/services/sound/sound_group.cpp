/*
 * Runs each play as a routine that waits out the delay, loads a clip, holds it while it sounds
 * and, when looping, asks the provider for the next. Plays can overlap, so each carries a number,
 * and one that finds a higher number sounding leaves the source alone. The frame hook advances the
 * fade's time and sets the volume from it.
 */
#include "services/sound/sound_group.h"

#include <algorithm>

#include "base/log.h"
#include "engine/scene/time.h"
#include "services/pick_another.h"

namespace tilehaven::services {
namespace {

// A play's share in a clip, given back however the play ends.
class ClipLoad {
 public:
  explicit ClipLoad(const ClipRef& clip) : handle(clip.Held()) {
    // A load that is already held and done gets one more share, which the destructor gives back.
    // Otherwise a load is started for this play.
    if (handle.IsValid() && handle.IsDone()) {
      handle.Acquire();
    } else {
      handle = clip.Load();
    }
  }
  ~ClipLoad() { handle.Release(); }
  // A copy would release the same share twice.
  ClipLoad(const ClipLoad&) = delete;

  engine::AssetLoad<engine::AudioClip> handle;
};

}  // namespace

DEFINE_CLASS(ISoundProvider, "Nimbra.SoundDesigner.Providers.ISoundProvider");
DEFINE_CLASS(SoundClipProvider, "Nimbra.SoundDesigner.Providers.SoundClipProvider", FIELD(mainClipRef), FIELD(clipsRef),
             FIELD(selection));

ClipRef SoundClipProvider::GetClipRef() {
  if (clipsRef.empty()) return mainClipRef;
  const auto count = static_cast<int>(clipsRef.size());
  // Starting from -1, three clips in sequence give 0, 1, 2 and then 0 again.
  lastSelectedId =
      selection == ESoundClipSelection::Sequential ? (lastSelectedId + 1) % count : PickAnother(count, lastSelectedId);
  return clipsRef.at(lastSelectedId);
}

DEFINE_CLASS(SoundGroup, "Nimbra.SoundDesigner.SoundGroup", FIELD(playOnStart), FIELD(DestroyAfter), FIELD(Looping),
             FIELD(Delay), FIELD(fadeIn), FIELD(fadeOut), METHOD(Play), METHOD(Stop));

void SoundGroup::OnCreate() {
  audioSource = Owner().GetOrAdd<engine::AudioSource>();
  // Auto play on the source counts as playOnStart and is then switched off, so that this sound too
  // goes through the delay and the provider.
  playOnStart |= audioSource->AutoPlay();
  audioSource->SetAutoPlay(false);
  // Read before a fade changes it, since the curves scale it: 0.5 on the curve with 0.8 here gives
  // 0.4.
  originalVolume = audioSource->Volume();
  Looping |= audioSource->Loop();
  soundProvider = Get<ISoundProvider>();
}

void SoundGroup::OnFirstRun() {
  if (playOnStart) Play();
}

void SoundGroup::OnFrame() {
  timeElapsed += engine::Time::UnscaledDelta();
  // Comes before the hook may rest, so that the curve's last value is still applied.
  UpdateVolume();
  // Past its curve's last key the volume holds, so the hook rests until a fade starts again from the beginning.
  if (timeElapsed >= (isStopping ? fadeOut : fadeIn).Length()) RestHook(FRAME);
}

void SoundGroup::RestartFade() {
  timeElapsed = 0;
  WakeHook(FRAME);
}

void SoundGroup::Play() {
  RestartFade();
  isStopping = false;
  // The number goes up at once, but soundingPlay follows only when the clip is ready. Until then
  // an earlier play keeps the source.
  StartRoutine(DoPlay(++latestPlay));
}

void SoundGroup::Stop() {
  isStopping = true;
  RestartFade();
  StopAllRoutines();
  try {
    // soundingPlay is 0 until a first clip has started. A missing source only logs a warning, so
    // that Release still runs.
    if (soundingPlay != 0) audioSource->SetClip(nullptr);
  } catch (const MissingValue& error) {
    log::Warning("audio source invalid handle: {0}", error.what());
  }
  Release();
}

ClipRef SoundGroup::GetNextClipRef() const { return soundProvider ? soundProvider->GetClipRef() : ClipRef(); }

engine::Routine SoundGroup::DoPlay(int64_t play) {
  Delay = std::max(Delay, 0.0f);
  co_await engine::RealSeconds(Delay);
  Owner().KeepAcrossScenes();
  // Time ran on during the delay: after 2 seconds the fade would begin 2 seconds in.
  RestartFade();
  UpdateVolume();

  do {
    // Lives for one pass of the loop, so its share is given back on every way out of the pass.
    const ClipLoad load(GetNextClipRef());
    co_await load.handle;
    // Play 1 ends here if play 2 took the source while this clip was loading.
    if (soundingPlay > play) co_return;
    if (!load.handle.Succeeded()) {
      log::Warning("Clip load operation failed!");
      // Ends the looping too, but the object is still destroyed below if DestroyAfter asks for it.
      break;
    }
    soundingPlay = play;
    audioSource->SetClip(load.handle.Result());
    audioSource->Play();
    co_await engine::RealSeconds(load.handle.Result()->Length());
    if (soundingPlay > play) co_return;
    audioSource->SetClip(nullptr);
  } while (Looping);

  // A later play that is still in its delay needs the object.
  if (DestroyAfter && play == latestPlay) Release();
}

void SoundGroup::UpdateVolume() {
  if (audioSource) audioSource->SetVolume((isStopping ? fadeOut : fadeIn).Evaluate(timeElapsed) * originalVolume);
}

void SoundGroup::Release() {
  released = true;
  Owner().Destroy();
}

DEFINE_CLASS(SoundFadeIn, "Nimbra.SoundDesigner.Effects.SoundFadeIn", FIELD(VolumeCurve));
DEFINE_CLASS(SoundFadeOut, "Nimbra.SoundDesigner.Effects.SoundFadeOut", FIELD(VolumeCurve));

}  // namespace tilehaven::services
