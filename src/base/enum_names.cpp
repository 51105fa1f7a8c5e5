/*
 * Pairs the comma-separated names with the values, in order, and then searches the resulting list
 * from the front in either direction. An enum is small enough that no index is kept.
 */
#include "base/enum_names.h"

#include <algorithm>

#include "base/error.h"

namespace tilehaven {

EnumTable::EnumTable(std::string_view typeName, std::string_view names, std::span<const int64_t> values)
    : typeName(typeName) {
  for (const int64_t value : values) {
    // There must be a name for each value. "EAST, friend_" yields "EAST" and then "friend".
    names.remove_prefix(names.find_first_not_of(", "));
    std::string_view name = names.substr(0, names.find_first_of(", "));
    names.remove_prefix(name.size());
    if (name.ends_with('_')) name.remove_suffix(1);
    entries.push_back({std::string(name), value});
  }
}

std::optional<int64_t> EnumTable::Find(std::string_view name) const {
  const auto entry = std::ranges::find(entries, name, &Entry::name);
  return entry == entries.end() ? std::nullopt : std::optional(entry->value);
}

int64_t EnumTable::Parse(std::string_view name) const {
  if (const std::optional<int64_t> value = Find(name)) return *value;
  throw FormatError("\"" + std::string(name) + "\" is not a value of " + std::string(typeName));
}

const std::string& EnumTable::NameOf(int64_t value) const {
  // When two names share a value, the one declared first is returned.
  const auto entry = std::ranges::find(entries, value, &Entry::value);
  if (entry == entries.end()) throw FormatError(std::to_string(value) + " is not a value of " + std::string(typeName));
  return entry->name;
}

}  // namespace tilehaven
