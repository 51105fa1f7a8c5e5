/*
 * Fills the fields that requests share and turns a request into compressed JSON and back through
 * JsonUtil. The constructor takes the type tag and the id itself and leaves the schedule to
 * SetScheduledDelay.
 */
#include "model/codec/request_message.h"

#include <algorithm>

#include "base/run_state_fwd.h"
#include "model/codec/json_util.h"
#include "platform/clock.h"
#include "platform/random.h"

namespace tilehaven::model {

DEFINE_CLASS(RequestMessage, "com.qrv.common.model.request.RequestMessage", FIELD(_class), FIELD(requestID),
             FIELD(requestSchedule), FIELD(requestScheduledDelay), FIELD(requestScheduledTime));

// An id that is given is kept, even an empty one; only an absent id is replaced by a new GUID.
RequestMessage::RequestMessage(const ClassInfo& type, int64_t scheduledDelay, std::optional<std::string> id)
    : _class(type.Name()), requestID(id ? std::move(*id) : Use<platform::Random>().Guid()) {
  SetScheduledDelay(scheduledDelay);
}

Shared<RequestMessage> RequestMessage::FromData(std::optional<std::string_view> data) {
  return JsonUtil::DecompressJson<RequestMessage>(data);
}

// Sets the three fields together so that they agree: 1500 gives true, 1500 and a time 1.5 seconds
// from now, while -20 gives false, 0 and the present time.
void RequestMessage::SetScheduledDelay(int64_t milliseconds) {
  requestSchedule = milliseconds > 0;
  requestScheduledDelay = std::max<int64_t>(milliseconds, 0);
  requestScheduledTime = Use<platform::Clock>().Now().AddMilliseconds(static_cast<double>(requestScheduledDelay));
}

std::optional<std::string> RequestMessage::ToData() const { return JsonUtil::CompressJsonAsString(*this); }

std::string RequestMessage::ToString() const { return JsonUtil::ToLogJson(*this); }

}  // namespace tilehaven::model
