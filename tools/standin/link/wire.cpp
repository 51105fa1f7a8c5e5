/*
 * Turns request texts into records and response records into packet texts, remembering recent
 * results so that the same bytes need not be worked through twice. A response goes from record to
 * JSON, through the variation if that is active, and then into a compressed message inside an
 * envelope. Compress must run before the Pack of the response that carries its text, because Pack
 * claims the texts gathered so far for that response. Later lookups compare the whole packet with
 * the last one packed.
 */
#include "standin/link/wire.h"

#include <algorithm>

#include "base/log.h"
#include "base/type_info.h"
#include "model/codec/codec_util.h"
#include "model/codec/json_util.h"
#include "standin/link/quick_deflate.h"

namespace tilehaven::standin {

using model::CodecUtil;
using model::JsonUtil;

std::optional<Incoming> DecodeRequest(std::string_view text) {
  try {
    const auto packet = model::RequestPacket::FromData(text);
    const Incoming incoming{packet, packet->GetMessage(), model::RequestMessage::FromData(packet->requestAuthData)};
    // A packet without a request gives the same empty result as one that throws, but logs nothing.
    if (incoming.request) return incoming;
  } catch (const Error& error) {
    log::Warning("Stand-in: undecodable packet: {0}", error.what());
  }
  return std::nullopt;
}

std::optional<Incoming> RequestReader::Read(std::string_view text) {
  constexpr size_t KEPT = 4;
  // A hit does not move its entry forward, so age of decoding decides what goes: after A, B, C, D,
  // reading A again and then E still drops A.
  for (const auto& [known, incoming] : recent) {
    if (known == text) return incoming;
  }
  std::optional<Incoming> incoming = DecodeRequest(text);
  if (!incoming) return incoming;
  recent.emplace_front(text, *incoming);
  if (recent.size() > KEPT) recent.pop_back();
  return incoming;
}

namespace {

std::string Encode(const std::string& json, Packing packing) {
  model::ResponsePacket packet;
  if (packing == Packing::Standard) {
    packet.responseMessageData = CodecUtil::CompressAsString(json);
    return packet.ToData().value();
  }
  // Below this, which holds every message but those that describe a whole match, deflate costs both ends more than
  // the longer Base64 of a stored message: most of the rest is small, and a login is mostly compressed texts already.
  constexpr size_t DEFLATED_FROM = 28 * 1024;
  constexpr int STORED = 0;
  // 28 * 1024 is 28672, so JSON of 28671 bytes is stored and JSON of 28672 bytes is deflated.
  packet.responseMessageData =
      json.size() < DEFLATED_FROM ? CodecUtil::CompressAsString(json, STORED) : QuickCompressedText(json);
  // The envelope holds little but Base64, which deflate would shrink by a fifth at most.
  return CodecUtil::CompressAsString(JsonUtil::ToJson(packet), STORED).value();
}

}  // namespace

std::string EncodeResponse(const model::ResponseMessage& response, Packing packing) {
  return Encode(JsonUtil::ToJson(response), packing);
}

std::string Packer::Pack(const Shared<const model::ResponseMessage>& response, Packing packing) {
  // Moves the gathered texts over and leaves the list empty for the next response; the previous
  // response's texts are dropped here.
  lastTexts = std::exchange(nextTexts, {});
  lastRecord = response;
  lastJson = std::make_shared<const std::string>(kept ? kept->ToJson(*response) : JsonUtil::ToJson(*response));
  if (!variation.IsActive()) {
    lastVaried = false;
    lastPacket = Encode(*lastJson, packing);
    return lastPacket;
  }
  std::string sent = variation.Vary(*lastJson, response->GetClass());
  // Vary may return the text unchanged. Only a real difference stops Repack from starting at
  // lastJson, which lacks the change.
  lastVaried = sent != *lastJson;
  lastPacket = Encode(sent, packing);
  return lastPacket;
}

Shared<model::ResponseMessage> Packer::Unpack(std::string_view packet) const {
  // Parses a new record each time, from the JSON before variation. The check of lastJson matters
  // before the first Pack, when an empty packet would equal the empty lastPacket.
  if (packet == lastPacket && lastJson) return JsonUtil::FromJson<model::ResponseMessage>(*lastJson);
  return model::ResponsePacket::FromData(packet)->GetMessage();
}

std::string Packer::Repack(std::string_view packet) const {
  const bool known = packet == lastPacket && lastJson && !lastVaried;
  return known ? Encode(StandardJson(), Packing::Standard) : standin::Repack(packet);
}

std::optional<std::string> Packer::Compress(std::string json, Packing packing) {
  if (packing == Packing::Standard) return CodecUtil::CompressAsString(json);
  std::string text = QuickCompressedText(json);
  // The compressed text is the key by which StandardJson finds the JSON again.
  nextTexts.emplace_back(text, std::move(json));
  return text;
}

std::string Packer::StandardJson() const {
  if (lastTexts.empty()) return *lastJson;
  // Works on a parsed copy, so that lastRecord and lastJson stay as they were packed.
  const Shared<model::ResponseMessage> copy = JsonUtil::FromJson<model::ResponseMessage>(*lastJson);
  for (const Field& field : copy->GetClass().Fields()) {
    if (field.type->kind != TypeKind::Nullable) continue;
    const auto& nullable = static_cast<const NullableType&>(*field.type);
    if (nullable.Inner().kind != TypeKind::String) continue;
    void* value = field.In(AddressOf(*copy));
    const auto* text = static_cast<const std::string*>(nullable.Get(value));
    // A null field gets the end iterator and is skipped below, like a text that did not come from
    // Compress.
    const auto known =
        text ? std::ranges::find(lastTexts, *text, &std::pair<std::string, std::string>::first) : lastTexts.end();
    if (known == lastTexts.end()) continue;
    *static_cast<std::string*>(nullable.Emplace(value)) = CodecUtil::CompressAsString(known->second).value();
  }
  return JsonUtil::ToJson(*copy);
}

Shared<const model::ResponseMessage> Packer::Packed(std::string_view packet) const {
  return packet == lastPacket ? lastRecord : nullptr;
}

std::shared_ptr<const std::string> Packer::PackedJson(std::string_view packet) const {
  return packet == lastPacket ? lastJson : nullptr;
}

std::string Repack(std::string_view packet) {
  const auto quick = model::ResponsePacket::FromData(packet);
  const std::optional<std::string> json =
      quick ? CodecUtil::DecompressAsString(quick->responseMessageData.value_or("null")) : std::nullopt;
  // An unreadable packet and a message that does not decompress both end here, and the caller gets
  // the exception.
  if (!json) throw Error("Not a response packet");
  model::ResponsePacket standard;
  standard.responseMessageData = CodecUtil::CompressAsString(*json);
  return standard.ToData().value();
}

}  // namespace tilehaven::standin
