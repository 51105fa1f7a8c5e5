#include "engine/content/load_queue.h"

#include "engine/scene/frame_due.h"
#include "engine/scene/world.h"

namespace tilehaven::engine {

LoadQueue::~LoadQueue() {
  // A listener may hold its own request.
  for (const std::shared_ptr<LoadRequest>& request : requests) request->listeners.clear();
}

LoadHandle LoadQueue::Start(std::vector<const BundleEntry*> neededBundles, LoadRequest::Work work) {
  const auto request = std::make_shared<LoadRequest>();
  request->queue = this;
  request->neededBundles = std::move(neededBundles);
  request->work = std::move(work);
  Enqueue(request);
  return LoadHandle(request);
}

void LoadQueue::Enqueue(const std::shared_ptr<LoadRequest>& request) {
  if (!isSubscribed) World::Current().On(Phase::Loads).Subscribe(this, &LoadQueue::RunRound);
  isSubscribed = true;
  if (!std::exchange(request->isQueued, true)) requests.push_back(request);
}

void LoadQueue::Unload(LoadRequest& request) {
  request.bundles.clear();
  for (const ContentEntry* entry : std::exchange(request.held, {})) store.Drop(*entry);
}

void LoadQueue::RunRound() {
  // Most frames have nothing under way.
  if (requests.empty()) return shelf.ReleaseUnused();
  // What a callback asks for waits for the next round.
  const size_t due = requests.size();
  for (size_t i = 0; i < due; ++i) {
    const std::shared_ptr<LoadRequest> request = requests[i];
    if (request->count > 0 && request->status == LoadStatus::None) Advance(*request);
    if (request->count > 0 && request->status == LoadStatus::None) continue;
    requests[i] = nullptr;
    request->isQueued = false;
    // A listener that releases the request does not keep the result from the others.
    for (const Callback<LoadHandle>& listener : std::exchange(request->listeners, {})) {
      Guard("the callback of a load", [&] { listener(LoadHandle(request)); });
    }
  }
  std::erase(requests, nullptr);
  shelf.ReleaseUnused();
  // Bundles are read on other threads, which tell of nothing: the round comes again.
  if (!requests.empty()) FrameDue::Now();
}

void LoadQueue::Advance(LoadRequest& request) {
  try {
    for (const BundleEntry* bundle : std::exchange(request.neededBundles, {})) {
      request.bundles.push_back(shelf.Acquire(*bundle));
    }
    bool isReady = true;
    for (const Shared<BundleShelf::Slot>& bundle : request.bundles) {
      if (!bundle->ErrorText().empty()) throw Error(bundle->ErrorText());
      isReady = isReady && bundle->IsDone();
    }
    if (!isReady) return;
    std::exchange(request.work, nullptr)(request);
    request.status = LoadStatus::Succeeded;
  } catch (const std::exception& error) {
    request.status = LoadStatus::Failed;
    request.error = error.what();
    request.items.clear();
    Unload(request);
  }
}

}  // namespace tilehaven::engine
