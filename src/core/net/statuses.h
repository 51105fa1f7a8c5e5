// Questions about a reply's status, and the report of a failure.
#pragma once

#include <string>

#include "base/log.h"
#include "core/net/replies.h"
#include "model/codec/response_message.h"
#include "model/messages/response_status.h"

namespace tilehaven::core {

// An absent status is none of them, not even SUCCESS; `IsResponseSuccess` is the lenient rule.
bool HasStatus(const model::ResponseMessage& response, NamedEnum auto... statuses) {
  return ((response.responseStatus == EnumName(statuses)) || ...);
}

// Logs the error as "{0}" of the warning `format`, and passes it on.
inline ErrorCallback WarnAndReport(std::string format, ErrorCallback onError) {
  return {NO_OWNER, [format, onError](const std::string& error) {
            log::Warning(format, error);
            onError(error);
          }};
}

}  // namespace tilehaven::core
