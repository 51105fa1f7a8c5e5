/*
 * Listens on the sound bus while enabled and turns a matching event into a play of its group. The
 * first event loads the template, and the finished load makes a copy, plays it and remembers it.
 * Later events play that copy again, or make a new one from the held template once it is gone.
 * Disabling destroys the groups and gives the template back.
 */
#include "services/sound/sound_manifest.h"

#include <algorithm>

#include "base/log.h"
#include "services/catalog/object_async_op_releaser.h"
#include "services/sound/sound_group.h"

namespace tilehaven::services {

DEFINE_CLASS(SoundManifest, "Nimbra.SoundDesigner.SoundManifest", FIELD(eventName), FIELD(soundTemplateRef),
             FIELD_AS(gate.throttle, "throttle"), FIELD(verbose), FIELD(maxInstance));

void SoundManifest::OnEnable() {
  // Keeps the subscription single if this runs twice without an OnDisable between.
  SoundManager::SoundEventPosted().Unsubscribe(this);
  SoundManager::SoundEventPosted().Subscribe(this, &SoundManifest::OnEventPosted);
  if (verbose) log::Info("SoundManifest {0} registered", Name());
  gate.lastEventPosted = -1;
}

void SoundManifest::OnDisable() {
  SoundManager::SoundEventPosted().Unsubscribe(this);
  for (const Handle<SoundGroup>& group : std::exchange(activeGroups, {})) {
    if (group) group->Owner().Destroy();
  }
  soundTemplateRef.Release();
  loading = false;
  if (verbose) log::Info("SoundManifest {0} unregistered and destroyed", Name());
}

void SoundManifest::OnEventPosted(const std::string& postedName) {
  // The name is tested first, because Admit counts what it lets through and other events must not
  // use up the throttle.
  if (postedName != eventName || !gate.Admit()) return;
  if (verbose) log::Info("SoundManifest {0} triggered on event {1}", Name(), eventName);
  SpawnNewSoundGroup();
}

void SoundManifest::SpawnNewSoundGroup() {
  // A released group can still have a valid handle until the frame ends, but it is of no more use.
  std::erase_if(activeGroups, [](const Handle<SoundGroup>& group) { return !group || group->IsReleased(); });
  // Groups are added at the back, so the oldest are stopped. With a maxInstance of 3 and four
  // groups, the first two go and two stay. A maxInstance below 1 counts as 1.
  if (const int most = std::max(maxInstance, 1); std::ssize(activeGroups) > most) {
    const auto firstKept = activeGroups.end() - (most - 1);
    std::for_each(activeGroups.begin(), firstKept, [](const Handle<SoundGroup>& group) { group->Stop(); });
    activeGroups.erase(activeGroups.begin(), firstKept);
  }

  // The event that started the load will play the group.
  if (loading || !soundTemplateRef) return;
  if (!soundTemplateRef.Held().IsValid()) {
    // Set before the load is asked for: if it completed within Then, setting it afterwards would
    // turn away every later event.
    loading = true;
    soundTemplateRef.Hold().Then(this, &SoundManifest::OnLoadCompleted);
  } else if (activeGroups.empty()) {
    OnLoadCompleted(soundTemplateRef.Held());
  } else {
    activeGroups.front()->Play();
  }
}

void SoundManifest::OnLoadCompleted(const engine::AssetLoad<engine::SceneObject>& load) {
  // Cleared on failure too, so that the flag does not hold back the next event.
  loading = false;
  if (!load.Succeeded()) {
    if (verbose)
      log::Error("Cannot instantiate sound group {0} due to {1}", soundTemplateRef.Address(), load.ErrorText());
    return;
  }
  if (verbose) log::Info("SoundManifest {0} succesfully loaded sound template {1}", Name(), load.Result()->Name());

  load.Acquire();  // The copy's share; the reference keeps its own for the next group.
  const Handle<SoundGroup> group = ObjectAsyncOpReleaser::CopyHolding(load)->Get<SoundGroup>();
  group->Play();
  activeGroups.push_back(group);
}

}  // namespace tilehaven::services
