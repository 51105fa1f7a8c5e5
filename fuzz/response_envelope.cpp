// Whatever a server sends gives a response, nothing or an Error, and a response can be written and read again.
// Mutations do not survive a checksum, so the input is wrapped to the depth that its first byte chooses.
#include <cstdint>
#include <cstdlib>

#include "base/error.h"
#include "model/codec/codec_util.h"
#include "model/codec/json_util.h"
#include "model/codec/packets.h"
#include "model/codec/response_message.h"

using namespace tilehaven;
using namespace tilehaven::model;

namespace {

Shared<ResponseMessage> Decode(char layer, std::string_view input) {
  switch (layer) {
    case 'T':  // The text as it arrives.
      return ResponsePacket::FromData(input)->GetMessage();
    case 'Z':  // Its zlib stream.
      return ResponsePacket::FromData('"' + CodecUtil::Base64Encode(input) + '"')->GetMessage();
    case 'P':  // The packet's JSON.
      return ResponsePacket::FromData(CodecUtil::CompressAsString(input))->GetMessage();
    default:  // The message's JSON.
      return JsonUtil::FromJson<ResponseMessage>(input);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  Shared<ResponseMessage> response;
  try {
    response = Decode(input.front(), input.substr(1));
  } catch (const Error&) {
    return 0;
  }
  if (!response) return 0;
  if (&JsonUtil::CloneObject(response)->GetClass() != &response->GetClass()) std::abort();
  return 0;
}
