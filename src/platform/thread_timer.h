// The real `Timer`: one worker thread that sleeps until the next timer is due.
#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/clock.h"
#include "platform/timer.h"
#include "platform/timer_queue.h"

namespace tilehaven::platform {

class ThreadTimer final : public Timer {
 public:
  ThreadTimer();
  // Waits for a callback that is running, and drops the timers that are still waiting.
  ~ThreadTimer() override;

  TimerId Start(TimeSpan delay, std::function<void()> callback) override;
  bool Stop(TimerId id) override;

 private:
  void Run();

  SystemClock clock;
  std::mutex mutex;
  std::condition_variable changed;
  TimerQueue timers;
  bool ending = false;
  std::thread worker;
};

}  // namespace tilehaven::platform
