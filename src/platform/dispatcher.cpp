#include "platform/dispatcher.h"

#include <unordered_set>
#include <utility>

#include "base/error.h"
#include "base/log.h"

namespace tilehaven::platform {

void Dispatcher::Post(Task task) {
  if (!task) return;
  const std::scoped_lock lock(mutex);
  posted.push_back(std::move(task));
  pending.store(true, std::memory_order_release);
}

void Dispatcher::RunPosted() {
  std::vector<Task> tasks;
  {
    const std::scoped_lock lock(mutex);
    tasks.swap(posted);
    pending.store(false, std::memory_order_relaxed);
  }
  for (const Task& task : tasks) Guard("Dispatcher", task);
}

bool Dispatcher::Idle() const {
  const std::scoped_lock lock(mutex);
  return posted.empty();
}

struct Backlog::State {
  // 1, 10, 100...
  static bool IsWorthAWarning(size_t count) {
    while (count % 10 == 0) count /= 10;
    return count == 1;
  }

  const std::string peer;
  const size_t limit;
  mutable std::mutex mutex;
  size_t waiting = 0;
  std::unordered_set<size_t> twins;
  size_t repeats = 0;
  size_t overflows = 0;
};

Backlog::Backlog(std::string peer, size_t limit) : state(std::make_shared<State>(std::move(peer), limit)) {}

bool Backlog::Post(Dispatcher& dispatcher, std::string_view what, size_t twin, Dispatcher::Task task) {
  size_t repeats = 0;
  size_t overflows = 0;
  {
    const std::scoped_lock lock(state->mutex);
    if (twin != 0 && state->twins.contains(twin)) {
      repeats = ++state->repeats;
    } else if (state->waiting >= state->limit) {
      overflows = ++state->overflows;
    } else {
      ++state->waiting;
      if (twin != 0) state->twins.insert(twin);
    }
  }
  if (repeats > 0) {
    if (State::IsWorthAWarning(repeats)) {
      log::Warning("{0}: dropped a copy of {1} whose twin has not been handled yet ({2} so far)", state->peer, what,
                   repeats);
    }
    return false;
  }
  if (overflows > 0) {
    if (State::IsWorthAWarning(overflows)) {
      log::Warning("{0}: dropped {1}, as {2} messages already wait ({3} so far)", state->peer, what, state->limit,
                   overflows);
    }
    return false;
  }
  dispatcher.Post([state = state, twin, task = std::move(task)] {
    {
      const std::scoped_lock lock(state->mutex);
      --state->waiting;
      state->twins.erase(twin);
    }
    task();
  });
  return true;
}

size_t Backlog::Waiting() const {
  const std::scoped_lock lock(state->mutex);
  return state->waiting;
}

}  // namespace tilehaven::platform
