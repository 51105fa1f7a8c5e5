// Questions about a reply's status.
#pragma once

#include "model/codec/response_message.h"
#include "model/messages/response_status.h"

namespace tilehaven::core {

// An absent status is none of them, not even SUCCESS; `IsResponseSuccess` is the lenient rule.
bool HasStatus(const model::ResponseMessage& response, NamedEnum auto... statuses) {
  return ((response.responseStatus == EnumName(statuses)) || ...);
}

}  // namespace tilehaven::core
