// The envelopes. Each holds a message in its compressed text form, and travels in that form itself.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/shared.h"
#include "model/model.h"

namespace tilehaven::model {

class RequestMessage;
class ResponseMessage;

class RequestPacket : public Model {
  DECLARE_CLASS(RequestPacket, Model);

  RequestPacket() = default;
  // The three differ in what they sign with. Each throws for a request that was never given an id.
  RequestPacket(std::string_view socketID, const RequestMessage& message);
  RequestPacket(const RequestMessage& message, std::string_view requestURI);
  RequestPacket(const RequestMessage& message, std::string_view playerID, std::optional<std::string> authData);

  static Shared<RequestPacket> FromData(std::optional<std::string_view> data);

  // None without message data.
  std::optional<std::string> GenerateSignature(std::string_view key) const;
  bool IsSignatureValid(std::string_view key) const;
  Shared<RequestMessage> GetMessage() const;

  std::optional<std::string> ToData() const;
  // JSON for the log, with the compressed texts masked.
  std::string ToString() const;

  std::string requestID;
  std::optional<std::string> requestMessageData;
  std::optional<std::string> requestSignature;
  std::optional<std::string> requestSessionID;  // The server expects it, always as null.
  std::optional<std::string> requestAuthData;
};

class ResponsePacket : public Model {
  DECLARE_CLASS(ResponsePacket, Model);

  ResponsePacket() = default;
  explicit ResponsePacket(const ResponseMessage& message);

  static Shared<ResponsePacket> FromData(std::optional<std::string_view> data);

  Shared<ResponseMessage> GetMessage() const;

  std::optional<std::string> ToData() const;
  // JSON for the log, with the compressed text masked.
  std::string ToString() const;

  std::optional<std::string> responseMessageData;
};

}  // namespace tilehaven::model
