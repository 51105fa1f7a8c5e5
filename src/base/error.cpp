/*
 * Builds the messages for missing values and uncaught errors, with a type given by its readable
 * name.
 */
#include "base/error.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "base/log.h"

namespace tilehaven {

void ThrowMissing(std::string_view what) { throw MissingValue("missing " + std::string(what)); }

void ThrowMissing(const std::type_info& type) {
  // `__cxa_demangle` allocates with malloc, hence `std::free`. On failure it returns null and the
  // raw name is used.
  const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                    std::free);
  ThrowMissing(name ? name.get() : type.name());
}

void LogUncaught(std::string_view context, const std::exception& error) {
  log::Error("Uncaught error in " + std::string(context) + ": " + error.what());
}

}  // namespace tilehaven
