// Classes by name. It is filled by plain calls, never by static constructors, which a static library would drop.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/ordered_map.h"
#include "base/reflected.h"

namespace tilehaven {

class ClassRegistry {
 public:
  template <class... Classes>
  void Add() {
    (Add(Classes::Class()), ...);
  }
  // Throws when the name is taken by another class.
  void Add(const ClassInfo& info);

  // By its full name, or null.
  const ClassInfo* Find(std::string_view name) const { return classes.ValueOr(name); }
  std::vector<const ClassInfo*> All() const { return classes.Values(); }
  size_t Size() const { return classes.size(); }

 private:
  OrderedMap<std::string, const ClassInfo*> classes;
};

}  // namespace tilehaven
