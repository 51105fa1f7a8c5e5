/*
 * Adds the audio component, the audio asset types and one loader shared by three sound file
 * extensions to the registries it is given, and keeps no state itself.
 */
#include "engine/audio/register.h"

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/registries.h"

namespace tilehaven::engine {
namespace {

std::vector<Shared<Asset>> LoadSound(const ContentFile& file) { return {AudioClip::FromBytes(file.Read())}; }

}  // namespace

void RegisterAudio(Registries& registries) {
  registries.components.Add<AudioSource>();
  registries.assets.Add<AudioClip, AudioMixer>();
  for (const char* extension : {".wav", ".ogg", ".flac"}) registries.loaders.AddFile(extension, LoadSound);
}

}  // namespace tilehaven::engine
