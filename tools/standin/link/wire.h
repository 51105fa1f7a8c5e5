// Packets as the server reads and writes them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/codec/packets.h"
#include "model/codec/request_message.h"
#include "model/codec/response_message.h"

namespace tilehaven::standin {

struct Incoming {
  Shared<model::RequestPacket> packet;
  Shared<model::RequestMessage> request;
  Shared<model::RequestMessage> authorisation;  // The login that comes with an HTTP message.
};

// None for a text that is not a packet with a request in it.
std::optional<Incoming> DecodeRequest(std::string_view text);
std::string EncodeResponse(const model::ResponseMessage& response);

}  // namespace tilehaven::standin
