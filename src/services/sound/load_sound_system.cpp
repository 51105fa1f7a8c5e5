/*
 * Starts up to three catalogue loads when created and waits for all of them before posting the
 * first sound event. Each load has a callback that sets its own flag on success, and OnFrame
 * checks the flags together, so the loads may finish in any order. If one fails or is never
 * started, its flag stays false and the event is not posted.
 */
#include "services/sound/load_sound_system.h"

#include "base/log.h"
#include "base/run_state_fwd.h"
#include "engine/content/catalog.h"
#include "services/catalog/object_async_op_releaser.h"
#include "services/sound/sound_manager.h"

namespace tilehaven::services {

using engine::LoadStatus;

DEFINE_CLASS(LoadSoundSystem, "ZuzezorEveza.LoadSoundSystem", FIELD(SoundSystemName), FIELD(SoundAssetLabel),
             FIELD(SoundManifestLabel), FIELD(verbose), FIELD(eventToBePlayed));

// The keys are checked one after another, and an unknown one ends the method. With an unknown
// manifest label, for example, the system is still loaded, but neither the manifests nor the
// sounds are requested.
void LoadSoundSystem::OnCreate() {
  if (SoundManager::Current()) return Destroy();

  auto& catalog = PerRun<engine::Catalog>();
  if (!Accepts(SoundSystemName)) return;
  catalog.Load<engine::SceneObject>(SoundSystemName).Then(this, &LoadSoundSystem::OnSystemLoaded);
  if (!Accepts(SoundManifestLabel)) return;
  catalog.LoadAll<engine::Asset>(SoundManifestLabel).Then(this, &LoadSoundSystem::OnManifestsLoaded);
  if (!Accepts(SoundAssetLabel)) return;
  catalog.DownloadDependencies(SoundAssetLabel).Then(this, &LoadSoundSystem::OnSoundsDownloaded);
}

void LoadSoundSystem::OnFrame() {
  // Once set, this flag stops further checks, so the event is posted a single time.
  if (SoundSystemInitialized) return;
  SoundSystemInitialized = SoundAssetLoaded && SoundSystemLoaded && SoundManifestLoaded;
  if (SoundSystemInitialized) SoundManager::PostEvent(eventToBePlayed);
}

// A key with no location in the catalogue is refused before a load is started for it. The reason
// is logged only when verbose is set.
bool LoadSoundSystem::Accepts(std::string_view key) const {
  if (!PerRun<engine::Catalog>().Locate(key).empty()) return true;
  if (verbose) log::Error("Failed to instantiate {1} due to {0}", Format("unknown key \"{0}\"", key), SoundSystemName);
  return false;
}

void LoadSoundSystem::OnSystemLoaded(const engine::AssetLoad<engine::SceneObject>& load) {
  if (load.Succeeded()) {
    SoundSystemLoaded = true;
    // This load is handed to CopyHolding and not released here, unlike the manifest and download
    // loads.
    const Handle<engine::SceneObject> copy = ObjectAsyncOpReleaser::CopyHolding(load);
    if (verbose) log::Info("SceneObject {0} instantiated", copy->Name());
  } else if (verbose && load.Status() == LoadStatus::Failed) {
    log::Error("Failed to instantiate {1} due to {0}", load.ErrorText(), SoundSystemName);
  } else if (verbose) {
    log::Error("Failed to instantiate {1}. Operation status {0}", StatusName(load.Status()), SoundSystemName);
  }
}

void LoadSoundSystem::OnManifestsLoaded(const engine::LabelLoad<engine::Asset>& load) {
  if (load.Succeeded()) {
    // The count is read before Release, because the log line below needs it after the result has
    // been let go.
    const size_t count = load.Result().size();
    SoundManifestLoaded = true;
    load.Release();  // Manifests stay because their content is resident.
    if (verbose) log::Info("AssetRecords with label {0} instantiated. Total {1} objects", SoundManifestLabel, count);
  } else if (verbose && load.Status() == LoadStatus::Failed) {
    log::Error("Failed to instantiate all Asset Records with label {0} due to {1}", SoundManifestLabel,
               load.ErrorText());
  } else if (verbose) {
    log::Error("Failed to instantiate all Asset Records with label {0}. Operation status {1}", SoundManifestLabel,
               StatusName(load.Status()));
  }
}

void LoadSoundSystem::OnSoundsDownloaded(const engine::PlainLoad& load) {
  constexpr std::string_view FAILURE = "Failed to load dependencies for {0}, due to {1}";
  if (load.Succeeded()) {
    if (verbose) log::Info("All dependencies for {0} loaded.", SoundAssetLabel);
    SoundAssetLoaded = true;
  } else if (load.Status() == LoadStatus::Failed) {
    // A failed download is logged even without verbose, but then the reason is left empty. Other
    // unsuccessful states are logged only with verbose.
    log::Error(FAILURE, SoundAssetLabel, verbose ? load.ErrorText() : "");
  } else if (verbose) {
    log::Error(FAILURE, SoundAssetLabel, Format("Status is {0}", StatusName(load.Status())));
  }
  // Released whatever the outcome, and only after the branches above have read the status and
  // error text.
  load.Release();
}

}  // namespace tilehaven::services
