// The verdict on a name or a code that the player typed, before it is sent.
#pragma once

#include <string>

namespace tilehaven::core {

struct PlayerValidationResult {
  bool result = false;
  std::string reason;  // Localised: why it is refused, or a note on one that is accepted.
};

}  // namespace tilehaven::core
