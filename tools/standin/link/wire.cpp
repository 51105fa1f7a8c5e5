#include "standin/link/wire.h"

#include "base/log.h"

namespace tilehaven::standin {

std::optional<Incoming> DecodeRequest(std::string_view text) {
  try {
    const auto packet = model::RequestPacket::FromData(text);
    const Incoming incoming{packet, packet->GetMessage(), model::RequestMessage::FromData(packet->requestAuthData)};
    if (incoming.request) return incoming;
  } catch (const Error& error) {
    log::Warning("Stand-in: undecodable packet: {0}", error.what());
  }
  return std::nullopt;
}

std::string EncodeResponse(const model::ResponseMessage& response) {
  return model::ResponsePacket(response).ToData().value();
}

}  // namespace tilehaven::standin
