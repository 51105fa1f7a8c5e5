/*
 * Turns two path macros, which the build must define, into the tests' directories.
 */
#include "support/paths.h"

namespace tilehaven::test {

std::filesystem::path SourceDir() { return TILEHAVEN_SOURCE_DIR; }
std::filesystem::path BinaryDir() { return TILEHAVEN_BINARY_DIR; }
std::filesystem::path ContentDir() { return BinaryDir() / "content"; }

}  // namespace tilehaven::test
