#include "model/codec/json_value.h"

#include "base/format.h"

namespace tilehaven::model {

JsonValue JsonValue::FromValidJson(std::string json) {
  JsonValue value;
  value.json = std::move(json);
  return value;
}

std::string JsonValue::ToString() const {
  if (IsNull() || json.starts_with('"')) return As<std::string>();
  if (json == "true" || json == "false") return ToText(As<bool>());
  return json;
}

}  // namespace tilehaven::model
