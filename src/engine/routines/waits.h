// What routines wait for: `co_await NextFrame()`, `co_await Seconds(0.5)`, `co_await Until([this] { return ready; })`.
#pragma once

#include <cstdint>
#include <utility>

#include "engine/routines/routine.h"

namespace tilehaven::engine {

class NextFrame final : public Wait {
 public:
  NextFrame();
  bool IsOver() override;
  bool IsForNextFrame() const override { return true; }

 private:
  int64_t frame;
};

// Until this frame has been laid out and drawn.
class EndOfFrame final : public Wait {
 public:
  bool IsOver() override { return std::exchange(asked, true); }
  bool IsForEndOfFrame() const override { return true; }

 private:
  bool asked = false;
};

// Of scaled time. 0 waits one frame, less does not wait.
class Seconds : public Wait {
 public:
  explicit Seconds(double seconds);
  bool IsOver() override;
  // Gives the scheduler the time, which it then asks after without a call.
  void await_suspend(Routine::Frame frame);

 protected:
  Seconds(double seconds, bool unscaled);

 private:
  bool unscaled;
  double deadline;
  int64_t earliestFrame;
};

// The same in unscaled time.
class RealSeconds final : public Seconds {
 public:
  explicit RealSeconds(double seconds);
};

// A condition that holds already does not wait at all.
template <class Condition>
class Until final : public Wait {
 public:
  explicit Until(Condition condition) : condition(std::move(condition)) {}
  bool IsOver() override { return condition(); }

 private:
  Condition condition;
};

// A condition that any number of routines can await. They never go on if it is destroyed while it holds them.
class WaitCondition : public Tracked {
 public:
  virtual ~WaitCondition() = default;
  virtual bool KeepWaiting() const = 0;

  auto operator co_await() const {
    return Until([condition = Handle<const WaitCondition>(this)] { return condition && !condition->KeepWaiting(); });
  }
};

}  // namespace tilehaven::engine
