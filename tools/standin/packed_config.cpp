/*
 * Compresses the configuration's JSON once and hands out the same text while the values stay the
 * same. `PackConfig` first compares the given record with a copy of its own, walking the type
 * information through `SameFields` and `Same`. The JSON is written only when that finds a
 * difference or has no copy to work with, and it is compressed only when the text is new. A wrong
 * "different" therefore costs only time, while a wrong "same" would hand out a stale text.
 */
#include "standin/packed_config.h"

#include <cstring>

#include "base/date_time.h"
#include "base/type_info.h"
#include "model/codec/codec_util.h"
#include "model/codec/json_util.h"
#include "model/codec/json_value.h"

namespace tilehaven::standin {
namespace {

bool Same(const Type& type, const void* one, const void* other);

// Field by field, as the JSON writer visits them.
bool SameFields(const ClassInfo& type, const void* one, const void* other) {
  for (const Field& field : type.Fields()) {
    if (!Same(*field.type, field.In(one), field.In(other))) return false;
  }
  return true;
}

template <class T>
bool Equal(const void* one, const void* other) {
  return *static_cast<const T*>(one) == *static_cast<const T*>(other);
}

bool Same(const Type& type, const void* one, const void* other) {
  switch (type.kind) {
    case TypeKind::Bool:
      return Equal<bool>(one, other);
    case TypeKind::Int32:
      return Equal<int32_t>(one, other);
    case TypeKind::Int64:
      return Equal<int64_t>(one, other);
    // Bit for bit, so that 0 and -0 differ as their texts do.
    case TypeKind::Float:
      return std::memcmp(one, other, sizeof(float)) == 0;
    case TypeKind::Double:
      return std::memcmp(one, other, sizeof(double)) == 0;
    case TypeKind::String:
      return Equal<std::string>(one, other);
    case TypeKind::Date:
      return Equal<DateTime>(one, other);
    case TypeKind::Enum: {
      const auto& enumType = static_cast<const EnumType&>(type);
      return enumType.Get(one) == enumType.Get(other);
    }
    case TypeKind::Nullable: {
      const auto& nullable = static_cast<const NullableType&>(type);
      const void* inner = nullable.Get(one);
      const void* otherInner = nullable.Get(other);
      // With either side empty, the pointers are equal only when both are null: empty matches
      // empty, but not a value.
      return inner && otherInner ? Same(nullable.Inner(), inner, otherInner) : inner == otherInner;
    }
    case TypeKind::List: {
      const auto& list = static_cast<const ListType&>(type);
      const size_t size = list.Size(one);
      if (size != list.Size(other)) return false;
      for (size_t i = 0; i < size; ++i) {
        if (!Same(list.Element(), list.At(one, i), list.At(other, i))) return false;
      }
      return true;
    }
    case TypeKind::Map: {
      const auto& map = static_cast<const MapType&>(type);
      const size_t size = map.Size(one);
      if (size != map.Size(other)) return false;
      for (size_t i = 0; i < size; ++i) {
        // Entries are compared by position, so equal entries in another order count as different.
        if (map.KeyAt(one, i) != map.KeyAt(other, i) || !Same(map.Value(), map.ValueAt(one, i), map.ValueAt(other, i)))
          return false;
      }
      return true;
    }
    case TypeKind::Record:
      return SameFields(static_cast<const RecordType&>(type).Class(), one, other);
    case TypeKind::Custom:
      // Of the custom types only `JsonValue` can be compared, by its text. The type check comes
      // first because the casts hold for that type alone; another custom type counts as different,
      // which leads to writing the JSON.
      return &type == &TYPE_OF<model::JsonValue> &&
             static_cast<const model::JsonValue*>(one)->Json() == static_cast<const model::JsonValue*>(other)->Json();
  }
  return false;
}

// The last configuration packed.
struct Packed {
  std::string json;
  std::optional<std::string> packed;
  // Read back from `json`, and written as it: a configuration that holds the same values all the way down is written
  // alike, and comparing them costs far less than writing it again. Empty when it would be written otherwise.
  Shared<model::GameConfig> copy;
};

}  // namespace

// The reference is to the thread's one kept text, so a later call with another configuration
// changes what it refers to.
const std::optional<std::string>& PackConfig(const Shared<model::GameConfig>& config) {
  thread_local Packed last;
  auto& [json, packed, copy] = last;
  if (copy && config && &config->GetClass() == &copy->GetClass() &&
      SameFields(config->GetClass(), AddressOf(*config), AddressOf(*copy))) {
    return packed;
  }
  std::string written = model::JsonUtil::ToJson(config);
  // Reached with equal text when there was no usable copy, as for a null configuration: the
  // compression is still saved.
  if (written == json) return packed;
  packed = model::CodecUtil::CompressAsString(written);
  json = std::move(written);
  // Read from the text rather than shared with the caller, since a configuration changed in place
  // would otherwise be compared with itself.
  copy = config ? model::JsonUtil::FromJson<model::GameConfig>(json) : nullptr;
  if (copy && model::JsonUtil::ToJson(copy) != json) copy = nullptr;
  return packed;
}

}  // namespace tilehaven::standin
