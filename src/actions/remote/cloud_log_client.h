// One stream of the cloud log service, whose endpoint and credentials are settings. Every call blocks until it is
// answered or timed out. While one of the settings is missing, nothing is sent and every call fails.
#pragma once

#include <optional>
#include <string>

#include "base/date_time.h"

namespace tilehaven::actions {

class CloudLogClient {
 public:
  enum class Outcome { Answered, NoSuchStream, WrongToken, AlreadyAccepted, InvalidParameter, Failed };

  struct Result {
    Outcome outcome = Outcome::Failed;
    int status = 0;
    // The sequence token for the next put: the one that an answer gives, or that a rejection expected.
    std::optional<std::string> token;
    // Fit for the log: it holds nothing of the settings.
    std::string failure;
    // What the service said of its refusal, if anything.
    std::string message;
  };

  CloudLogClient(std::string group, std::string stream) : group(std::move(group)), stream(std::move(stream)) {}

  Result PutLogEvent(DateTime time, const std::string& message, const std::optional<std::string>& token) const;
  Result CreateLogStream() const;

 private:
  std::string group;
  std::string stream;
};

}  // namespace tilehaven::actions
