// Spare objects of one type, kept for their buffers and shared by all threads. One comes back as it was left.
#pragma once

#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace tilehaven::model::NimbraJSON::Utilities {

template <class T>
class ObjectPool {
 public:
  static std::shared_ptr<T> Spawn() {
    ObjectPool& pool = Instance();
    const std::lock_guard lock(pool.mutex);
    if (pool.spares.empty()) return std::make_shared<T>();
    std::shared_ptr<T> item = std::move(pool.spares.back());
    pool.spares.pop_back();
    return item;
  }

  static void Despawn(std::shared_ptr<T> item) {
    ObjectPool& pool = Instance();
    const std::lock_guard lock(pool.mutex);
    pool.spares.push_back(std::move(item));
  }

 private:
  static constexpr size_t INITIAL_CAPACITY = 100;

  ObjectPool() { spares.reserve(INITIAL_CAPACITY); }

  static ObjectPool& Instance() {
    static ObjectPool pool;
    return pool;
  }

  std::mutex mutex;
  std::vector<std::shared_ptr<T>> spares;
};

}  // namespace tilehaven::model::NimbraJSON::Utilities
