// Preferences that live in memory. Pass the same object to a second `VirtualPlatform` to play a restart.
#pragma once

#include <map>

#include "platform/preferences.h"

namespace tilehaven::sim {

class MemoryPreferences final : public platform::Preferences {
 public:
  using Map = std::map<std::string, Value, std::less<>>;

  const Map& Values() const { return values; }

  void DeleteKey(std::string_view key) override { values.erase(std::string(key)); }
  void DeleteAll() override { values.clear(); }

 private:
  std::optional<Value> Read(std::string_view key) const override {
    const auto found = values.find(key);
    return found == values.end() ? std::nullopt : std::optional(found->second);
  }
  void Write(std::string_view key, Value value) override { values[std::string(key)] = std::move(value); }

  Map values;
};

}  // namespace tilehaven::sim
