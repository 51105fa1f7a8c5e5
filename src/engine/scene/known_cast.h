// A dynamic_cast whose answer is found once for each class of object met. The scene's searches cast every component
// of an object to find one kind, and the walk of the class tree took a sizeable share of each frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/scene/component.h"

namespace tilehaven::engine {
namespace detail {

// From the class of an object to where the wanted class lies in it, counted from the pointer that was cast.
class CastTable {
 public:
  static constexpr std::ptrdiff_t NOT_ONE = PTRDIFF_MIN;

  // Null for a class not met yet.
  const std::ptrdiff_t* Find(const std::type_info* type) const {
    if (slots.empty()) return nullptr;
    for (size_t i = Start(type);; i = (i + 1) & (slots.size() - 1)) {
      if (slots[i].type == type) return &slots[i].offset;
      if (!slots[i].type) return nullptr;
    }
  }

  void Add(const std::type_info* type, std::ptrdiff_t offset) {
    if ((used + 1) * 2 > slots.size()) Grow();
    size_t i = Start(type);
    while (slots[i].type) i = (i + 1) & (slots.size() - 1);
    slots[i] = {type, offset};
    ++used;
  }

 private:
  struct Slot {
    const std::type_info* type = nullptr;
    std::ptrdiff_t offset = 0;
  };

  size_t Start(const std::type_info* type) const {
    return static_cast<size_t>((reinterpret_cast<uintptr_t>(type) >> 4) * 0x9E3779B97F4A7C15ULL >> 40) &
           (slots.size() - 1);
  }

  void Grow() {
    std::vector<Slot> old = std::exchange(slots, std::vector<Slot>(slots.empty() ? 64 : slots.size() * 2));
    used = 0;
    for (const Slot& slot : old) {
      if (slot.type) Add(slot.type, slot.offset);
    }
  }

  std::vector<Slot> slots;
  size_t used = 0;
};

}  // namespace detail

// The same as dynamic_cast<To*>(from). From must occur once in every class that is cast, so that where To lies from
// it depends on the class alone. Keyed by the address of the class's type: were one class to have two, it is merely
// found twice.
template <class To, class From>
To* KnownCast(From* from) {
  if constexpr (std::is_base_of_v<std::remove_cv_t<To>, std::remove_cv_t<From>>) {
    return from;
  } else if constexpr (std::is_final_v<To>) {
    // The compiler makes this a comparison of the class's table, which beats any look-up.
    return dynamic_cast<To*>(from);
  } else {
    if (!from) return nullptr;
    thread_local detail::CastTable table;
    const std::type_info* type = &typeid(*from);
    auto* bytes = reinterpret_cast<std::conditional_t<std::is_const_v<From>, const char*, char*>>(from);
    if (const std::ptrdiff_t* offset = table.Find(type)) {
      return *offset == detail::CastTable::NOT_ONE ? nullptr : reinterpret_cast<To*>(bytes + *offset);
    }
    To* cast = dynamic_cast<To*>(from);
    table.Add(type, cast ? reinterpret_cast<const char*>(cast) - bytes : detail::CastTable::NOT_ONE);
    return cast;
  }
}

// The same as object.Get<T>(): the first of its components that is a T.
template <class T>
Handle<T> FindComponent(const SceneObject& object) {
  for (int i = 0, count = object.ComponentCount(); i < count; ++i) {
    if (T* match = KnownCast<T>(&object.ComponentAt(i))) return match;
  }
  return nullptr;
}

}  // namespace tilehaven::engine
