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
  void Clear() { listeners = Hold(); }

  bool HasListeners() const {
    return listeners &&
           std::ranges::any_of(listeners->entries, [](const Listener& listener) { return bool(listener); });
  }

  // By value: a listener may change or destroy what the caller passed.
  void Raise(Arguments... arguments) const {
    if (!listeners) return;
    const Hold snapshot = listeners;
    // Guarded in place rather than through Guard, which the compiler keeps out of line for each listener.
    for (const Listener& listener : snapshot->entries) {
      try {
        listener.CallHeld(arguments...);
      } catch (const std::exception& error) {
        LogUncaught("an event listener", error);
      }
    }
  }

 private:
  // A list is never changed once made, and lives while the event or a raise holds it. Events stay on the main
  // thread, so its count is a plain one: every raise of every frame phase would pay for two atomic ones.
  struct List {
    std::vector<Listener> entries;
    int holders = 0;
  };
  class Hold {
   public:
    Hold() = default;
    explicit Hold(List* list) : list(list) {
      if (list) ++list->holders;
    }
    Hold(const Hold& other) : Hold(other.list) {}
    Hold& operator=(Hold other) {
      std::swap(list, other.list);
      return *this;
    }
    ~Hold() {
      if (list && --list->holders == 0) delete list;
    }
    explicit operator bool() const { return list != nullptr; }
    const List* operator->() const { return list; }
    List* Get() const { return list; }

   private:
    List* list = nullptr;
  };

  template <class Predicate>
  std::vector<Listener>& Replace(Predicate drop) {
    // The old list stays until the new one is made from it, since what drop compares with may lie in it.
    const Hold next(listeners ? new List{listeners->entries} : new List);
    std::erase_if(next.Get()->entries, [&](const Listener& listener) { return !listener || drop(listener); });
    listeners = next;
    return next.Get()->entries;
  }

  Hold listeners;
};

}  // namespace tilehaven
