#include "services/catalog/s3_bundle_provider.h"

#include <algorithm>

#include "base/log.h"
#include "base/run_state_fwd.h"
#include "engine/content/catalog.h"

namespace tilehaven::services {

using engine::BundleRequest;

std::string S3AssetBundleResource::ComputeSecondaryLocation(std::string path) {
  constexpr std::string_view AFTER_SCHEME = "://";
  const size_t scheme = path.find(AFTER_SCHEME);
  size_t host = scheme == path.npos ? 0 : scheme + AFTER_SCHEME.size();
  // A user's name and password may come first.
  if (const size_t at = path.find('@', host); at < path.find_first_of("/?#", host)) host = at + 1;
  return path.insert(std::min(path.find_first_of(".:/?#", host), path.size()), "-bck");
}

void S3AssetBundleResource::Start(engine::ProvideHandle handle) {
  retries = 0;
  Unload();
  provideHandle = std::move(handle);
  options = provideHandle.Location().options.value_or(engine::BundleOptions());
  provideHandle.SetProgressSource([self = shared_from_this()] { return self->PercentComplete(); });
  BeginOperation();
}

void S3AssetBundleResource::Unload() {
  assetBundle = nullptr;
  asyncOperation = nullptr;
}

void S3AssetBundleResource::BeginOperation() {
  const std::string& path = provideHandle.Location().internalId;
  if (path.empty())
    return provideHandle.Complete(nullptr, false, "path to AssetbundleProvider is either null or empty");
  std::error_code ignored;
  asyncOperation =
      std::filesystem::is_regular_file(path, ignored)
          ? BundleRequest::FromFile(path, options.crc, {this, &S3AssetBundleResource::LocalRequestOperationCompleted})
          : CreateWebRequest(provideHandle.Location());
}

Shared<BundleRequest> S3AssetBundleResource::CreateWebRequest(const engine::BundleLocation& location) {
  const bool useBackup = retries > 0 && retries > options.retryCount * 0.5;
  return BundleRequest::FromWeb(useBackup ? ComputeSecondaryLocation(location.internalId) : location.internalId,
                                options, {this, &S3AssetBundleResource::WebRequestOperationCompleted});
}

void S3AssetBundleResource::LocalRequestOperationCompleted() {
  assetBundle = asyncOperation->GetBundle();
  provideHandle.Complete(shared_from_this(), bool(assetBundle));
}

void S3AssetBundleResource::WebRequestOperationCompleted() {
  const Shared<BundleRequest> request = asyncOperation;
  assetBundle = request->GetBundle();
  if (assetBundle) return provideHandle.Complete(shared_from_this(), true);
  if (retries++ < options.retryCount) {
    log::Info("Web request {0} failed with error '{1}', retrying ({2}/{3})...", request->Url(), request->ErrorText(),
              retries, options.retryCount);
    return BeginOperation();
  }
  provideHandle.Complete(nullptr, false,
                         Format("RemoteAssetBundleProvider unable to load from url {0}, result='{1}'.", request->Url(),
                                request->ErrorText()));
}

void S3BundleProvider::Provide(engine::ProvideHandle handle) {
  MakeShared<S3AssetBundleResource>()->Start(std::move(handle));
}

void S3BundleProvider::Release(const engine::BundleLocation* location, Shared<engine::BundleResource> asset) {
  if (!location) ThrowMissing("location");
  if (!asset) {
    log::Warning(
        "Releasing null asset bundle from location {0}.  This is an indication that the bundle failed to load.",
        location->internalId);
  } else if (const auto worker = asset.As<S3AssetBundleResource>()) {
    worker->Unload();
  }
}

DEFINE_CLASS(AddS3BundleProvider, "Nimbra.Catalog.Custom.AddS3BundleProvider");

void AddS3BundleProvider::OnCreate() {
  log::Info("Add S3BundleProvider");
  PerRun<engine::Catalog>().AddProvider(MakeShared<S3BundleProvider>());
}

}  // namespace tilehaven::services
