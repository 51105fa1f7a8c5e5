/*
 * Lets graphs download bundles and load or copy catalogue content by the address or label in key.
 * OnEnter starts the request, and its callback ends in Succeed or Fail, which conclude the action
 * if it waits. ProgressAction adds figures for each frame, read from a handle that stays invalid
 * until the load proper has begun. The callbacks of the two asset record actions have no owner and
 * reach the action through a Handle that may have become empty, while the other two bind theirs to
 * the action.
 */
#include <algorithm>

#include "base/log.h"
#include "engine/graph/action.h"
#include "engine/registries.h"
#include "engine/scene/time.h"
#include "services/catalog/catalog_components.h"
#include "services/catalog/load_failure.h"
#include "services/catalog/object_async_op_releaser.h"
#include "services/catalog/register.h"
#include "services/catalog/s3_bundle_provider.h"

namespace tilehaven::services {
namespace {

using engine::Asset;
using engine::Catalog;
using engine::FloatParam;
using engine::StringParam;

// What the four have in common. One that does not wait finishes at once and raises no events.
class CatalogAction : public engine::Action {
 public:
  StringParam key, errorCode;
  bool waits = false;
  bool verbose = false;
  engine::EventParam onCompleted, onError;

 protected:
  void Succeed() {
    // An action that does not wait has already finished by now and must not conclude a second
    // time.
    if (waits) Conclude(onCompleted);
  }
  void Fail(const std::string& code) {
    // Set even when nobody waits, and before the event, so that onError's listeners find the code
    // in place.
    errorCode.Set(code);
    if (waits) Conclude(onError);
  }
  void Fail(const LoadFailure& failure, const std::string& subject) {
    if (verbose) log::Error(failure.Describe(subject));
    Fail(failure.ErrorCode());
  }

  // Tells whether there is anything to load.
  bool Begin(const std::string& subject) {
    // Comes first, so an action that does not wait is finished whether or not the key exists; the
    // load then goes on behind it.
    if (!waits) Finish();
    if (!PerRun<Catalog>().Locate(key.Get()).empty()) return true;
    Fail({Format("there is no address or label \"{0}\"", key.Get())}, subject);
    return false;
  }
};

// Reports the share and the speed of a download in each frame.
class ProgressAction : public CatalogAction {
 public:
  // percentage holds the bare fraction, 0.5 at half way; just the log line multiplies by 100. The
  // size is in megabytes and the speed in megabytes per second.
  FloatParam percentage, downloadSpeed, downloadSize;
  StringParam downloadSpeedFormatted;

 protected:
  // Entering the action again must not report on the previous load, so the handle goes first. The
  // output parameters keep their old values until the new load sets them.
  void ResetProgress() {
    handle = {};
    sampledFraction = 0;
    sinceSample = 0;
  }
  // Scaled as a double and narrowed last, since a float cannot hold large byte counts exactly:
  // 2,500,000 bytes give 2.5.
  void SetSize(int64_t bytes) { downloadSize.Set(static_cast<float>(static_cast<double>(bytes) * 1e-6)); }

  engine::LoadHandle handle;

 private:
  static constexpr float SAMPLE_SECONDS = 0.3f;

  void OnUpdate() final {
    // Idle until the size is known and the load has started.
    if (!handle.IsValid()) return;
    const float fraction = handle.Progress();
    percentage.Set(fraction);
    sinceSample += engine::Time::Delta();
    // Speed is measured over a span rather than per frame. With frames of 0.125 s the third one
    // brings the sum to 0.375 and takes the sample.
    if (sinceSample > SAMPLE_SECONDS) Sample(fraction);
    if (!verbose) return;
    log::Info("Loading dependencies for {0}. Total downloadable size {1}Mb. Progress: {2}%", key.Get(),
              downloadSize.Get(), fraction * 100);
  }

  // With 20 MB in total, a rise from 0.25 to 0.40 within 0.5 s gives 0.15 * 20 / 0.5 = 6 MB/s. The
  // divisor is above SAMPLE_SECONDS here, so it cannot be zero.
  void Sample(float fraction) {
    // The fraction falls back when an attempt fails and the next one starts over.
    const float speed = std::max(fraction - sampledFraction, 0.0f) * downloadSize.Get() / sinceSample;
    // Takes a lower value too: after a fall from 0.40 to 0.10 this sample shows 0, and the next
    // measures from 0.10.
    sampledFraction = fraction;
    sinceSample = 0;
    downloadSpeed.Set(static_cast<float>(RoundHalfEven(speed, 2)));
    // Uses the unrounded speed, and switches units below 1 MB/s: 0.5 becomes 500 KB/s.
    downloadSpeedFormatted.Set(speed < 1 ? Format("{0:N2}KB/s", speed * 1000) : Format("{0:N2}MB/s", speed));
  }

