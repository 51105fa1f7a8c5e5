// Binary data, as distinct from text.
#pragma once

#include <cstdint>
#include <vector>

namespace tilehaven::model {

using Bytes = std::vector<uint8_t>;

}  // namespace tilehaven::model
