// Spare instances of a plain class, for any thread. An instance comes back as it was given, so clear it before use.
#pragma once

#include <mutex>
#include <vector>

#include "base/run_state.h"
#include "base/shared.h"

namespace tilehaven::ui {

template <class T>
class SimpleObjectPool {
 public:
  static Shared<T> Spawn() {
    Shared<T> spare = TakeSpare();
    return spare ? spare : MakeShared<T>();
  }

  static void Despawn(Shared<T> item) {
    Stack& stack = PerRun<Stack>();
    const std::lock_guard lock(stack.mutex);
    stack.items.push_back(std::move(item));
  }

  static int Count() {
    Stack& stack = PerRun<Stack>();
    const std::lock_guard lock(stack.mutex);
    return static_cast<int>(stack.items.size());
  }

 private:
  struct Stack {
    std::mutex mutex;
    std::vector<Shared<T>> items;
  };

  static Shared<T> TakeSpare() {
    Stack& stack = PerRun<Stack>();
    const std::lock_guard lock(stack.mutex);
    if (stack.items.empty()) return nullptr;
    Shared<T> item = std::move(stack.items.back());
    stack.items.pop_back();
    return item;
  }
};

}  // namespace tilehaven::ui