  float sampledFraction = 0;
  float sinceSample = 0;
};

class DownloadDependenciesAction final : public ProgressAction {
  DECLARE_CLASS(DownloadDependenciesAction, ProgressAction);

 private:
  // Waiting asks for the size first, so that progress can be shown against it. Not waiting starts
  // the download directly and leaves the size, the speed and the error code untouched. Begin is
  // not used, so an unknown label is left for the catalogue to report.
  void OnEnter() override {
    ResetProgress();
    if (waits) {
      PerRun<Catalog>().GetDownloadSize(key.Get()).Then(this, &Self::OnSize);
    } else {
      PerRun<Catalog>().DownloadDependencies(key.Get());
      Finish();
    }
  }
  void OnSize(const engine::SizeQuery& size) {
    if (!size.Succeeded()) {
      // Falls back to the name of the status, so that errorCode says something even when the query
      // gave no text.
      return Fail(size.ErrorText().empty() ? std::string(StatusName(size.Status())) : size.ErrorText());
    }
    SetSize(size.Result());
    Say("Attempt to load dependencies for for {0}. Total downloading size {1}Mb.");
    // Assigning the handle is what makes OnUpdate start reporting.
    handle = PerRun<Catalog>().DownloadDependencies(key.Get()).Then(this, &Self::OnDownloaded);
  }
  void OnDownloaded(const engine::PlainLoad& download) {
    if (!download.Succeeded()) {
      Say("Failed to load dependencies for {0}. Total downloadable size {1}Mb.");
      return Fail(LoadFailure::Of(download).ErrorCode());
    }
    Say("All dependencies for {0} loaded. Total downloadable size {1}Mb.");
    Succeed();
  }
  void Say(std::string_view format) const {
    if (verbose) log::Info(format, key.Get(), downloadSize.Get());
  }
};
DEFINE_CLASS(DownloadDependenciesAction, "Nimbra.Catalog.Actions.DownloadDependencies", FIELD_AS(key, "labelName"),
             FIELD_AS(waits, "waitUntilLoaded"), FIELD(verbose), FIELD_AS(onCompleted, "onComplete"), FIELD(onError),
             FIELD(errorCode), FIELD(percentage), FIELD(downloadSpeed), FIELD(downloadSpeedFormatted),
             FIELD(downloadSize));

// Data assets register themselves for the run, so this action and the next finish their work even if the graph is
// gone by then.
class InstantiateAllAssetRecords final : public ProgressAction {
  DECLARE_CLASS(InstantiateAllAssetRecords, ProgressAction);
  bool cloneAfterInstantiate = true;

 private:
  void OnEnter() override {
    ResetProgress();
    if (!Begin(Subject())) return;
    // Label and clone are captured by value because the action may be gone when the size arrives.
    const auto onSize = [self = Handle(this), label = key.Get(), clone = cloneAfterInstantiate](const auto& size) {
      // Started before self is checked, since the records must load even without the action; just
      // the reporting below needs it.
      const auto load = LoadRecords(self, label, clone);
      if (!self) return;
      self->SetSize(size.Result());
      self->handle = load;
    };
    PerRun<Catalog>().GetDownloadSize(key.Get()).Then(NO_OWNER, onSize);
  }

  // Static, so that it cannot touch members of an action that may no longer exist. It reaches the
  // action through self, tested anew when the load ends.
  static engine::LoadHandle LoadRecords(Handle<Self> self, const std::string& label, bool clone) {
    return PerRun<Catalog>().LoadAll<Asset>(label).Then(NO_OWNER, [self, clone](const auto& load) {
      if (!load.Succeeded()) {
        if (self) self->Fail(LoadFailure::Of(load), self->Subject());
        return;
      }
      // Copied out because the records are still counted after the load has been released.
      const std::vector<Shared<Asset>> records = load.Result();
      if (clone) {
        for (const Shared<Asset>& record : records) PerRun<Catalog>().Clone(record);
        // Released once the clones exist. Without cloning the loaded records themselves are in
        // use, so their load is kept.
        load.Release();
      }
      if (self) self->OnInstantiated(records.size());
    });
  }

