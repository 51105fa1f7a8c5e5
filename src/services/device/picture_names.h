// Names of the pictures that the game saves or shares: the product's name, "_", the UTC time in Unix milliseconds, and
// the extension. Two pictures of one run never get the same name, though they are named in the same millisecond.
#pragma once

#include <string>
#include <string_view>

namespace tilehaven::services {

std::string PictureFileName(std::string_view product, std::string_view extension);

}  // namespace tilehaven::services
