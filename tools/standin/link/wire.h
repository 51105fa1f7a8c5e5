// Packets as the server reads and writes them.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/codec/packets.h"
#include "model/codec/request_message.h"
#include "model/codec/response_message.h"
#include "standin/link/kept_json.h"
#include "standin/link/variation.h"

namespace tilehaven::standin {

struct Incoming {
  Shared<model::RequestPacket> packet;
  Shared<model::RequestMessage> request;
  Shared<model::RequestMessage> authorisation;  // The login that comes with an HTTP message.
};

// None for a text that is not a packet with a request in it.
std::optional<Incoming> DecodeRequest(std::string_view text);

// Decodes requests, and keeps the last few that it could: the link looks into a request before the server reads the
// same bytes, and a repeated one is read twice. The records are shared: only read them.
class RequestReader {
 public:
  std::optional<Incoming> Read(std::string_view text);

 private:
  std::deque<std::pair<std::string, Incoming>> recent;
};
// Deflate at the wire's own level, or store the message unless it is large, deflating that the quickest way, with
// the envelope stored as it is: a client inflates both to the same text, and the second costs both ends less.
enum class Packing { Standard, Quick };
std::string EncodeResponse(const model::ResponseMessage& response, Packing packing = Packing::Standard);

// Packs responses, and keeps the last with its JSON, so that whoever looks into that packet on its way need not unpack
// it.
class Packer {
 public:
  std::string Pack(const Shared<const model::ResponseMessage>& response, Packing packing);
  // The compressed text form of JSON for a field of the next response that is packed. The quick packing deflates it
  // the quickest way, which a client inflates alike; repacked in the standard way, the field is as the standard
  // packing would have made it.
  std::optional<std::string> Compress(std::string json, Packing packing);
  // What the packet holds, as a client reads it.
  Shared<model::ResponseMessage> Unpack(std::string_view packet) const;
  // The packet as the standard packing gives it, as Repack does.
  std::string Repack(std::string_view packet) const;
  // The record itself and its JSON, for the last packet; empty for any other.
  Shared<const model::ResponseMessage> Packed(std::string_view packet) const;
  std::shared_ptr<const std::string> PackedJson(std::string_view packet) const;

  // Where set, the records kept there are written from their kept JSON.
  KeptJson* kept = nullptr;
  // Changes what is packed; the records and the JSON that the link looks into are as the server meant them.
  Variation variation;

 private:
  // The JSON of the last response, with its quick texts in their standard form.
  std::string StandardJson() const;

  std::string lastPacket;
  Shared<const model::ResponseMessage> lastRecord;
  std::shared_ptr<const std::string> lastJson;
  bool lastVaried = false;
  // Quick texts and the JSON that each holds: those for the next response, and the last one's.
  std::vector<std::pair<std::string, std::string>> nextTexts;
  std::vector<std::pair<std::string, std::string>> lastTexts;
};
// One of the stand-in's response packets, of either packing, as the standard packing gives it, byte for byte.
std::string Repack(std::string_view packet);

}  // namespace tilehaven::standin
