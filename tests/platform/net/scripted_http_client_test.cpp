/*
 * Checks when the scripted HTTP client finishes a request, on a clock that moves only as the test
 * steps it. Each case runs once through SendAndWait and once through Send, in a world of its own.
 */
#include "sim/doubles/virtual_platform.h"

namespace tilehaven::sim {
namespace {

using namespace std::chrono_literals;
using platform::HttpFailure;
using platform::HttpRequest;
using platform::HttpResponse;

TEST(ScriptedHttpClient, AnswersOrTimesOutOnTheVirtualClock) {
  const auto after = [](double seconds) {
    return HttpReply(HttpResponse::Answer(200), TimeSpan::FromSeconds(seconds));
  };
  // The latency and the reply's delay add up, and the request's 10 seconds cap the sum: 1 + 2 ends
  // at 3, but 1 + 9.5 would be 10.5 and so times out at 10.
  const struct {
    double latency;
    HttpReply reply;
    double doneAt;
    HttpFailure failure;
  } cases[] = {
      {1, after(2), 3, HttpFailure::None},       {1, HttpResponse::Answer(503), 1, HttpFailure::Status},
      {1, after(9.5), 10, HttpFailure::Timeout}, {1, HttpReply::Silence(), 10, HttpFailure::Timeout},
      {12, after(0), 10, HttpFailure::Timeout},
  };
  for (const auto& [latency, reply, doneAt, failure] : cases) {
    VirtualPlatform world;
    world.Http().latency = TimeSpan::FromSeconds(latency);
    world.Http().handler = [&](const HttpRequest&) { return reply; };
    const HttpRequest request = HttpRequest::Get("game.test", 10s);
    EXPECT_EQ(world.Http().SendAndWait(request).failure, failure);

    const auto transfer = world.Http().Send(request);
    // Stops half a second early, so that a transfer ending too soon fails as well as one ending
    // late.
    world.Step(TimeSpan::FromSeconds(doneAt - 0.5));
    EXPECT_FALSE(transfer->IsDone());
    world.Step(TimeSpan::FromSeconds(0.5));
    ASSERT_TRUE(transfer->IsDone());
    EXPECT_EQ(transfer->Response().failure, failure);
  }
}

}  // namespace
}  // namespace tilehaven::sim
