/*
 * Collects tasks under a mutex and runs them in batches on the thread that drains. `Backlog`
 * stands in front: under a lock of its own it counts a task and remembers its twin, then hands the
 * dispatcher a wrapper that updates both just before the task runs. No lock is held while a task
 * runs, so a task may post again.
 */
#include "platform/dispatcher.h"

#include <deque>
#include <unordered_set>
#include <utility>

#include "base/error.h"
#include "base/log.h"
#include "base/run_state.h"

namespace tilehaven::platform {

void Dispatcher::Post(Task task) {
  if (!task) return;
  {
    const std::scoped_lock lock(mutex);
    posted.push_back(std::move(task));
    // Set under the same lock as the push, so that `RunPosted` cannot clear the flag over a task
    // it has not taken.
    pending.store(true, std::memory_order_release);
  }
  if (void (*wake)() = waker.load(std::memory_order_acquire)) wake();
}

void Dispatcher::RunPosted() {
  std::vector<Task> tasks;
  {
    const std::scoped_lock lock(mutex);
    // Tasks posted by this batch land in the emptied vector and wait for the next drain.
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
    // 100 shrinks to 10 and then 1, while 120 stops at 12. The count must not be 0, which would
    // loop forever.
    return count == 1;
  }

  // Once its task has run, a twin stays known until `remembered` later ones have run.
  void Handled(size_t twin) {
    if (twin == 0) return;
    handled.push_back(twin);
    // With `remembered` at 2, the third twin to run makes the first forgotten.
    if (handled.size() <= remembered) return;
    known.erase(handled.front());
    handled.pop_front();
  }

  const std::string peer;
  const size_t limit;
  const size_t remembered;
  mutable std::mutex mutex;
  size_t waiting = 0;
  std::unordered_set<size_t> known;
  std::deque<size_t> handled;
  size_t repeats = 0;
  size_t overflows = 0;
};

Backlog::Backlog(std::string peer, size_t limit, size_t remembered)
    : state(std::make_shared<State>(std::move(peer), limit, remembered)) {}

bool Backlog::Post(Dispatcher& dispatcher, std::string_view what, size_t twin, Dispatcher::Task task) {
  size_t repeats = 0;
  size_t overflows = 0;
  {
    const std::scoped_lock lock(state->mutex);
    if (twin != 0 && state->known.contains(twin)) {
      repeats = ++state->repeats;
    } else if (state->waiting >= state->limit) {
      // The twin is not remembered here, so a later copy of a task dropped for want of room can
      // still get in.
      overflows = ++state->overflows;
    } else {
      ++state->waiting;
      if (twin != 0) state->known.insert(twin);
    }
  }
  if (repeats > 0) {
    if (State::IsWorthAWarning(repeats)) {
      log::Warning("{0}: dropped a copy of {1} ({2} so far)", state->peer, what, repeats);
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
  Queue(dispatcher, twin, std::move(task));
  return true;
}

void Backlog::PostAsked(Dispatcher& dispatcher, size_t twin, Dispatcher::Task task) {
  {
    const std::scoped_lock lock(state->mutex);
    ++state->waiting;
    if (twin != 0) state->known.insert(twin);
  }
  Queue(dispatcher, twin, std::move(task));
}

void Backlog::Queue(Dispatcher& dispatcher, size_t twin, Dispatcher::Task task) {
  // The wrapper shares the state and not the `Backlog`, which may be gone when the task runs.
  dispatcher.Post([state = state, twin, task = std::move(task)] {
    {
      const std::scoped_lock lock(state->mutex);
      // Before the task, so that one that throws has still given up its place.
      --state->waiting;
      state->Handled(twin);
    }
    task();
  });
}

size_t Backlog::Waiting() const {
  const std::scoped_lock lock(state->mutex);
  return state->waiting;
}

}  // namespace tilehaven::platform

namespace tilehaven {
INSTANTIATE_USE(platform::Dispatcher);
}  // namespace tilehaven
