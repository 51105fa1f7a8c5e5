// The JSON of records that are shared and never change once made, such as the steps as a seat saw them: a match's
// whole description holds them all again, and each push of a step one of them.
#pragma once

#include <string>
#include <unordered_map>

#include "base/shared.h"
#include "model/codec/response_message.h"

namespace tilehaven::standin {

class KeptJson {
 public:
  // From now on the record is written once, when a message first holds it, and then as that text. It must not change
  // while it is kept. Only responses are kept, and only those that hold their class's name: it leads them alone and
  // inside another alike.
  void Keep(Shared<const model::ResponseMessage> record);
  void Drop(const model::ResponseMessage& record);
  size_t Count() const { return kept.size(); }

  // As JsonUtil::ToJson writes it.
  std::string ToJson(const model::Model& record);

 private:
  struct Kept {
    Shared<const model::ResponseMessage> record;
    std::string json;  // Empty until it is first written.
  };

  const std::string* Find(const ClassInfo& type, const void* address);

  std::unordered_map<const void*, Kept> kept;  // By the address of the whole record.
};

}  // namespace tilehaven::standin
