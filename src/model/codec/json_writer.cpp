#include "model/codec/json_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "base/error.h"
#include "base/format.h"
#include "base/text.h"
#include "model/codec/json_converters.h"
#include "model/codec/json_value.h"

namespace tilehaven::model {
namespace {

// Credentials, and the compressed texts that can hold them. A guest's user id is its whole credential.
constexpr std::string_view SECRET_FIELDS[] = {
    "requestLoginAccessToken",
    "requestLoginUserID",
    "requestExistingUserID",
    "requestDeviceID",  // A guest logs in with nothing else.
    "requestPlayerFCMToken",
    "playerSecret",
    "playerFCMToken",
    "responsePlayerData",
    "responseReconnectTableData",
    "requestAuthData",
    "requestMessageData",
    "responseMessageData",
};

bool IsNull(const Type& type, const void* value) {
  return type.kind == TypeKind::Nullable && !static_cast<const NullableType&>(type).Get(value);
}

}  // namespace

void JsonWriter::Write(const Type& type, const void* value) {
  switch (type.kind) {
    case TypeKind::Bool:
      json += *static_cast<const bool*>(value) ? "true" : "false";
      return;
    case TypeKind::Int32:
      return WriteNumber<int32_t>(value);
    case TypeKind::Int64:
      return WriteNumber<int64_t>(value);
    case TypeKind::Float:
      return WriteNumber<float>(value);
    case TypeKind::Double:
      return WriteNumber<double>(value);
    case TypeKind::String:
      return WriteString(*static_cast<const std::string*>(value));
    case TypeKind::Date:
      return JsonDateConverter::WriteJson(json, *static_cast<const DateTime*>(value));
    case TypeKind::Enum:
      return JsonNullableEnumConverter::WriteJson(json, static_cast<const EnumType&>(type), value);
    case TypeKind::Nullable: {
      const auto& nullable = static_cast<const NullableType&>(type);
      if (const void* inner = nullable.Get(value)) return Write(nullable.Inner(), inner);
      json += "null";
      return;
    }
    case TypeKind::List:
      return WriteList(static_cast<const ListType&>(type), value);
    case TypeKind::Map:
      return WriteMap(static_cast<const MapType&>(type), value);
    case TypeKind::Record:
      return WriteRecord(static_cast<const RecordType&>(type).Class(), value);
    case TypeKind::Custom:
      if (&type != &TYPE_OF<JsonValue>) throw Error("a field of this type has no JSON form");
      json += static_cast<const JsonValue*>(value)->Json();
      return;
  }
}

void JsonWriter::WriteRecord(const ClassInfo& type, const void* record, std::string_view tagName) {
  json += '{';
  if (!tagName.empty()) {
    WriteName(tagName);
    WriteString(type.Name());
    json += ',';
  }
  for (const Field& field : type.Fields()) {
    if (field.name != tagName) WriteField(field, record);
  }
  Close('}');
}

void JsonWriter::WriteField(const Field& field, const void* record) {
  WriteName(field.name);
  if (maskSecrets && std::ranges::count(SECRET_FIELDS, field.name) > 0 && !IsNull(*field.type, field.In(record))) {
    WriteString("***");
  } else {
    Write(*field.type, field.In(record));
  }
  json += ',';
}

void JsonWriter::WriteList(const ListType& type, const void* list) {
  json += '[';
  for (size_t i = 0; i < type.Size(list); ++i) {
    Write(type.Element(), type.At(list, i));
    json += ',';
  }
  Close(']');
}

void JsonWriter::WriteMap(const MapType& type, const void* map) {
  json += '{';
  for (size_t i = 0; i < type.Size(map); ++i) {
    WriteName(type.KeyAt(map, i));
    Write(type.Value(), type.ValueAt(map, i));
    json += ',';
  }
  Close('}');
}

void JsonWriter::WriteName(std::string_view name) {
  WriteString(name);
  json += ':';
}

void JsonWriter::WriteString(std::string_view text) {
  json += '"';
  for (size_t position = 0; position < text.size();) {
    const auto byte = static_cast<uint8_t>(text[position]);
    if (byte >= 0x80) {
      // Decoding it replaces invalid UTF-8, for which a peer would refuse the whole message.
      AppendUtf8(json, NextCodePoint(text, position));
      continue;
    }
    ++position;
    if (byte < ' ') {
      json += Format("\\u{0:X4}", int{byte});
    } else {
      if (byte == '"' || byte == '\\') json += '\\';
      json += static_cast<char>(byte);
    }
  }
  json += '"';
}

template <class Number>
void JsonWriter::WriteNumber(const void* value) {
  const Number number = *static_cast<const Number*>(value);
  if (!std::isfinite(number)) throw FormatError("JSON cannot hold a number that is not finite");
  char digits[32];
  json.append(digits, std::to_chars(digits, std::end(digits), number).ptr);
}

void JsonWriter::Close(char bracket) {
  if (json.back() == ',') json.pop_back();
  json += bracket;
}

}  // namespace tilehaven::model
