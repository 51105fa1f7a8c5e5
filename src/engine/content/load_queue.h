// The requests that are under way. Once a frame it opens the bundles that they need, does their work and calls back.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/content_store.h"

namespace tilehaven::engine {

class LoadQueue;

// What the copies of a LoadHandle share.
struct LoadRequest {
  // Fills in the result, or throws. The request's bundles are open by then.
  using Work = std::function<void(LoadRequest&)>;

  Handle<LoadQueue> queue;
  std::vector<const BundleEntry*> neededBundles;
  Work work;
  std::vector<Callback<LoadHandle>> listeners;
  bool isQueued = false;

  int count = 1;
  LoadStatus status = LoadStatus::None;
  std::string error;
  std::vector<LoadedItem> items;
  int64_t bytes = 0;

  std::vector<Shared<BundleShelf::Slot>> bundles;
  ContentEntries held;
};

class LoadQueue : public Tracked {
 public:
  LoadQueue(ContentStore& store, BundleShelf& shelf) : store(store), shelf(shelf) {}
  ~LoadQueue();

  LoadHandle Start(std::vector<const BundleEntry*> neededBundles, LoadRequest::Work work);
  // Its listeners are called in the next round in which it is done.
  void Enqueue(const std::shared_ptr<LoadRequest>& request);
  // Lets go of its assets and bundles.
  void Unload(LoadRequest& request);

 private:
  void RunRound();
  void Advance(LoadRequest& request);

  ContentStore& store;
  BundleShelf& shelf;
  std::vector<std::shared_ptr<LoadRequest>> requests;
  bool isSubscribed = false;
};

}  // namespace tilehaven::engine
