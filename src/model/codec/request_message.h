// The base of every request.
//
// A request that is to be sent needs its id, which every constructor with arguments gives it. The default constructor
// is the decoder's and leaves it blank: build a request without arguments by `request::Create<RequestGameConfig>()`.
#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/date_time.h"
#include "base/shared.h"
#include "model/model.h"

namespace tilehaven::model {

class RequestMessage : public Model {
  DECLARE_CLASS(RequestMessage, Model);

  RequestMessage() = default;
  // `type` is the class that is being built. Without an id a new one is drawn.
  explicit RequestMessage(const ClassInfo& type, int64_t scheduledDelay = 0, std::optional<std::string> id = {});

  // The class is chosen by the type tag.
  static Shared<RequestMessage> FromData(std::optional<std::string_view> data);

  void SetScheduledDelay(int64_t milliseconds);

  std::optional<std::string> ToData() const;
  // JSON for the log, with credentials masked.
  std::string ToString() const;

  std::string _class;
  std::string requestID;
  bool requestSchedule{};
  int64_t requestScheduledDelay{};
  DateTime requestScheduledTime;
};

namespace request {

// A request that is ready to be sent, with its own fields at zero.
template <std::derived_from<RequestMessage> T>
Shared<T> Create() {
  Shared<T> request = MakeShared<T>();
  static_cast<RequestMessage&>(*request) = RequestMessage(T::Class());
  return request;
}

}  // namespace request
}  // namespace tilehaven::model
