/*
 * Checks how handles, callbacks and events behave when targets, listeners or the event itself go
 * away, often in the middle of a call. Raise works on the listeners present when it began, but
 * looks at each owner again before calling it.
 */
#include "base/event.h"

#include <gtest/gtest.h>

#include "base/shared.h"
#include "support/log_watch.h"

namespace tilehaven {
namespace {

struct Counter : Tracked {
  void Add(int amount) { total += amount; }
  int total = 0;
};

TEST(Handle, ReadsAsEmptyOnceItsTargetIsGone) {
  auto counter = std::make_unique<Counter>();
  const Handle<Counter> handle = *counter;
  handle->Add(2);
  EXPECT_EQ(counter->total, 2);

  counter.reset();
  EXPECT_EQ(handle, nullptr);
  EXPECT_THROW(handle->Add(1), MissingValue);
  EXPECT_THROW(Shared<Counter>()->Add(1), MissingValue);
}

TEST(Callback, MayReplaceItselfWhileItRuns) {
  std::string heard;
  Callback<> callback;
  callback = {NO_OWNER, [&, word = std::string(40, 'x')] {
                // The assignment drops the running closure, yet the next line still reads its
                // captured word, so the call must keep the closure alive until it returns. The
                // second call finds an empty callback and does nothing.
                callback = nullptr;
                heard = word;
              }};
  callback();
  callback();
  EXPECT_EQ(heard.size(), 40u);
}

TEST(Event, RunsOverASnapshotButSkipsListenersWhoseOwnerIsGone) {
  Event<int> event;
  Counter leaver, late;
  auto dying = std::make_unique<Counter>();
  event.Subscribe(NO_OWNER, [&](int) {
    event.Unsubscribe(&leaver);
    // The first Raise still reaches leaver, which was in the snapshot, but neither late, added too
    // late, nor dying, destroyed before its turn. In the second, dying is null, so late is not
    // subscribed twice and gets 10 once.
    if (dying) event.Subscribe(&late, &Counter::Add);
    dying.reset();
  });
  event.Subscribe(&leaver, &Counter::Add);
  event.Subscribe(dying.get(), &Counter::Add);

  event.Raise(1);
  event.Raise(10);
  EXPECT_EQ(leaver.total, 1);
  EXPECT_EQ(late.total, 10);
}

TEST(Event, GoesOnAfterAListenerThrowsOrDestroysIt) {
  auto event = std::make_unique<Event<int>>();
  Counter counter;
  event->Subscribe(NO_OWNER, [&](int) {
    // Raise has to finish without touching the event again: counter still gets its 3, and the
    // error goes to the log instead of the caller.
    event.reset();
    throw Error("broken listener");
  });
  event->Subscribe(&counter, &Counter::Add);

  event->Raise(3);
  EXPECT_EQ(counter.total, 3);
  EXPECT_TRUE(test::TakeError("broken listener"));
}

TEST(Event, ACopySharesTheListenersUntilEitherChanges) {
  Event<int> event;
  Counter first, second;
  const Event<int>::Listener firstListener = event.Subscribe(&first, &Counter::Add);
  Event<int> copy = event;
  event.Subscribe(&second, &Counter::Add);
  event.Unsubscribe(firstListener);

  copy.Raise(1);
  event.Raise(10);
  EXPECT_EQ(first.total, 1);
  EXPECT_EQ(second.total, 10);

  copy = event;
  event.Clear();
  copy.Raise(100);
  event.Raise(1000);
  EXPECT_EQ(first.total, 1);
  // 10 from the event before the copy, then 100 through the copy, which Clear on the original did
  // not empty.
  EXPECT_EQ(second.total, 110);
  EXPECT_FALSE(event.HasListeners());
  EXPECT_TRUE(copy.HasListeners());
}

}  // namespace
}  // namespace tilehaven
