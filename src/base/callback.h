// A function bound to an owner. Calling it does nothing when it is empty or its owner is gone, so the function may
// capture its owner's `this`. It may replace or destroy the Callback that holds it while it runs.
//
//   Callback<int> onScore = {this, [this](int score) { Show(score); }};
//   Callback<int> onScore = {this, &Board::Show};
#pragma once

#include <concepts>
#include <memory>
#include <type_traits>
#include <utility>

#include "base/handle.h"

namespace tilehaven {

template <class... Arguments>
class Event;

// In place of an owner, for a function that captures only values, handles and shared records.
inline constexpr struct NoOwner {
} NO_OWNER;

template <class... Arguments>
class Callback {
 public:
  Callback() = default;
  Callback(std::nullptr_t) {}

  template <std::invocable<const Arguments&...> Function>
  Callback(NoOwner, Function function) : body(static_cast<Body*>(new Holder<Function>(std::move(function)))) {}

  template <std::invocable<const Arguments&...> Function>
    requires(!std::is_member_pointer_v<Function>)
  Callback(const Tracked* owner, Function function) : Callback(NO_OWNER, std::move(function)) {
    life = owner->GetLife();
  }

  template <class Owner, class Method>
    requires std::is_member_function_pointer_v<Method>
  Callback(Owner* owner, Method method)
      : Callback(owner, [owner, method](const Arguments&... arguments) { (owner->*method)(arguments...); }) {}

  // Whether a call would reach a function.
  explicit operator bool() const { return body && (!life || life->load(std::memory_order_acquire)); }
  bool BelongsTo(const Tracked* owner) const { return life == owner->GetLife(); }

  void operator()(const Arguments&... arguments) const {
    if (!*this) return;
    const std::shared_ptr<Body> running = body;
    running->Call(arguments...);
  }

  // Copies of one callback are equal.
  bool operator==(const Callback& other) const { return body == other.body; }

 private:
  friend class Event<Arguments...>;

  // Only for a caller that holds this callback unchanged while it runs, as an event's snapshot does.
  void CallHeld(const Arguments&... arguments) const {
    if (*this) body->Call(arguments...);
  }

  struct Body {
    virtual ~Body() = default;
    virtual void Call(const Arguments&... arguments) = 0;
  };

  template <class Function>
  struct Holder final : Body {
    explicit Holder(Function function) : function(std::move(function)) {}
    void Call(const Arguments&... arguments) override { function(arguments...); }
    Function function;
  };

  std::shared_ptr<Body> body;
  Tracked::Life life;
};

}  // namespace tilehaven
