/*
 * Works on a LoadRequest that copies of a handle share, and which is valid while its count is
 * above zero and it has a queue. Acquire, Release and Listen do nothing without that, while
 * status, error, items and bytes are read from the request even after the last release.
 */
#include "engine/content/load_handle.h"

#include "engine/content/load_queue.h"

namespace tilehaven::engine {

std::string_view StatusName(LoadStatus status) {
  return status == LoadStatus::None ? "None" : status == LoadStatus::Succeeded ? "Succeeded" : "Failed";
}

bool LoadHandle::IsValid() const { return request && request->count > 0 && request->queue; }

bool LoadHandle::IsDone() const { return !IsValid() || request->status != LoadStatus::None; }

LoadStatus LoadHandle::Status() const { return request ? request->status : LoadStatus::None; }

std::string LoadHandle::ErrorText() const { return request ? request->error : std::string(); }

float LoadHandle::Progress() const {
  if (Status() != LoadStatus::None) return 1;
  if (!IsValid()) return 0;
  double received = 0;
  double total = 0;
  for (const Shared<BundleShelf::Slot>& bundle : request->bundles) {
    // Bundles weigh by size, at least 1 each: of sizes 300 and 100, the first complete and the
    // second not begun give 0.75.
    const double size = static_cast<double>(std::max<int64_t>(bundle->Size(), 1));
    received += size * bundle->Progress();
    total += size;
  }
  return total > 0 ? static_cast<float>(received / total) : 0;
}

void LoadHandle::Acquire() const {
  if (IsValid()) ++request->count;
}

void LoadHandle::Release() const {
  if (!IsValid() || --request->count > 0) return;
  // A listener or an asset may own this very handle.
  const std::shared_ptr<LoadRequest> released = request;
  released->listeners.clear();
  released->queue->Unload(*released);
}

void LoadHandle::Listen(Callback<LoadHandle> onDone) const {
  if (!IsValid()) return;
  request->listeners.push_back(std::move(onDone));
  // Goes through the queue even when the request is finished, so `onDone` is not called from here.
  request->queue->Enqueue(request);
}

const std::vector<LoadedItem>& LoadHandle::Items() const {
  static const std::vector<LoadedItem> none;
  return request ? request->items : none;
}

int64_t LoadHandle::Bytes() const { return request ? request->bytes : 0; }

}  // namespace tilehaven::engine
