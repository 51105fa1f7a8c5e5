#include "standin/link/kept_json.h"

#include <utility>

#include "base/type_info.h"
#include "model/codec/json_util.h"

namespace tilehaven::standin {

using model::JsonUtil;

void KeptJson::Keep(Shared<const model::ResponseMessage> record) {
  // Without its class's name inside, a record is written otherwise alone, where that name is its tag.
  if (record->_class != record->GetClass().Name()) return;
  const void* address = AddressOf(*record);
  kept.try_emplace(address, Kept{std::move(record), {}});
}

void KeptJson::Drop(const model::ResponseMessage& record) { kept.erase(AddressOf(record)); }

std::string KeptJson::ToJson(const model::Model& record) {
  if (kept.empty()) return JsonUtil::ToJson(record);
  if (const std::string* text = Find(record.GetClass(), AddressOf(record))) return *text;
  return JsonUtil::ToJson(record, [this](const ClassInfo& type, const void* address) { return Find(type, address); });
}

// A field that declares another class, such as a base, would write only some of the record.
const std::string* KeptJson::Find(const ClassInfo& type, const void* address) {
  const auto found = kept.find(address);
  if (found == kept.end() || &found->second.record->GetClass() != &type) return nullptr;
  std::string& json = found->second.json;
  if (json.empty()) json = JsonUtil::ToJson(*found->second.record);
  return &json;
}

}  // namespace tilehaven::standin
