#include "base/run_state.h"

#include <mutex>
#include <vector>

namespace tilehaven {
namespace {

struct Entry {
  detail::RunSlot* slot;
  void* previous;
  std::shared_ptr<void> value;
};

struct Entries {
  std::recursive_mutex mutex;
  std::vector<Entry> list;
};

// Never destroyed, since the order in which statics go is not ours to choose.
Entries& TheEntries() {
  static Entries* const entries = new Entries;
  return *entries;
}

}  // namespace

void detail::FillRunSlot(RunSlot& slot, std::shared_ptr<void> value) {
  const std::lock_guard lock(TheEntries().mutex);
  void* previous = slot.exchange(value.get());
  TheEntries().list.push_back({&slot, previous, std::move(value)});
}

void* detail::FillRunSlotOnce(RunSlot& slot, std::shared_ptr<void> (*make)()) {
  const std::lock_guard lock(TheEntries().mutex);
  if (!slot.load()) FillRunSlot(slot, make());
  return slot.load();
}

void ResetRunState() {
  Entries& entries = TheEntries();
  while (true) {
    // Destroyed outside the lock: a service may wait for its threads, and they may ask for other services.
    std::shared_ptr<void> dying;
    const std::lock_guard lock(entries.mutex);
    if (entries.list.empty()) return;
    Entry& newest = entries.list.back();
    newest.slot->store(newest.previous);
    dying = std::move(newest.value);
    entries.list.pop_back();
  }
}

}  // namespace tilehaven
