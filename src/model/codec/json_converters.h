// The wire's rules for dates, enums and type tags, which the JSON reader and writer share. They keep no state.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/date_time.h"
#include "base/type_info.h"

namespace tilehaven::model {

// {"$date":"2026-12-18T11:04:46.123+0800"}
class JsonDateConverter {
 public:
  static constexpr std::string_view MEMBER = "$date";

  // A date or an optional one.
  static bool CanConvert(const Type& type);
  static void WriteJson(std::string& json, DateTime date);
  // `text` is absent where the JSON has none. Without a date the value becomes null, or else the zero date.
  static void ReadJson(std::optional<std::string_view> text, const Type& type, void* value);

  // The fields as they are held, then the offset that goes with them.
  static std::string ToISODate(DateTime date);
  // Needs a time to the second. A text with an offset gives a local date.
  static std::optional<DateTime> FromISODate(std::string_view text);
};

// Enums travel by name.
class JsonNullableEnumConverter {
 public:
  // An enum or an optional one.
  static bool CanConvert(const Type& type);
  static bool IsNullableType(const Type& type) { return type.kind == TypeKind::Nullable; }
  static void WriteJson(std::string& json, const EnumType& type, const void* value);
  // Without a declared name an optional enum becomes null and a plain one "Unknown". False when it has no such value.
  [[nodiscard]] static bool ReadJson(std::optional<std::string_view> name, const Type& type, void* value);
};

// Marks a family of records whose members are told apart by a type tag.
struct JsonTypeInfo {
  const ClassInfo& (*root)();
  std::string_view propertyName;
};

// Only the outermost record of a text is tagged; nested ones are of the class that their field declares.
class JsonModelConverter {
 public:
  static bool CanConvert(const ClassInfo& type);
  // Null for a class without a type tag.
  static const JsonTypeInfo* TypeInfoOf(const ClassInfo& type);
  // The class to build for a tag. The peer chooses the tag, so a known class outside the requested family throws.
  static const ClassInfo& ChooseClass(const ClassInfo& requested, std::string_view tag);
};

}  // namespace tilehaven::model