  void OnInstantiated(size_t count) {
    if (verbose) {
      log::Info("AssetRecords with label {0} instantiated{1}. Total {2} objects", key.Get(),
                cloneAfterInstantiate ? " and cloned" : "", count);
    }
    Succeed();
  }
  std::string Subject() const { return "all Asset Records with label " + key.Get(); }
};
DEFINE_CLASS(InstantiateAllAssetRecords, "Nimbra.Catalog.Actions.InstantiateAllAssetRecords", FIELD_AS(key, "label"),
             FIELD_AS(waits, "waitForInstantiated"), FIELD(cloneAfterInstantiate), FIELD(verbose), FIELD(onCompleted),
             FIELD(onError), FIELD(errorCode), FIELD(percentage), FIELD(downloadSpeed), FIELD(downloadSpeedFormatted),
             FIELD(downloadSize));

class InstantiateAssetRecord final : public CatalogAction {
  DECLARE_CLASS(InstantiateAssetRecord, CatalogAction);
  bool cloneAfterInstantiate = true;

 private:
  void OnEnter() override {
    if (!Begin(Subject())) return;
    const auto onLoaded = [self = Handle(this), clone = cloneAfterInstantiate](const auto& load) {
      Shared<Asset> record = load.Result();
      // Success is judged by the record itself. The clone takes its place before the release, so
      // the name logged later is the clone's.
      if (record && clone) {
        record = PerRun<Catalog>().Clone(record);
        load.Release();
      }
      if (self) record ? self->OnInstantiated(*record) : self->Fail(LoadFailure::Of(load), self->Subject());
    };
    PerRun<Catalog>().Load<Asset>(key.Get()).Then(NO_OWNER, onLoaded);
  }

  void OnInstantiated(const Asset& record) {
    if (verbose)
      log::Info("AssetRecord {0} instantiated{1}", record.Name(), cloneAfterInstantiate ? " and cloned" : "");
    Succeed();
  }
  std::string Subject() const { return "Asset Record " + key.Get(); }
};
DEFINE_CLASS(InstantiateAssetRecord, "Nimbra.Catalog.Actions.InstantiateAssetRecord", FIELD_AS(key, "address"),
             FIELD_AS(waits, "waitForInstantiated"), FIELD(cloneAfterInstantiate), FIELD(verbose), FIELD(onCompleted),
             FIELD(onError), FIELD(errorCode));

class InstantiateSceneObjectAction final : public CatalogAction {
  DECLARE_CLASS(InstantiateSceneObjectAction, CatalogAction);

 private:
  void OnEnter() override {
    if (Begin(Subject())) PerRun<Catalog>().Load<engine::SceneObject>(key.Get()).Then(this, &Self::OnLoaded);
  }
  void OnLoaded(const engine::AssetLoad<engine::SceneObject>& load) {
    if (!load.Succeeded()) return Fail(LoadFailure::Of(load), Subject());
    // The load is not released here but handed over together with the copy, whose content comes
    // from it.
    const Handle<engine::SceneObject> copy = ObjectAsyncOpReleaser::CopyHolding(load);
    if (verbose) log::Info("SceneObject {0} instantiated", copy->Name());
    Succeed();
  }
  std::string Subject() const { return "SceneObject " + key.Get(); }
};
DEFINE_CLASS(InstantiateSceneObjectAction, "Nimbra.Catalog.Actions.InstantiateSceneObject", FIELD_AS(key, "address"),
             FIELD_AS(waits, "waitForInstantiated"), FIELD(verbose), FIELD(onCompleted), FIELD(onError),
             FIELD(errorCode));

}  // namespace

// CatalogAction and ProgressAction are shared bases that no graph uses directly, so they are not
// added.
void RegisterCatalog(engine::Registries& registries) {
  registries.components.Add<AddS3BundleProvider, AvatarSpriteLibrary, CatalogSprite, DownloadDependencies,
                            InstantiateSceneObject, ObjectAsyncOpReleaser>();
  registries.actions.Add<DownloadDependenciesAction, InstantiateAllAssetRecords, InstantiateAssetRecord,
                         InstantiateSceneObjectAction>();
}

}  // namespace tilehaven::services
