#include "platform/dispatcher.h"

#include <utility>

#include "base/error.h"

namespace tilehaven::platform {

void Dispatcher::Post(Task task) {
  if (!task) return;
  {
    const std::scoped_lock lock(mutex);
    posted.push_back(std::move(task));
    pending.store(true, std::memory_order_release);
  }
  if (void (*wake)() = waker.load(std::memory_order_acquire)) wake();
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

}  // namespace tilehaven::platform
