// Notes how a request or a claim ends.
#pragma once

#include <string>
#include <vector>

#include "core/net/replies.h"
#include "model/codec/response_message.h"

namespace tilehaven::test {

class PlayerOutcome final : public Tracked {
 public:
  Callback<> Done() {
    return {this, [this] { heard.emplace_back("done"); }};
  }
  core::ResponseCallback Reply() {
    return {this, [this](const Shared<model::ResponseMessage>& reply) {
              heard.push_back("reply " + reply->responseStatus.value_or("without a status"));
            }};
  }
  core::ErrorCallback Error() {
    return {this, [this](const std::string& error) { heard.push_back("error " + error); }};
  }

  // What it heard since the last time.
  std::vector<std::string> Take() { return std::exchange(heard, {}); }

 private:
  std::vector<std::string> heard;
};

}  // namespace tilehaven::test
