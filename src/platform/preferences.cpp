/*
 * Builds the typed getters on the virtual Read that a backend supplies, with one lookup for each
 * call.
 */
#include "platform/preferences.h"

#include "base/run_state.h"

namespace tilehaven::platform {

int Preferences::GetInt(std::string_view key, int fallback) const {
  const std::optional<Value> value = Read(key);
  // Nothing is converted: a stored text "7" gives `fallback`, not 7.
  return value && std::holds_alternative<int>(*value) ? std::get<int>(*value) : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
  const std::optional<Value> value = Read(key);
  return value && std::holds_alternative<std::string>(*value) ? std::get<std::string>(*value) : std::string(fallback);
}

}  // namespace tilehaven::platform

namespace tilehaven {
INSTANTIATE_USE(platform::Preferences);
}  // namespace tilehaven
