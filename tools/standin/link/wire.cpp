#include "standin/link/wire.h"

#include "base/log.h"
#include "model/codec/codec_util.h"
#include "model/codec/json_util.h"

namespace tilehaven::standin {

using model::CodecUtil;
using model::JsonUtil;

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

std::string EncodeResponse(const model::ResponseMessage& response, Packing packing) {
  if (packing == Packing::Standard) return model::ResponsePacket(response).ToData().value();
  // The envelope holds little but Base64, which deflate would shrink by a fifth at most.
  constexpr int FASTEST = 1;
  constexpr int STORED = 0;
  model::ResponsePacket packet;
  packet.responseMessageData = CodecUtil::CompressAsString(JsonUtil::ToJson(response), FASTEST);
  return CodecUtil::CompressAsString(JsonUtil::ToJson(packet), STORED).value();
}

std::string Repack(std::string_view packet) {
  const auto quick = model::ResponsePacket::FromData(packet);
  const std::optional<std::string> json =
      quick ? CodecUtil::DecompressAsString(quick->responseMessageData.value_or("null")) : std::nullopt;
  if (!json) throw Error("Not a response packet");
  model::ResponsePacket standard;
  standard.responseMessageData = CodecUtil::CompressAsString(*json);
  return standard.ToData().value();
}

}  // namespace tilehaven::standin
