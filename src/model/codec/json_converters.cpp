/*
 * Turns dates and enum values into JSON text and back, and picks the class that a tagged record is
 * built as. The reading functions write through an untyped pointer, which must address a value of
 * exactly the given type. Unusable dates and undeclared enum names do not throw here: they become
 * null or a fallback value, or the caller is told by a false result. A known tag outside the
 * requested class does throw.
 */
#include "model/codec/json_converters.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <iterator>

#include "base/class_registry.h"
#include "base/format.h"
#include "base/text.h"
#include "model/codec/record_classes.h"
#include "model/codec/request_message.h"
#include "model/codec/response_message.h"
#include "model/config/config.h"

namespace tilehaven::model {
namespace {

constexpr JsonTypeInfo TAGGED_FAMILIES[] = {
    {&RequestMessage::Class, "_class"},
    {&ResponseMessage::Class, "_class"},
    {&Config::Class, "_id"},
};

const NullableType* AsNullable(const Type& type) {
  return JsonNullableEnumConverter::IsNullableType(type) ? static_cast<const NullableType*>(&type) : nullptr;
}

const Type& Underlying(const Type& type) {
  const NullableType* nullable = AsNullable(type);
  return nullable ? nullable->Inner() : type;
}

// The size of a number in at least `width` digits, as the date patterns write it.
void AppendPadded(std::string& text, int value, size_t width) {
  char digits[16];
  // The sign is dropped because ToISODate writes that of the offset itself: -3 in two digits gives
  // 03.
  const char* end = std::to_chars(digits, std::end(digits), std::abs(value)).ptr;
  const auto length = static_cast<size_t>(end - digits);
  if (length < width) text.append(width - length, '0');
  text.append(digits, length);
}

}  // namespace

bool JsonDateConverter::CanConvert(const Type& type) { return Underlying(type).kind == TypeKind::Date; }

void JsonDateConverter::WriteJson(std::string& json, DateTime date) {
  json.append("{\"").append(MEMBER).append("\":\"").append(ToISODate(date)).append("\"}");
}

void JsonDateConverter::ReadJson(std::optional<std::string_view> text, const Type& type, void* value) {
  const std::optional<DateTime> date = text ? FromISODate(*text) : std::nullopt;
  // For an optional type, `value` is redirected to the inner date that Emplace makes, so the
  // assignment below serves both cases.
  if (const NullableType* nullable = AsNullable(type)) {
    if (!date) return nullable->Clear(value);
    value = nullable->Emplace(value);
  }
  *static_cast<DateTime*>(value) = date.value_or(DateTime());
}

std::string JsonDateConverter::ToISODate(DateTime date) {
  // A UTC date is written with +0000, any other with the local offset that holds at that date.
  const TimeSpan offset = date.Kind() == DateTimeKind::Utc ? TimeSpan::Zero() : TimeZone::LocalOffset(date);
  // What the patterns "yyyy-MM-dd'T'HH:mm:ss.fff" and "hhmm" write, without reading them at every date.
  std::string text;
  // 23 characters up to the milliseconds and 5 for the offset.
  text.reserve(28);
  AppendPadded(text, date.Year(), 4);
  text += '-';
  AppendPadded(text, date.Month(), 2);
  text += '-';
  AppendPadded(text, date.Day(), 2);
  text += 'T';
  AppendPadded(text, date.Hour(), 2);
  text += ':';
  AppendPadded(text, date.Minute(), 2);
  text += ':';
  AppendPadded(text, date.Second(), 2);
  text += '.';
  AppendPadded(text, date.Millisecond(), 3);
  text += offset < TimeSpan::Zero() ? '-' : '+';
  AppendPadded(text, offset.Hours(), 2);
  AppendPadded(text, offset.Minutes(), 2);
  return text;
}

std::optional<DateTime> JsonDateConverter::FromISODate(std::string_view text) {
  constexpr std::string_view SHORTEST = "yyyy-MM-ddTHH:mm:ss";
  // The last colon of the pattern is at index 16. The length alone would let 2026-12-18T11:04+0800
  // pass, which has 21 characters but no seconds; its plus sign at that index rejects it.
  if (text.size() < SHORTEST.size() || text[SHORTEST.find('T')] != 'T' || text[SHORTEST.rfind(':')] != ':') return {};
  const std::optional<DateTime> date = DateTime::ParseIso(text);
  return date && date->Kind() == DateTimeKind::Utc ? date->ToLocalTime() : date;
}

bool JsonNullableEnumConverter::CanConvert(const Type& type) { return Underlying(type).kind == TypeKind::Enum; }

void JsonNullableEnumConverter::WriteJson(std::string& json, const EnumType& type, const void* value) {
  json.append("\"").append(type.Table().NameOf(type.Get(value))).append("\"");
}

bool JsonNullableEnumConverter::ReadJson(std::optional<std::string_view> name, const Type& type, void* value) {
  // The cast is unchecked, so callers must pass a type that CanConvert accepts.
  const auto& enumType = static_cast<const EnumType&>(Underlying(type));
  std::optional<int64_t> number = name ? enumType.Table().Find(*name) : std::nullopt;
  if (const NullableType* nullable = AsNullable(type)) {
    // Cleared first, so that an undeclared name leaves null and not the earlier value, and still
    // counts as success.
    nullable->Clear(value);
    if (!number) return true;
    value = nullable->Emplace(value);
  } else if (!number) {
    // The fallback is found by name, in any case, since its number may differ between enums.
    // Without one, the value stays as it was.
    const auto& entries = enumType.Table().Entries();
    const auto unknown =
        std::ranges::find_if(entries, [](const auto& entry) { return EqualsIgnoreCase(entry.name, "Unknown"); });
    if (unknown == entries.end()) return false;
    number = unknown->value;
  }
  enumType.Set(value, *number);
  return true;
}

bool JsonModelConverter::CanConvert(const ClassInfo& type) { return type.IsA(Model::Class()); }

const JsonTypeInfo* JsonModelConverter::TypeInfoOf(const ClassInfo& type) {
  for (const JsonTypeInfo& family : TAGGED_FAMILIES) {
    if (type.IsA(family.root())) return &family;
  }
  return nullptr;
}

const ClassInfo& JsonModelConverter::ChooseClass(const ClassInfo& requested, std::string_view tag) {
  // An unknown tag falls back to the requested class. A known one must be that class or derive
  // from it, because ReadJsonRecord casts the new object on the strength of this check.
  const ClassInfo* tagged = RecordClasses().Find(tag);
  if (!tagged) return requested;
  if (!tagged->IsA(requested)) throw FormatError(Format("Cannot cast {0} to {1}", tagged->Name(), requested.Name()));
  return *tagged;
}

}  // namespace tilehaven::model
