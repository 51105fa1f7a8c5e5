#include "platform/dispatcher.h"

#include <gtest/gtest.h>

#include <array>
#include <thread>

#include "base/error.h"
#include "support/log_watch.h"

namespace tilehaven::platform {
namespace {

TEST(Dispatcher, AlwaysDefersToTheNextFrameAndGoesOnAfterAFailure) {
  Dispatcher dispatcher;
  std::string ran;
  dispatcher.Post([&] {
    ran += 'a';
    dispatcher.Post([&] { ran += 'c'; });
    throw Error("broken task");
  });
  dispatcher.Post([&] { ran += 'b'; });
  EXPECT_EQ(ran, "");

  dispatcher.Drain();
  EXPECT_EQ(ran, "ab");
  EXPECT_TRUE(test::TakeError("broken task"));
  dispatcher.Drain();
  EXPECT_EQ(ran, "abc");
  EXPECT_TRUE(dispatcher.Idle());
}

TEST(Dispatcher, KeepsTheOrderOfEachThread) {
  constexpr int TASKS = 1000;
  Dispatcher dispatcher;
  std::array<int, 3> nextOfThread{};
  std::vector<std::jthread> threads;
  for (int& next : nextOfThread) {
    threads.emplace_back([&] {
      for (int i = 0; i < TASKS; ++i) dispatcher.Post([&next, i] { EXPECT_EQ(next++, i); });
    });
  }
  for (int frame = 0; frame < TASKS; ++frame) dispatcher.Drain();
  threads.clear();
  dispatcher.Drain();
  EXPECT_EQ(nextOfThread, (std::array{TASKS, TASKS, TASKS}));
}

}  // namespace
}  // namespace tilehaven::platform
