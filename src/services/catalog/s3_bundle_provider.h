// Gets each bundle from a local file if there is one, and otherwise downloads it with a bounded number of retries,
// the later half of them from the backup host.
#pragma once

#include <typeinfo>

#include "engine/content/bundle_provider.h"
#include "engine/scene/component.h"

namespace tilehaven::services {

// The worker of one bundle load.
class S3AssetBundleResource final : public engine::BundleResource,
                                    public Tracked,
                                    public std::enable_shared_from_this<S3AssetBundleResource> {
 public:
  // "https://cdn.example.com/a" gives "https://cdn-bck.example.com/a".
  static std::string ComputeSecondaryLocation(std::string path);

  void Start(engine::ProvideHandle handle);
  Shared<engine::Bundle> GetAssetBundle() override { return assetBundle; }
  void Unload();
  float PercentComplete() const { return asyncOperation ? asyncOperation->Progress() : 0; }

 private:
  void BeginOperation();
  Shared<engine::BundleRequest> CreateWebRequest(const engine::BundleLocation& location);
  void LocalRequestOperationCompleted();
  void WebRequestOperationCompleted();

  int retries = 0;
  Shared<engine::Bundle> assetBundle;
  engine::ProvideHandle provideHandle;
  Shared<engine::BundleRequest> asyncOperation;
  // A location without any gets one plain attempt.
  engine::BundleOptions options;
};

class S3BundleProvider final : public engine::BundleProvider {
 public:
  std::string ProviderId() const override { return "Nimbra.Catalog.Custom.S3BundleProvider"; }
  const std::type_info& GetDefaultType(const engine::BundleLocation&) const { return typeid(engine::BundleResource); }
  void Provide(engine::ProvideHandle handle) override;
  void Release(const engine::BundleLocation* location, Shared<engine::BundleResource> asset) override;
};

// It belongs in the first scene, ahead of any load.
class AddS3BundleProvider final : public engine::Component {
  DECLARE_CLASS(AddS3BundleProvider, engine::Component);

 private:
  void OnCreate() override;
};

}  // namespace tilehaven::services
