// A question to a web service whose address is a setting, for a routine to await:
//
//   const platform::HttpResponse response = co_await Lookup(settings.ipEchoUrl);
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "engine/routines/routine.h"
#include "model/codec/json_util.h"
#include "platform/net/http_client.h"

namespace tilehaven::actions {

inline constexpr std::chrono::seconds LOOKUP_TIMEOUT{5};

// `tail` is a query, or a path that starts with a slash. The slash is not doubled.
std::string JoinUrl(std::string_view address, std::string_view tail);

class Lookup final : public engine::Wait {
 public:
  // A GET. Without an address it fails at once.
  explicit Lookup(std::string_view address, std::string_view tail = {},
                  platform::HttpRequest::Timeout timeout = LOOKUP_TIMEOUT);

  bool IsOver() override { return !transfer || transfer->IsDone(); }
  platform::HttpResponse await_resume() const;

 private:
  std::shared_ptr<platform::HttpTransfer> transfer;
};

// Empty when the text is not such a record.
template <class Record>
Shared<Record> ReadRecord(std::string_view json) {
  try {
    return model::JsonUtil::FromJson<Shared<Record>>(json);
  } catch (const FormatError&) {
    return nullptr;
  }
}

}  // namespace tilehaven::actions
