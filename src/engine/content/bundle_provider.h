// How the catalogue gets at a bundle. It asks the first provider whose id the location names; for a location that
// names none it makes a single attempt itself.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/content/bundle.h"

namespace tilehaven::engine {

struct BundleLocation {
  std::string name;
  // A web address, or the full path of a file in the content folder.
  std::string internalId;
  std::string providerId;
  int64_t size = 0;
  std::optional<BundleOptions> options;
};

// What a provider answers with.
class BundleResource {
 public:
  virtual ~BundleResource() = default;
  virtual Shared<Bundle> GetAssetBundle() = 0;
};

// One question of the catalogue to a provider. Copies share it.
class ProvideHandle {
 public:
  ProvideHandle() = default;
  explicit ProvideHandle(BundleLocation location);

  const BundleLocation& Location() const;
  // The catalogue keeps the source until the bundle is released, so a worker that it captures lives as long.
  void SetProgressSource(std::function<float()> source) const;
  // Only the first answer counts.
  void Complete(Shared<BundleResource> resource, bool succeeded, std::string error = {}) const;

 private:
  friend class BundleShelf;
  struct State;

  Shared<State> state;
};

class BundleProvider {
 public:
  virtual ~BundleProvider() = default;

  virtual std::string ProviderId() const = 0;
  virtual void Provide(ProvideHandle handle) = 0;
  // When no request needs the bundle any more. The resource is empty after a failure.
  virtual void Release(const BundleLocation* location, Shared<BundleResource> resource) = 0;
};

}  // namespace tilehaven::engine
