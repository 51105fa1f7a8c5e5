// How a request is turned down: a handler throws before it changes anything, and the status goes back in the reply.
#pragma once

#include "base/error.h"
#include "model/messages/response_status.h"

namespace tilehaven::standin {

using Status = model::CommonResponseStatus;
using GameStatus = model::MahjongResponseStatus;

// `what()` is the status name.
class Refusal : public Error {
 public:
  explicit Refusal(NamedEnum auto status) : Error(EnumName(status)) {}
};

void Require(bool condition, NamedEnum auto otherwise) {
  if (!condition) throw Refusal(otherwise);
}

}  // namespace tilehaven::standin
