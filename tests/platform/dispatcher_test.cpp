/*
 * Runs posted tasks by hand, one Drain call standing for one frame, and checks order, waking and
 * failures. A Backlog sits in front of the dispatcher: it refuses some messages and hands the
 * accepted ones to Post, so its count falls as Drain runs them. Threads that post are joined
 * before the final assertions, so the totals are fixed by then.
 */
#include "platform/dispatcher.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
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
    // Posted while Drain is running, so it must wait for the second Drain: "ab" after the first,
    // "abc" after the next. Running it at once would let a task that posts itself hold a frame for
    // ever.
    dispatcher.Post([&] { ran += 'c'; });
    throw Error("broken task");
  });
  dispatcher.Post([&] { ran += 'b'; });
  EXPECT_EQ(ran, "");

  dispatcher.Drain();
  EXPECT_EQ(ran, "ab");
  // The exception doesn't leave Drain, and b still runs in the same call; the error is kept for
  // TakeError to collect.
  EXPECT_TRUE(test::TakeError("broken task"));
  dispatcher.Drain();
  EXPECT_EQ(ran, "abc");
  EXPECT_TRUE(dispatcher.Idle());
}

// Atomic and outside the test, because the waker captures nothing and runs on whichever thread
// posts.
std::atomic<int> wakes = 0;

// The waker is called once the task can be seen, so that the woken thread finds it.
TEST(Dispatcher, WakesTheMainThreadAfterEachPostFromAnyThread) {
  static Dispatcher* watched = nullptr;
  static bool sawTheTask = true;
  Dispatcher dispatcher;
  watched = &dispatcher;
  dispatcher.SetWaker([] {
    ++wakes;
    sawTheTask = sawTheTask && !watched->Idle();
  });
  int ran = 0;
  std::jthread([&] { dispatcher.Post([&] { ++ran; }); }).join();
  dispatcher.Post([&] { ++ran; });
  EXPECT_EQ(wakes, 2);
  EXPECT_TRUE(sawTheTask);

  dispatcher.SetWaker(nullptr);
  dispatcher.Post([&] { ++ran; });
  EXPECT_EQ(wakes, 2);
  dispatcher.Drain();
  EXPECT_EQ(ran, 3);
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
  // Clearing the vector joins the threads, so the Drain after it finds whatever was posted after
  // the last frame of the loop.
  threads.clear();
  dispatcher.Drain();
  EXPECT_EQ(nextOfThread, (std::array{TASKS, TASKS, TASKS}));
}

TEST(Backlog, DropsATwinOfOneThatWaitsOrHasJustRunAndWhatPassesItsLimit) {
  Dispatcher dispatcher;
  Backlog backlog("Socket", 3, 2);
  std::string ran;
  const auto post = [&](char name, size_t twin) {
    return backlog.Post(dispatcher, std::string(1, name), twin, [&ran, name] { ran += name; });
  };
  EXPECT_TRUE(post('a', 1));
  EXPECT_FALSE(post('b', 1));
  EXPECT_TRUE(test::Logged(log::Level::Warning, "Socket: dropped a copy of b (1 so far)"));
  // Twin 0 marks a message without a copy: c and d share it and both pass.
  EXPECT_TRUE(post('c', 0));
  EXPECT_TRUE(post('d', 0));
  EXPECT_FALSE(post('e', 2));
  EXPECT_TRUE(test::Logged(log::Level::Warning, "Socket: dropped e, as 3 messages already wait (1 so far)"));
  EXPECT_EQ(backlog.Waiting(), 3u);

  dispatcher.Drain();
  EXPECT_EQ(ran, "acd");
  EXPECT_EQ(backlog.Waiting(), 0u);
  EXPECT_FALSE(post('f', 1));
  // Two later ones have run, and the first is forgotten.
  EXPECT_TRUE(post('g', 2));
  // The limit of 2 covers twins that have run. Once g (2) and h (3) have run, 1 is forgotten and i
  // passes, while 3 is still known and j is refused. That g passes also shows that e, dropped for
  // lack of room, left no trace of its twin 2.
  EXPECT_TRUE(post('h', 3));
  dispatcher.Drain();
  EXPECT_TRUE(post('i', 1));
  EXPECT_FALSE(post('j', 3));
  // What was asked for passes, and its copies do not.
  backlog.PostAsked(dispatcher, 4, [&ran] { ran += 'k'; });
  EXPECT_FALSE(post('l', 4));
  dispatcher.Drain();
  EXPECT_EQ(ran, "acdghik");
}

TEST(Backlog, AFloodKeepsItsQueueAndTheLogShort) {
  Dispatcher dispatcher;
  Backlog backlog("Socket", 100, 10);
  const int before = test::CountLogged("Socket: dropped");
  std::jthread flood([&] {
    for (int i = 0; i < 100'000; ++i) backlog.Post(dispatcher, "push", 1 + i % 2, [] {});
  });
  for (int i = 0; i < 50'000; ++i) {
    // These twins are all different, so the limit of 100 alone can refuse them, whereas the flood
    // repeats 1 and 2.
    backlog.Post(dispatcher, "other", 3 + i, [] {});
    EXPECT_LE(backlog.Waiting(), 100u);
  }
  flood.join();
  EXPECT_LE(test::CountLogged("Socket: dropped") - before, 12);
  dispatcher.Drain();
  EXPECT_TRUE(dispatcher.Idle());
  EXPECT_EQ(backlog.Waiting(), 0u);
}

}  // namespace
}  // namespace tilehaven::platform
