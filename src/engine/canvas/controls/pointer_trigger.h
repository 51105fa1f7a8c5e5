// Calls back on pointer events, whether or not the object's control and groups are interactable.
#pragma once

#include <vector>

#include "base/shared.h"
#include "engine/input/pointer_handler.h"

namespace tilehaven::engine {

class PointerTrigger final : public PointerHandler {
  DECLARE_CLASS(PointerTrigger, PointerHandler);

  struct Entry {
    PointerEventType type = PointerEventType::Click;
    Callback<> callback;
  };

  // Entries run in the order they were added, and may be added and removed meanwhile.
  Shared<Entry> Add(PointerEventType type, Callback<> callback);
  void Remove(const Shared<Entry>& entry);
  void RemoveAll(PointerEventType type);
  const std::vector<Shared<Entry>>& Entries() const { return entries; }

  bool Takes(const PointerEvent& event) const override;
  void OnPointer(const PointerEvent& event) override;

 private:
  std::vector<Shared<Entry>> entries;
};

}  // namespace tilehaven::engine
