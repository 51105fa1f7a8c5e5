// State that outlives a scene but not a run of the application. Nothing of the kind is kept in a plain static, so
// that one process can run the application many times.
#pragma once

#include <atomic>
#include <memory>
#include <type_traits>
#include <utility>

#include "base/error.h"

namespace tilehaven {

namespace detail {

using RunSlot = std::atomic<void*>;

template <class T>
inline RunSlot runSlot = nullptr;

void FillRunSlot(RunSlot& slot, std::shared_ptr<void> value);
void* FillRunSlotOnce(RunSlot& slot, std::shared_ptr<void> (*make)());

}  // namespace detail

// Makes the service, or the implementation of a port, available as T. One that it replaces lives until the run ends.
template <class T>
void Provide(std::type_identity_t<std::shared_ptr<T>> service) {
  detail::FillRunSlot(detail::runSlot<T>, std::move(service));
}

template <class T>
T* TryUse() {
  return static_cast<T*>(detail::runSlot<T>.load(std::memory_order_acquire));
}

// Throws when nothing was provided.
template <class T>
T& Use() {
  T* service = TryUse<T>();
  if (!service) ThrowMissing(typeid(T*));
  return *service;
}

// This run's one T, made on first use.
template <class T>
T& PerRun() {
  if (T* state = TryUse<T>()) return *state;
  return *static_cast<T*>(
      detail::FillRunSlotOnce(detail::runSlot<T>, []() -> std::shared_ptr<void> { return std::make_shared<T>(); }));
}

// Drops everything provided or made, the newest first.
void ResetRunState();

}  // namespace tilehaven
