/*
 * Checks a sequence of timed steps shown on a label. Steps are given as times from the current
 * server time, with callbacks that record their names. The tests then run simulated seconds and
 * compare the names and their order.
 */
#include "core/events/countdown_handler.h"

#include "fixtures/core/core_test.h"
#include "fixtures/core/outcomes.h"

namespace tilehaven::core {
namespace {

using testing::ElementsAre;

class CountdownHandlerTest : public test::CoreTest {
 protected:
  // Reads the server time when it is called, so steps built later, as in a callback, count from
  // that later moment.
  CountdownEvent Step(double seconds, const std::string& name) {
    return {hub->GetServerTime().AddSeconds(seconds), outcomes.Success(name + " starts"),
            outcomes.Success(name + " ends")};
  }

  Handle<engine::SceneObject> label = Spawn("<Object><Label/><CountdownHandler/></Object>");
  Handle<CountdownHandler> handler = label->Get<CountdownHandler>();
  test::Outcomes outcomes;
};

TEST_F(CountdownHandlerTest, TakesTheStepsInOrderAndSkipsThosePast) {
  // "now" has already passed, and "overtaken" comes after a step that ends later than it does, so
  // both are skipped.
  handler->UpdateCountdowns(label, {Step(0, "now"), Step(2, "a"), Step(1, "overtaken"), Step(3, "b")});
  RunSeconds(1.9);
  EXPECT_THAT(outcomes.Take(), ElementsAre("a starts"));
  // This reaches 3.2 seconds: "a" ends at 2, which starts "b", and "b" ends at 3.
  RunSeconds(1.3);
  EXPECT_THAT(outcomes.Take(), ElementsAre("a ends", "b starts", "b ends"));
  EXPECT_FALSE(handler->IsCountingDown());

  // With no step left to wait for, the last callback runs at once, before another frame.
  handler->UpdateCountdowns(label, {Step(-1, "past")}, outcomes.Success("no timer"));
  EXPECT_THAT(outcomes.Take(), ElementsAre("no timer"));
}

TEST_F(CountdownHandlerTest, InitializesOnceAndPassesTheTextsOn) {
  // The extra half second keeps the text at 30 while the three frames run.
  handler->InitializeCountdowns(label, {{hub->GetServerTime().AddSeconds(30.5)}}, outcomes.Failure(),
                                {.minutes = "{0:ss} left"});
  handler->InitializeCountdowns(label, {Step(5, "ignored")}, {});
  RunFrames(3);
  // The text is reported once over three frames, and the second initialization leaves no trace.
  EXPECT_THAT(outcomes.Take(), ElementsAre("30 left"));
}

TEST_F(CountdownHandlerTest, AnEndCallbackCanStartANewSequence) {
  // Replaces the sequence from inside its own end callback, so the handler must not go on with the
  // old steps afterwards.
  const auto restart = [this] { handler->UpdateCountdowns(label, {Step(1, "a"), Step(2, "b")}); };
  handler->UpdateCountdowns(label, {{hub->GetServerTime().AddSeconds(1), {}, {&outcomes, restart}}});
  // The first step takes 1 second and the new sequence 2 more, so 3.5 seconds cover both.
  RunSeconds(3.5);
  EXPECT_THAT(outcomes.Take(), ElementsAre("a starts", "a ends", "b starts", "b ends"));
}

}  // namespace
}  // namespace tilehaven::core
