// How the outcome of a request reaches whoever sent it.
#pragma once

#include <string>

#include "base/callback.h"
#include "base/shared.h"

namespace tilehaven::model {
class RequestMessage;
class ResponseMessage;

namespace request {
class RequestJoinPrivateRoom;
class RequestJoinTable;
class RequestLeaveTable;
class RequestListenPrivateRoom;
class RequestLogin;
class RequestSetTablePlayerReady;
class RequestUnbindLogin;
}  // namespace request

namespace response {
class ResponseGameConfig;
class ResponseJoinTable;
class ResponseLogin;
class ResponseMatchEnd;
class ResponseMatchReplay;
class ResponseServerStatus;
}  // namespace response
}  // namespace tilehaven::model

namespace tilehaven::core {

// Takes any decoded reply: it may report a failure, and may be of another class than was expected.
using ResponseCallback = Callback<Shared<model::ResponseMessage>>;
// Takes a status name such as "ERR_TIMEOUT", or a fixed error text.
using ErrorCallback = Callback<std::string>;

}  // namespace tilehaven::core
