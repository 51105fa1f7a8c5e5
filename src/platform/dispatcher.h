// Carries work from any thread to the main thread. It lives for the whole run, across scenes, and always defers to
// the next frame, also when it is called on the main thread.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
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

}  // namespace tilehaven::platform
