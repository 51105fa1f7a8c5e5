// Enum values against their names, which is how the wire carries them. Names are compared exactly.
#pragma once

#include <optional>
#include <string_view>

#include "base/enum_names.h"
#include "base/error.h"

namespace tilehaven::model {

class EnumUtil {
 public:
  using Name = std::optional<std::string_view>;

  // An absent or unknown name throws.
  template <NamedEnum E>
  static E ToEnum(Name name) {
    if (!name) ThrowMissing("enum name");
    return ParseEnum<E>(*name);
  }

  // Whether the text names any of the values.
  static bool EqualsEnum([[maybe_unused]] Name name, NamedEnum auto... values) {
    return (EqualsString(values, name) || ...);
  }
  static bool NotEqualsEnum(Name name, NamedEnum auto... values) { return !EqualsEnum(name, values...); }
  static bool EqualsString(NamedEnum auto value, Name name) { return name && *name == EnumName(value); }
};

}  // namespace tilehaven::model
