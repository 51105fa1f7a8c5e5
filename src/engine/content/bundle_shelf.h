// The bundles that are open or on their way. Requests share them, and one that no request holds is given back.
#pragma once

#include <string>
#include <vector>

#include "engine/content/bundle_provider.h"
#include "engine/content/content_index.h"

namespace tilehaven::engine {

class BundleShelf {
 public:
  // One try to get a bundle.
  class Slot {
   public:
    Slot(const BundleEntry& entry, Shared<BundleProvider> provider);
    ~Slot();

    bool IsDone() const;
    float Progress() const;
    // Not empty exactly when it has failed.
    const std::string& ErrorText() const;
    int64_t Size() const { return entry.location.size; }

   private:
    friend class BundleShelf;

    const BundleEntry& entry;
    Shared<BundleProvider> provider;
    ProvideHandle handle;
  };

  void AddProvider(Shared<BundleProvider> provider) { providers.push_back(std::move(provider)); }
  const std::vector<Shared<BundleProvider>>& Providers() const { return providers; }

  // The bundle stays open while the result is held. After a failure it tries anew.
  Shared<Slot> Acquire(const BundleEntry& entry);
  // Empty unless it is open.
  Shared<Bundle> Find(const BundleEntry& entry) const;
  int64_t DownloadSize(const BundleEntry& entry) const;
  // A download that nobody waits for runs to its end first, for the cache.
  void ReleaseUnused();

 private:
  Shared<BundleProvider> ProviderFor(const BundleLocation& location) const;

  std::vector<Shared<BundleProvider>> providers;
  std::vector<Shared<Slot>> slots;
};

}  // namespace tilehaven::engine
