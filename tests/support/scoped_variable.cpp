/*
 * Swaps an environment variable for the lifetime of an object.
 */
#include "support/scoped_variable.h"

#include <cstdlib>
#include <utility>

namespace tilehaven::test {

ScopedVariable::ScopedVariable(std::string variable, const std::string& value) : name(std::move(variable)) {
  // Copied before setenv, which may invalidate the pointer. A variable set to nothing still counts
  // as present.
  if (const char* old = std::getenv(name.c_str())) before = old;
  setenv(name.c_str(), value.c_str(), 1);
}

ScopedVariable::~ScopedVariable() {
  if (before) {
    setenv(name.c_str(), before->c_str(), 1);
  } else {
    unsetenv(name.c_str());
  }
}

}  // namespace tilehaven::test
