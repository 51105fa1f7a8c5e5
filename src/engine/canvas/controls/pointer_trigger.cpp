/*
 * Keeps a list of callbacks by pointer event type and runs those that match an event, in the order
 * they were added.
 */
#include "engine/canvas/controls/pointer_trigger.h"

#include <algorithm>

namespace tilehaven::engine {

DEFINE_CLASS(PointerTrigger, "PointerTrigger");

Shared<PointerTrigger::Entry> PointerTrigger::Add(PointerEventType type, Callback<> callback) {
  return entries.emplace_back(MakeShared<Entry>(type, std::move(callback)));
}

// The copy holds the entry while the list is erased, because the reference passed in may be an
// element of that list.
void PointerTrigger::Remove(const Shared<Entry>& entry) { std::erase(entries, Shared<Entry>(entry)); }

void PointerTrigger::RemoveAll(PointerEventType type) {
  std::erase_if(entries, [type](const Shared<Entry>& entry) { return entry->type == type; });
}

// One entry claims its whole gesture, since a click can only follow a press.
bool PointerTrigger::Takes(const PointerEvent& event) const {
  return std::ranges::any_of(entries, [&](const Shared<Entry>& entry) {
    const PointerEvent wanted{.type = entry->type};
    return entry->callback && wanted.IsPress() == event.IsPress() && wanted.IsDrag() == event.IsDrag();
  });
}

void PointerTrigger::OnPointer(const PointerEvent& event) {
  // Walks a copy, so a callback may change the list; an entry removed meanwhile still runs for
  // this event.
  for (const Shared<Entry>& entry : std::vector(entries)) {
    if (entry->type == event.type) Guard("a pointer trigger", entry->callback);
  }
}

}  // namespace tilehaven::engine
