#include "platform/timer_queue.h"

#include <algorithm>

namespace tilehaven::platform {

TimerId TimerQueue::Add(TimeSpan now, TimeSpan delay, Task task) {
  // A century is as good as never, and keeps the due time within the range of every clock.
  const TimeSpan due = now + std::clamp(delay, TimeSpan::Zero(), TimeSpan::FromDays(36'500));
  const TimerId id{++lastId};
  tasks.emplace(std::pair(due, id), std::move(task));
  return id;
}

std::optional<TimerQueue::Task> TimerQueue::Remove(TimerId id) {
  const auto found = std::ranges::find(tasks, id, [](const auto& entry) { return entry.first.second; });
  if (found == tasks.end()) return std::nullopt;
  return std::move(tasks.extract(found).mapped());
}

TimerQueue::Task TimerQueue::PopNext() { return std::move(tasks.extract(tasks.begin()).mapped()); }

std::optional<TimeSpan> TimerQueue::NextDue() const {
  if (tasks.empty()) return std::nullopt;
  return tasks.begin()->first.first;
}

}  // namespace tilehaven::platform
