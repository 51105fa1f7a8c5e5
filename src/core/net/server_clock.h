#pragma once

#include <mutex>
#include <optional>

#include "base/date_time.h"

namespace tilehaven::core {

// The server's time as its replies tell it, carried on by the device's steady clock, so that the device's own clock
// being set, forward or back, changes nothing.
class ServerClock {
 public:
  void Observe(DateTime responseServerTime);
  // The device's local time until the first reply.
  DateTime Now() const;

 private:
  mutable std::mutex mutex;
  // The server's time, in milliseconds from the Unix epoch, when the steady clock started.
  std::optional<double> serverAtStart;
  // A reply that puts the server's clock well behind, kept until the next one tells a stale answer from a clock set
  // back.
  std::optional<double> behind;
};

}  // namespace tilehaven::core
