// Loads the sound manager, the manifests and the sounds, and then posts a first event. In a scene that finds a manager
// there already, it removes itself. Nothing is retried.
#pragma once

#include <string>
#include <string_view>

#include "engine/content/load_handle.h"
#include "engine/scene/component.h"

namespace tilehaven::services {

class LoadSoundSystem final : public engine::Component {
  DECLARE_CLASS(LoadSoundSystem, engine::Component);

  bool SoundSystemInitialized = false;

 private:
  void OnCreate() override;
  void OnFrame() override;

  // Whether the catalogue knows the key.
  bool Accepts(std::string_view key) const;
  void OnSystemLoaded(const engine::AssetLoad<engine::SceneObject>& load);
  void OnManifestsLoaded(const engine::LabelLoad<engine::Asset>& load);
  void OnSoundsDownloaded(const engine::PlainLoad& load);

  std::string SoundSystemName = "sound_system/Sound System";
  std::string SoundAssetLabel = "sound_asset";
  std::string SoundManifestLabel = "sound_manifest";
  bool verbose = false;
  std::string eventToBePlayed = "InGameBG";

  bool SoundSystemLoaded = false;
  bool SoundAssetLoaded = false;
  bool SoundManifestLoaded = false;
};

}  // namespace tilehaven::services
