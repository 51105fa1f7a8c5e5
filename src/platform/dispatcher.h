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

 private:
  void RunPosted();

  mutable std::mutex mutex;
  std::vector<Task> posted;
  // Whether posted may hold a task, so that a frame with none to run takes no lock.
  std::atomic<bool> pending = false;
};

// One peer's share of the queue, for what it sends unasked and may send faster than the game takes it: at most
// `limit` of its tasks wait at once, and a task whose twin still waits is dropped, since the game would only do the
// same thing twice. Each kind of drop is warned of at the 1st, 10th, 100th... time, so that a flood cannot fill the
// log either. Any thread may post; the tasks themselves run as the dispatcher's others do, in their order.
class Backlog {
 public:
  Backlog(std::string peer, size_t limit);

  // `twin` is equal for equal tasks, and 0 for one that has none. `what` names the task in a warning. False when
  // the task was dropped.
  bool Post(Dispatcher& dispatcher, std::string_view what, size_t twin, Dispatcher::Task task);

  size_t Waiting() const;

 private:
  struct State;
  std::shared_ptr<State> state;
};

}  // namespace tilehaven::platform
