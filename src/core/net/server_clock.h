// An estimate of the server's clock, made from the time stamps of its replies. One thread feeds it; any may read it.
#pragma once

#include <atomic>

#include "base/date_time.h"

namespace tilehaven::core {

class ServerClock {
 public:
  void Observe(DateTime responseServerTime);
  // The device's local time until the first reply.
  DateTime Now() const;

 private:
  // Local time minus server time; 0 means unset.
  std::atomic<double> serverTimeDifferenceInMilliseconds = 0;
};

}  // namespace tilehaven::core
