// The form "<id>_<level>", in which sprite libraries name the levels of one thing.
#pragma once

#include <string_view>

namespace tilehaven::core {

struct LeveledName {
  // Both point into the name, and both are all of it when it has no underscore.
  explicit LeveledName(std::string_view name)
      : id(name.substr(0, name.rfind('_'))), level(name.substr(name.rfind('_') + 1)) {}

  std::string_view id;
  std::string_view level;
};

}  // namespace tilehaven::core
