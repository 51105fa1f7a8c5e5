/*
 * Files a class under its name, accepting the same class again but not another of that name.
 */
#include "base/class_registry.h"

#include "base/type_info.h"

namespace tilehaven {

void ClassRegistry::Add(const ClassInfo& info) {
  const ClassInfo*& entry = classes[info.Name()];
  if (entry && entry != &info) throw Error("two classes are named " + info.Name());
  entry = &info;
}

}  // namespace tilehaven
