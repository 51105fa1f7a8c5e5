// State that outlives a scene but not a run of the application. Nothing of the kind is kept in a plain static, so
// that one process can run the application many times.
//
// Most units see only run_state_fwd.h. The accessors of a type that they ask for are compiled once, in a source of the
// type's own floor, with INSTANTIATE_USE or INSTANTIATE_PER_RUN; a type of one source alone uses this header there.
#pragma once

#include <atomic>
#include <memory>
#include <type_traits>
#include <utility>

#include "base/error.h"
#include "base/run_state_fwd.h"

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

// The three accessors are always inlined, so that no unit but those that compile them for a type leaves a copy for
// the others to link against: a type that lacks its INSTANTIATE_ fails to link in every build, not only where the
// optimiser happened to inline every call.
template <class T>
[[gnu::always_inline]] T* TryUse() {
  return static_cast<T*>(detail::runSlot<T>.load(std::memory_order_acquire));
}

template <class T>
[[gnu::always_inline]] T& Use() {
  T* service = TryUse<T>();
  if (!service) ThrowMissing(typeid(T*));
  return *service;
}

template <class T>
[[gnu::always_inline]] T& PerRun() {
  if (T* state = TryUse<T>()) return *state;
  return *static_cast<T*>(
      detail::FillRunSlotOnce(detail::runSlot<T>, []() -> std::shared_ptr<void> { return std::make_shared<T>(); }));
}

// Drops everything provided or made, the newest first.
void ResetRunState();

// In namespace tilehaven itself; a type takes one of the two.
#define INSTANTIATE_USE(T) \
  template T* TryUse<T>(); \
  template T& Use<T>()
#define INSTANTIATE_PER_RUN(T) \
  template T* TryUse<T>();     \
  template T& PerRun<T>()

}  // namespace tilehaven
