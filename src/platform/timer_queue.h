// Waiting timers in the order in which they fire. It knows no clock and no thread: its owner brings both, and a lock.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <utility>

#include "platform/timer.h"

namespace tilehaven::platform {

class TimerQueue {
 public:
  using Task = std::function<void()>;

  TimerId Add(TimeSpan now, TimeSpan delay, Task task);
  // These two hand the task back, so that the owner can run or free it outside its lock.
  std::optional<Task> Remove(TimerId id);
  Task PopNext();

  std::optional<TimeSpan> NextDue() const;
  size_t Size() const { return tasks.size(); }

 private:
  std::map<std::pair<TimeSpan, TimerId>, Task> tasks;
  uint64_t lastId = 0;
};

}  // namespace tilehaven::platform
