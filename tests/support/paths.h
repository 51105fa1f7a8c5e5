// Where tests find the checkout and what was built from it.
#pragma once

#include <filesystem>

namespace tilehaven::test {

std::filesystem::path SourceDir();
std::filesystem::path BinaryDir();
std::filesystem::path ContentDir();

}  // namespace tilehaven::test
