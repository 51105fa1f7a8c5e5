/*
 * Builds the fields that responses share, tells success from failure, and converts a response to
 * and from compressed JSON, as text or as bytes. A push and a reply are built by the same steps,
 * and a reply then takes the id of its request.
 */
#include "model/codec/response_message.h"

#include "base/run_state_fwd.h"
#include "model/codec/json_util.h"
#include "model/codec/request_message.h"
#include "model/messages/response_status.h"
#include "platform/random.h"

namespace tilehaven::model {

DEFINE_CLASS(ResponseMessage, "com.qrv.common.model.response.ResponseMessage", FIELD(_class), FIELD(responseID),
             FIELD(requestID), FIELD(responseStatus), FIELD(responseServerTime));

ResponseMessage::ResponseMessage(const ClassInfo& type, std::optional<std::string> status)
    : _class(type.Name()), responseID(Use<platform::Random>().Guid()), responseStatus(std::move(status)) {}

// Delegates first, so a reply still draws a responseID of its own and differs from a push only in
// its requestID.
ResponseMessage::ResponseMessage(const ClassInfo& type, std::optional<std::string> status,
                                 const RequestMessage& request)
    : ResponseMessage(type, std::move(status)) {
  requestID = request.requestID;
}

Shared<ResponseMessage> ResponseMessage::FromData(std::optional<std::string_view> data) {
  return JsonUtil::DecompressJson<ResponseMessage>(data);
}

Shared<ResponseMessage> ResponseMessage::FromByteData(const Bytes& stream) {
  return JsonUtil::DecompressJson<ResponseMessage>(stream);
}

// The status is compared with the enumerator's name, letter for letter, so "success" in small
// letters is a failure.
bool ResponseMessage::IsResponseSuccess() const {
  return !responseStatus || *responseStatus == EnumName(CommonResponseStatus::SUCCESS);
}

std::optional<std::string> ResponseMessage::ToData() const { return JsonUtil::CompressJsonAsString(*this); }

std::optional<Bytes> ResponseMessage::ToByteData() const { return JsonUtil::CompressJson(*this); }

std::string ResponseMessage::ToString() const { return JsonUtil::ToLogJson(*this); }

}  // namespace tilehaven::model
