// The names of an enum's values, declared once beside the enum, in its namespace:
//
//   enum class Wind { EAST, SOUTH, WEST };
//   ENUM_NAMES(Wind, EAST, SOUTH, WEST);
//
// A name that C++ refuses gets a trailing underscore (friend_, EOF_), which is left out of its text.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace tilehaven {

class EnumTable {
 public:
  struct Entry {
    std::string name;
    int64_t value;
  };

  // `names` is the comma-separated list of the values' names.
  EnumTable(std::string_view typeName, std::string_view names, std::span<const int64_t> values);

  template <class E, size_t N>
  static EnumTable Of(std::string_view typeName, std::string_view names, const E (&values)[N]) {
    std::array<int64_t, N> numbers;
    for (size_t i = 0; i < N; ++i) numbers[i] = static_cast<int64_t>(values[i]);
    return {typeName, names, numbers};
  }

  std::string_view TypeName() const { return typeName; }
  const std::vector<Entry>& Entries() const { return entries; }
  std::optional<int64_t> Find(std::string_view name) const;
  // These two throw for what the enum does not declare.
  int64_t Parse(std::string_view name) const;
  const std::string& NameOf(int64_t value) const;

 private:
  std::string_view typeName;
  std::vector<Entry> entries;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E value) { EnumTableOf(value); };

template <NamedEnum E>
const std::string& EnumName(E value) {
  return EnumTableOf(value).NameOf(static_cast<int64_t>(value));
}

// Names are matched exactly. An unknown one throws.
template <NamedEnum E>
E ParseEnum(std::string_view name) {
  return static_cast<E>(EnumTableOf(E{}).Parse(name));
}

template <NamedEnum E>
std::optional<E> TryParseEnum(std::string_view name) {
  const std::optional<int64_t> value = EnumTableOf(E{}).Find(name);
  return value ? std::optional(static_cast<E>(*value)) : std::nullopt;
}

template <NamedEnum E>
std::vector<E> EnumValues() {
  std::vector<E> values;
  for (const EnumTable::Entry& entry : EnumTableOf(E{}).Entries()) values.push_back(static_cast<E>(entry.value));
  return values;
}

}  // namespace tilehaven

#define ENUM_NAMES(Enum, ...)                                                                       \
  [[maybe_unused]] inline const ::tilehaven::EnumTable& EnumTableOf(Enum) {                         \
    using enum Enum;                                                                                \
    static const auto table = ::tilehaven::EnumTable::Of<Enum>(#Enum, #__VA_ARGS__, {__VA_ARGS__}); \
    return table;                                                                                   \
  }                                                                                                 \
  static_assert(std::is_enum_v<Enum>)
