// Shared ownership of a record. Following an empty pointer throws instead of crashing.
#pragma once

#include <concepts>
#include <memory>
#include <utility>

#include "base/error.h"

namespace tilehaven {

template <class T>
class Shared {
 public:
  Shared() = default;
  Shared(std::nullptr_t) {}
  template <class U>
    requires std::convertible_to<U*, T*>
  Shared(std::shared_ptr<U> other) : pointer(std::move(other)) {}
  template <class U>
    requires std::convertible_to<U*, T*>
  Shared(const Shared<U>& other) : pointer(other.Pointer()) {}

  explicit operator bool() const { return pointer != nullptr; }
  T* operator->() const {
    if (!pointer) ThrowMissing(typeid(T*));
    return pointer.get();
  }
  T& operator*() const { return *operator->(); }
  T* Get() const { return pointer.get(); }
  const std::shared_ptr<T>& Pointer() const { return pointer; }

  // The same record as a derived class, or empty when it is of another class.
  template <class U>
  Shared<U> As() const {
    return std::dynamic_pointer_cast<U>(pointer);
  }

  bool operator==(const Shared&) const = default;

 private:
  std::shared_ptr<T> pointer;
};

template <class T, class... Arguments>
Shared<T> MakeShared(Arguments&&... arguments) {
  return std::make_shared<T>(std::forward<Arguments>(arguments)...);
}

}  // namespace tilehaven
