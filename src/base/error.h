// Errors that end one operation, and the guard that keeps them from ending the program.
#pragma once

#include <exception>
#include <stdexcept>
#include <string_view>

namespace tilehaven {

class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A text does not have the form that was asked for.
class FormatError : public Error {
 public:
  using Error::Error;
};

// An empty handle or record pointer was followed, or a key was not there.
class MissingValue : public Error {
 public:
  using Error::Error;
};

[[noreturn]] void ThrowMissing(std::string_view what);
[[noreturn]] void ThrowMissing(const std::type_info& type);

void LogUncaught(std::string_view context, const std::exception& error);

// Runs the operation and logs what it throws. Tells whether it ran to its end.
template <class Operation>
bool Guard(std::string_view context, Operation&& operation) {
  try {
    operation();
    return true;
  } catch (const std::exception& error) {
    LogUncaught(context, error);
    return false;
  }
}

}  // namespace tilehaven
