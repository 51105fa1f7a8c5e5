#include "model/codec/json_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "base/error.h"
#include "base/format.h"
#include "base/json_text.h"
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
    case TypeKind::Record: {
      const ClassInfo& record = static_cast<const RecordType&>(type).Class();
      if (const std::string* text = known ? (*known)(record, value) : nullptr) {
        json += *text;
        return;
      }
      return WriteRecord(record, value);
    }
    case TypeKind::Custom:
      if (&type != &TYPE_OF<JsonValue>) throw Error("a field of this type has no JSON form");
      json += static_cast<const JsonValue*>(value)->Json();
      return;
  }
}

void JsonWriter::WriteRecord(const ClassInfo& type, const void* record, std::string_view tagName) {
  // Keyed by address, but each entry is checked against its field's name, so a table made again at the same
  // address is still written right.
  thread_local std::unordered_map<const ClassInfo*, std::vector<NamePlan>> plans;
  std::vector<NamePlan>& plan = plans[&type];
  const std::vector<Field>& fields = type.Fields();
  // Sized before any field is written, so that a record of the same class inside leaves the entries in place.
  if (plan.size() != fields.size()) plan.resize(fields.size());
  json += '{';
  if (!tagName.empty()) {
    WriteName(tagName);
    WriteString(type.Name());
    json += ',';
  }
  for (size_t i = 0; i < fields.size(); ++i) {
    const Field& field = fields[i];
    if (field.name != tagName) WriteField(field, PlanOf(plan, i, field.name), record);
  }
  Close('}');
}

const JsonWriter::NamePlan& JsonWriter::PlanOf(std::vector<NamePlan>& plan, size_t index, std::string_view name) {
  NamePlan& entry = plan[index];
  if (entry.quoted.empty() || entry.name != name) {
    // Written by the same code as any other text, so that the bytes stay the same.
    JsonWriter quoting(false);
    quoting.WriteName(name);
    entry = {std::string(name), quoting.Take(), std::ranges::count(SECRET_FIELDS, name) > 0};
  }
  return entry;
}

void JsonWriter::WriteField(const Field& field, const NamePlan& name, const void* record) {
  json += name.quoted;
  if (maskSecrets && name.isSecret && !IsNull(*field.type, field.In(record))) {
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
  constexpr std::string_view HEX = "0123456789ABCDEF";
  json += '"';
  // Runs of characters that stand as they are go in whole.
  size_t run = 0;
  for (size_t position = 0; position < text.size();) {
    const auto byte = static_cast<uint8_t>(text[position]);
    if (byte >= 0x80) {
      // Decoding it replaces invalid UTF-8, for which a peer would refuse the whole message. Valid UTF-8 is written
      // back as it was.
      const size_t start = position;
      if (NextCodePoint(text, position) != REPLACEMENT_CHARACTER || position - start > 1) continue;
      json.append(text.data() + run, start - run);
      AppendUtf8(json, REPLACEMENT_CHARACTER);
      run = position;
      continue;
    }
    if (byte >= ' ' && byte != '"' && byte != '\\') {
      position = JsonPlainUntil(text, position + 1, true);
      continue;
    }
    json.append(text.data() + run, position - run);
    if (byte < ' ') {
      json.append({'\\', 'u', '0', '0', HEX[byte >> 4], HEX[byte & 15]});
    } else {
      json.append({'\\', static_cast<char>(byte)});
    }
    run = ++position;
  }
  json.append(text.data() + run, text.size() - run);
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
