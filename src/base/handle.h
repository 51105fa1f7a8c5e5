// References that do not own: a Handle reads as empty once its target is gone, and following it then throws.
#pragma once

#include <atomic>
#include <concepts>
#include <memory>

#include "base/error.h"

namespace tilehaven {

// The base of whatever handles can point to and callbacks can belong to. A copy has a life of its own.
class Tracked {
 public:
  using Life = std::shared_ptr<std::atomic<bool>>;

  bool IsAlive() const { return life->load(std::memory_order_acquire); }
  const Life& GetLife() const { return life; }

 protected:
  Tracked() = default;
  Tracked(const Tracked&) {}
  Tracked& operator=(const Tracked&) { return *this; }
  ~Tracked() { Expire(); }

  // Empties every handle now, ahead of the destructor.
  void Expire() { life->store(false, std::memory_order_release); }

 private:
  Life life = std::make_shared<std::atomic<bool>>(true);
};

// A member that owns callbacks, for classes that are not tracked themselves and for work that can be called off.
class Lifetime final : public Tracked {};

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) : target(target), life(target ? target->GetLife() : nullptr) {}
  template <class U>
    requires std::convertible_to<U*, T*>
  Handle(U& target) : Handle(static_cast<T*>(&target)) {}
  template <class U>
    requires std::convertible_to<U*, T*>
  Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.Get())) {}

  T* Get() const { return life && life->load(std::memory_order_acquire) ? target : nullptr; }
  explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const {
    T* alive = Get();
    if (!alive) ThrowMissing(typeid(T*));
    return alive;
  }
  T& operator*() const { return *operator->(); }

  // The same target as a derived class, or empty when it is of another class.
  template <class U>
  Handle<U> As() const {
    return dynamic_cast<U*>(Get());
  }

  // Handles whose targets are gone equal each other and the empty handle.
  bool operator==(const Handle& other) const { return Get() == other.Get(); }

 private:
  T* target = nullptr;
  Tracked::Life life;
};

}  // namespace tilehaven
