// Sets an environment variable for one test, and puts back what was there.
#pragma once

#include <optional>
#include <string>

namespace tilehaven::test {

class ScopedVariable {
 public:
  ScopedVariable(std::string name, const std::string& value);
  ~ScopedVariable();
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  std::string name;
  std::optional<std::string> before;
};

}  // namespace tilehaven::test
