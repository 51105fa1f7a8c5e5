#include "model/codec/packets.h"

#include "model/codec/codec_util.h"
#include "model/codec/json_util.h"
#include "model/codec/request_message.h"
#include "model/codec/response_message.h"

namespace tilehaven::model {

DEFINE_CLASS(RequestPacket, "com.qrv.common.model.request.RequestPacket", FIELD(requestID), FIELD(requestMessageData),
             FIELD(requestSignature), FIELD(requestSessionID), FIELD(requestAuthData));

RequestPacket::RequestPacket(std::string_view socketID, const RequestMessage& message)
    : RequestPacket(message, socketID, std::nullopt) {}

RequestPacket::RequestPacket(const RequestMessage& message, std::string_view requestURI)
    : RequestPacket(message, requestURI, std::nullopt) {}

RequestPacket::RequestPacket(const RequestMessage& message, std::string_view playerID,
                             std::optional<std::string> authData)
    : requestID(message.requestID), requestMessageData(message.ToData()), requestAuthData(std::move(authData)) {
  // No reply could be matched to it.
  if (requestID.empty()) throw Error(message.GetClass().Name() + " has no id: build it with request::Create");
  requestSignature = GenerateSignature(playerID);
}

Shared<RequestPacket> RequestPacket::FromData(std::optional<std::string_view> data) {
  return JsonUtil::DecompressJson<RequestPacket>(data);
}

std::optional<std::string> RequestPacket::GenerateSignature(std::string_view key) const {
  if (!requestMessageData) return std::nullopt;
  const std::string text = std::string(key) + *requestMessageData;
  return CodecUtil::Sha1(text + CodecUtil::Md5(text));
}

bool RequestPacket::IsSignatureValid(std::string_view key) const {
  return requestSignature && requestSignature == GenerateSignature(key);
}

Shared<RequestMessage> RequestPacket::GetMessage() const { return RequestMessage::FromData(requestMessageData); }

std::optional<std::string> RequestPacket::ToData() const { return JsonUtil::CompressJsonAsString(*this); }

std::string RequestPacket::ToString() const { return JsonUtil::ToLogJson(*this); }

DEFINE_CLASS(ResponsePacket, "com.qrv.common.model.response.ResponsePacket", FIELD(responseMessageData));

ResponsePacket::ResponsePacket(const ResponseMessage& message) : responseMessageData(message.ToData()) {}

Shared<ResponsePacket> ResponsePacket::FromData(std::optional<std::string_view> data) {
  return JsonUtil::DecompressJson<ResponsePacket>(data);
}

Shared<ResponseMessage> ResponsePacket::GetMessage() const { return ResponseMessage::FromData(responseMessageData); }

std::optional<std::string> ResponsePacket::ToData() const { return JsonUtil::CompressJsonAsString(*this); }

std::string ResponsePacket::ToString() const { return JsonUtil::ToLogJson(*this); }

}  // namespace tilehaven::model
