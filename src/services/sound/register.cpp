/*
 * Registers the sound types by kind: the manifest as an asset, the loader, players, groups and
 * triggers as components, and the actions through RegisterSoundActions. A new component type has
 * to join one of the lists here.
 */
#include "services/sound/register.h"

#include "engine/registries.h"
#include "services/sound/audio_system.h"
#include "services/sound/load_sound_system.h"
#include "services/sound/sound_actions.h"
#include "services/sound/sound_group.h"
#include "services/sound/sound_manifest.h"
#include "services/sound/sound_triggers.h"

namespace tilehaven::services {

void RegisterSound(engine::Registries& registries) {
  registries.assets.Add<SoundManifest>();
  registries.components.Add<LoadSoundSystem, SoundClipProvider, SoundFadeIn, SoundFadeOut, SoundGroup, SoundManager,
                            SoundPlayOnEvent, StopSoundOnEvent>();
  registries.components.Add<AudioGroupList, AudioSingleList, AudioSystem, PlaySoundDuringAnimation>();
  RegisterSoundActions(registries.actions);
}

}  // namespace tilehaven::services
