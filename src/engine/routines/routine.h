// A sequence of steps spread over frames, written as a coroutine. Calling one does nothing yet: a component starts it
// with StartRoutine, or another routine awaits it.
//
//   co_await Seconds(0.5);                       // see engine/routines/waits.h
//   co_await Deal(seat);                         // runs as part of this routine, and stops or fails with it
//   co_await seat->StartRoutine(seat->Deal());   // runs on the seat, whatever becomes of this routine
//
// An error that a routine does not catch is logged and ends it. A routine that is a member of a tracked object is
// never resumed once that object is gone, wherever it was started.
#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>

#include "base/error.h"
#include "base/handle.h"

namespace tilehaven::engine {

struct Task;

class [[nodiscard]] Routine {
 public:
  struct Promise;
  using Frame = std::coroutine_handle<Promise>;

  struct Promise {
    Promise() = default;
    template <class First, class... Rest>
    explicit Promise(First& first, Rest&...) {
      if constexpr (std::is_base_of_v<Tracked, First>) self = first.GetLife();
    }

    Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    Task* task = nullptr;
    Frame caller;
    Tracked::Life self;
    std::exception_ptr error;
  };

  Routine(Routine&& other) noexcept : frame(std::exchange(other.frame, nullptr)) {}
  Routine& operator=(Routine&&) = delete;
  ~Routine() {
    if (frame) frame.destroy();
  }

  bool await_ready() const { return frame.done(); }
  void await_suspend(Frame caller);
  void await_resume() const {
    if (frame.promise().error) std::rethrow_exception(frame.promise().error);
  }

 private:
  friend struct Task;

  explicit Routine(Frame frame) : frame(frame) {}

  Frame frame;
};

// What a routine can wait for. IsOver is asked at once, and then once a frame right before the routine would resume.
class Wait {
 public:
  virtual bool IsOver() = 0;
  // Such a wait is asked after the frame was drawn instead.
  virtual bool IsForEndOfFrame() const { return false; }
  // Such a wait needs a frame to come, whatever happens meanwhile.
  virtual bool IsForNextFrame() const { return false; }

  bool await_ready() { return IsOver(); }
  void await_suspend(Routine::Frame frame);
  void await_resume() const {}

 protected:
  ~Wait() = default;
};

// Thrown in a routine that waited for one that ended in an error. That error is in the log already.
class RoutineFailed : public Error {
 public:
  RoutineFailed() : Error("a routine that was waited for failed") {}
};

// A started routine or a delayed call. Whoever awaits it goes on as soon as it has finished, and never if it is
// stopped.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  RoutineHandle(std::nullptr_t) {}
  explicit RoutineHandle(std::shared_ptr<Task> task) : task(std::move(task)) {}

  // Whether a routine was ever put here, running or not.
  explicit operator bool() const { return task != nullptr; }
  bool IsRunning() const;
  // From inside the routine, it takes effect at its next wait.
  void Stop() const;

  struct Awaiter;
  Awaiter operator co_await() const;

 private:
  std::shared_ptr<Task> task;
};

struct RoutineHandle::Awaiter final : Wait {
  explicit Awaiter(std::shared_ptr<Task> awaited) : awaited(std::move(awaited)) {}

  bool IsOver() override;
  void await_suspend(Routine::Frame frame);
  void await_resume() const;

  std::shared_ptr<Task> awaited;
};

inline RoutineHandle::Awaiter RoutineHandle::operator co_await() const { return Awaiter(task); }

namespace detail {

template <class T>
concept OwnsItsValue = !std::is_reference_v<T> && !std::is_pointer_v<T> && !std::is_same_v<T, std::string_view>;

template <class... Parameters>
inline constexpr bool SAFE_TO_SUSPEND = true;

// The first may be the `this` of a tracked object, or a lambda that captures nothing.
template <class First, class... Rest>
inline constexpr bool SAFE_TO_SUSPEND<First, Rest...> =
    (OwnsItsValue<Rest> && ...) && (OwnsItsValue<First> || std::is_base_of_v<Tracked, std::remove_cvref_t<First>> ||
                                    std::is_empty_v<std::remove_cvref_t<First>>);

}  // namespace detail
}  // namespace tilehaven::engine

template <class... Parameters>
struct std::coroutine_traits<tilehaven::engine::Routine, Parameters...> {
  static_assert(tilehaven::engine::detail::SAFE_TO_SUSPEND<Parameters...>,
                "a routine takes its arguments by value, and is a free function or a member of a Tracked class");
  using promise_type = tilehaven::engine::Routine::Promise;
};
