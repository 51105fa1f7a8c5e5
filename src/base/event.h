// A list of listeners, called in the order they subscribed. A subscription ends with its owner. A raise runs over a
// snapshot, so listeners may come and go and the event itself may be destroyed meanwhile; a listener that throws is
// logged and the others still run. Main thread only.
#pragma once

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "base/callback.h"
#include "base/error.h"

namespace tilehaven {

template <class... Arguments>
class Event {
 public:
  using Listener = Callback<Arguments...>;

  // Keep the result to unsubscribe this one listener.
  Listener Subscribe(Listener listener) {
    Replace([](const Listener&) { return false; }).push_back(listener);
    return listener;
  }
  template <class Owner, class Function>
  Listener Subscribe(Owner owner, Function function) {
    return Subscribe(Listener(owner, std::move(function)));
  }

  void Unsubscribe(const Listener& listener) {
    Replace([&](const Listener& other) { return other == listener; });
  }
  // Ends every subscription of the owner.
  void Unsubscribe(const Tracked* owner) {
    Replace([&](const Listener& other) { return other.BelongsTo(owner); });
  }
  void Clear() { listeners = nullptr; }

  bool HasListeners() const {
    return listeners && std::ranges::any_of(*listeners, [](const Listener& listener) { return bool(listener); });
  }

  // By value: a listener may change or destroy what the caller passed.
  void Raise(Arguments... arguments) const {
    const std::shared_ptr<const List> snapshot = listeners;
    if (!snapshot) return;
    // Guarded in place rather than through Guard, which the compiler keeps out of line for each listener.
    for (const Listener& listener : *snapshot) {
      try {
        listener.CallHeld(arguments...);
      } catch (const std::exception& error) {
        LogUncaught("an event listener", error);
      }
    }
  }

 private:
  using List = std::vector<Listener>;

  template <class Predicate>
  List& Replace(Predicate drop) {
    auto next = listeners ? std::make_shared<List>(*listeners) : std::make_shared<List>();
    std::erase_if(*next, [&](const Listener& listener) { return !listener || drop(listener); });
    listeners = next;
    return *next;
  }

  std::shared_ptr<const List> listeners;
};

}  // namespace tilehaven
