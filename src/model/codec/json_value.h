// A field that may hold any JSON value, such as a mail's variable. It is kept as its JSON text and read on demand.
//
//   int64_t rank = row.playerData.ValueOr("playerRank").TryAs<int64_t>().value_or(0);
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "model/codec/json_util.h"

namespace tilehaven::model {

class JsonValue {
 public:
  // Null.
  JsonValue() = default;

  template <class T>
  static JsonValue Of(const T& value) {
    return FromValidJson(JsonUtil::ToJson(value));
  }
  static JsonValue Of(const char* text) { return Of(std::string(text)); }
  static JsonValue FromValidJson(std::string json);

  const std::string& Json() const { return json; }
  bool IsNull() const { return json == "null"; }
  // As a player would read it: a text without its quotes, "True" or "False", nothing for null, and JSON for the rest.
  std::string ToString() const;

  // Throws FormatError when the value does not fit a T.
  template <class T>
  Decoded<T> As() const {
    return JsonUtil::FromJson<T>(json);
  }
  // None for null, and when the value does not fit a T.
  template <class T>
  std::optional<Decoded<T>> TryAs() const {
    if (IsNull()) return std::nullopt;
    try {
      return As<T>();
    } catch (const FormatError&) {
      return std::nullopt;
    }
  }

  bool operator==(const JsonValue&) const = default;

 private:
  std::string json = "null";
};

}  // namespace tilehaven::model

template <>
struct tilehaven::TypeFor<tilehaven::model::JsonValue> final : Describes<model::JsonValue> {
  constexpr TypeFor() : Describes(TypeKind::Custom) {}
};
