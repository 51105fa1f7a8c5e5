// The base of every reply and server push. A response of a class that this client lacks arrives as this class.
#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "base/date_time.h"
#include "base/shared.h"
#include "model/codec/bytes.h"
#include "model/model.h"

namespace tilehaven::model {

class RequestMessage;

class ResponseMessage : public Model {
  DECLARE_CLASS(ResponseMessage, Model);

  ResponseMessage() = default;
  // For a server. `type` is the class that is being built.
  ResponseMessage(const ClassInfo& type, std::optional<std::string> status);
  ResponseMessage(const ClassInfo& type, std::optional<std::string> status, const RequestMessage& request);

  // The class is chosen by the type tag.
  static Shared<ResponseMessage> FromData(std::optional<std::string_view> data);
  static Shared<ResponseMessage> FromByteData(const Bytes& stream);

  // No status at all is a success; an empty one is not.
  bool IsResponseSuccess() const;

  std::optional<std::string> ToData() const;
  std::optional<Bytes> ToByteData() const;
  // JSON for the log, with credentials masked.
  std::string ToString() const;

  std::string _class;
  std::string responseID;
  std::string requestID;  // Empty in a push.
  std::optional<std::string> responseStatus;
  DateTime responseServerTime;
};

namespace response {

// For a server: `Create<ResponseSetName>("SUCCESS", request)` is a reply, and without the request it is a push.
template <std::derived_from<ResponseMessage> T, std::derived_from<RequestMessage>... Request>
Shared<T> Create(std::optional<std::string> status, const Request&... request) {
  Shared<T> response = MakeShared<T>();
  static_cast<ResponseMessage&>(*response) = ResponseMessage(T::Class(), std::move(status), request...);
  return response;
}

}  // namespace response
}  // namespace tilehaven::model
