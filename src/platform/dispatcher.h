// Carries work from any thread to the main thread. It lives for the whole run, across scenes, and always defers to
// the next frame, also when it is called on the main thread.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace tilehaven::platform {

class Dispatcher {
 public:
  using Task = std::function<void()>;

  // From any thread. Tasks run in the order in which they were posted.
  void Post(Task task);

  // Runs what was posted before this call; the engine calls it at the start of each frame. A task that throws is
  // logged and the others still run. Most frames have nothing to run, which is told in line.
  void Drain() {
    if (pending.load(std::memory_order_acquire)) RunPosted();
  }

  bool Idle() const;

  // Called after each post, from the posting thread: it wakes a main thread that waits for input.
  void SetWaker(void (*wake)()) { waker.store(wake, std::memory_order_release); }

 private:
  void RunPosted();

  mutable std::mutex mutex;
  std::vector<Task> posted;
  // Whether posted may hold a task, so that a frame with none to run takes no lock.
  std::atomic<bool> pending = false;
  std::atomic<void (*)()> waker = nullptr;
};

// One peer's share of the queue, for what it sends unasked and may send faster than the game takes it: at most
// `limit` of its tasks wait at once, and a task is dropped whose twin waits or was among the last `remembered` to
// run, since the game would only do the same thing again. Each kind of drop is warned of at the 1st, 10th, 100th...
// time, so that a flood cannot fill the log either. Any thread may post; the tasks run as the dispatcher's others do.
class Backlog {
 public:
  Backlog(std::string peer, size_t limit, size_t remembered);

  // `twin` is equal for equal tasks, and 0 for one that has none. `what` names the task in a warning. False when
  // the task was dropped.
  bool Post(Dispatcher& dispatcher, std::string_view what, size_t twin, Dispatcher::Task task);
  // Always posts, beyond the limit too, and drops later copies as `Post` does: for what the peer was asked for.
  void PostAsked(Dispatcher& dispatcher, size_t twin, Dispatcher::Task task);

  size_t Waiting() const;

 private:
  struct State;

  void Queue(Dispatcher& dispatcher, size_t twin, Dispatcher::Task task);

  std::shared_ptr<State> state;
};

}  // namespace tilehaven::platform
