// A data asset that answers one sound event with a sound group, for as long as it is loaded. While that group lives,
// a further event plays it again instead of making a second.
#pragma once

#include <string>
#include <vector>

#include "engine/content/asset_ref.h"
#include "services/sound/sound_manager.h"

namespace tilehaven::services {

class SoundGroup;

class SoundManifest final : public engine::Asset {
  DECLARE_CLASS(SoundManifest, engine::Asset);

  const std::string& EventName() const { return eventName; }
  void OnEventPosted(const std::string& postedName);
  void SpawnNewSoundGroup();

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnLoadCompleted(const engine::AssetLoad<engine::SceneObject>& load);

  std::string eventName;
  engine::TemplateRef soundTemplateRef;
  EventThrottle gate;
  bool verbose = false;
  int maxInstance = 1;

  std::vector<Handle<SoundGroup>> activeGroups;
  bool loading = false;
};

}  // namespace tilehaven::services
