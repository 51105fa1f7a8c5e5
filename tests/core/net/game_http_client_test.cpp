/*
 * Checks the lobby's HTTP client, and the clock that follows the server's time, against a
 * simulated platform on virtual time. A client test sets the server's answer, asks, lets the work
 * settle, then reads two logs: the packets given to the transport and the lines that the callbacks
 * wrote. The callbacks share one list, so a single comparison shows what was reported, in what
 * order and how often.
 */
#include "core/net/game_http_client.h"

#include "fixtures/core/core_test.h"
#include "model/codec/packets.h"
#include "model/messages/login_messages.h"

namespace tilehaven::core {
namespace {

using namespace model::request;
using platform::HttpResponse;
using testing::ElementsAre;

class GameHttpClientTest : public test::CoreTest {
 protected:
  void Ask() { client->RequestServerStatus(onReply, onError, 10); }

  Shared<GameHttpClient> client = MakeShared<GameHttpClient>("lobby.test:80", hub);
  ResponseCallback onReply{NO_OWNER, [this](const auto& reply) { heard.push_back(reply->responseStatus.value()); }};
  ErrorCallback onError{NO_OWNER, [this](const std::string& error) { heard.push_back("error " + error); }};
  std::vector<platform::HttpRequest>& sent = platform.Http().requests;
};

TEST_F(GameHttpClientTest, RepeatsThePacketOnlyAfterATransportFailureAndReportsOnce) {
  test::AllowErrors("");
  // A failure of the transport, or an error status such as 503, uses up three attempts. A 200 ends
  // the request after one, even when its body is of no use.
  const struct {
    HttpResponse answer;
    size_t attempts;
    std::string error;
  } cases[] = {
      {HttpResponse::Answer(503), 3, "error ERR_HTTP_ERROR"},
      {HttpResponse::TimedOut(), 3, "error ERR_TIMEOUT"},
      {HttpResponse::NetworkError("Connection refused"), 3, "error ERR_NETWORK_ERROR"},
      {HttpResponse::Untrusted("SSL certificate problem: self-signed certificate"), 3, "error ERR_CERTIFICATE_REFUSED"},
      {HttpResponse::Answer(200, ""), 1, "error ERR_PROCESSING_ERROR"},
      {HttpResponse::Answer(200, "null"), 1, "error ERR_PROCESSING_ERROR"},
      {HttpResponse::Answer(200, "\"AAAA\""), 1, "error ERR_PROCESSING_ERROR"},
      {HttpResponse::Answer(200, model::ResponsePacket().ToData().value()), 1, "error ERR_PROCESSING_ERROR"},
  };
  for (const auto& [answer, attempts, error] : cases) {
    // sent refers to the platform's own log: without clearing it the second case would count 6
    // packets, not 3.
    sent.clear();
    heard.clear();
    server.httpFailure = answer;
    Ask();
    Settle();
    EXPECT_THAT(heard, ElementsAre(error));
    // Fatal on a mismatch, since front() and back() below need a packet to be there.
    ASSERT_EQ(sent.size(), attempts) << error;
    EXPECT_EQ(sent.front().body, sent.back().body);
  }
}

TEST_F(GameHttpClientTest, ASecondAttemptThatSucceedsIsASuccessEvenWhenTheClientWasReplaced) {
  server.httpFailure = HttpResponse::Answer(500);
  Ask();
  client = nullptr;
  // Stops between the first attempt and the second. Settling here instead would spend all three
  // attempts on the 500 and report an error.
  ASSERT_TRUE(RunUntil([&] { return server.requests.size() == 1; }));
  server.httpFailure.reset();
  Settle();
  EXPECT_THAT(heard, ElementsAre("SUCCESS"));
  EXPECT_EQ(sent.size(), 2u);
}

TEST_F(GameHttpClientTest, AnUnbindGoesToTheLoginPath) {
  client->RequestUnbindLogin({"FB", "id", "token"}, {}, {}, 10);
  EXPECT_EQ(sent.at(0).url, "lobby.test:80/requestLogin");
  EXPECT_TRUE(model::RequestPacket::FromData(sent.at(0).body)->IsSignatureValid("/requestLogin"));
}

TEST_F(GameHttpClientTest, AFailingSuccessCallbackIsReportedWithoutTheBody) {
  onReply = {NO_OWNER, [](const auto&) { throw Error("broken screen"); }};
  Ask();
  Settle();
  EXPECT_THAT(heard, ElementsAre("error ERR_PROCESSING_ERROR"));
  // MatchesRegex has to match the whole line, so a reply body logged after the byte count would
  // fail here.
  EXPECT_THAT(test::LogLines(),
              testing::Contains(testing::MatchesRegex(R"(exception : broken screen\\n.body of [0-9]+ bytes.)")));
  EXPECT_TRUE(test::TakeError("broken screen"));
}

TEST(ServerClockTest, KeepsTheFastestReplyAndPassesOverAnOldAnswer) {
  sim::VirtualPlatform platform;
  ServerClock clock;
  const auto behind = [&] { return (platform.Clock().Now() - clock.Now()).TotalMilliseconds(); };
  const auto observe = [&](double millisecondsOld) {
    clock.Observe(platform.Clock().Now().AddMilliseconds(-millisecondsOld));
  };
  EXPECT_EQ(behind(), 0);
  observe(800);
  EXPECT_EQ(behind(), 800);
  // A faster reply tells the time better than a slower one.
  observe(300);
  // The smallest lag wins: 900 would put the clock 600 ms further back.
  observe(900);
  EXPECT_EQ(behind(), 300);
  clock.Observe(DateTime());
  clock.Observe(DateTime::Max());
  EXPECT_EQ(behind(), 300);

  // An answer given again as it was first given, minutes ago, says nothing of the server's clock now.
  observe(23 * 60'000);
  EXPECT_EQ(behind(), 300);
  observe(500);
  observe(40 * 60'000);
  EXPECT_EQ(behind(), 300);

  // The device's own clock set back an hour changes nothing; time passes on the steady clock.
  platform.Clock().SetUtcNow(platform.Clock().UtcNow() - TimeSpan::FromHours(1));
  platform.Clock().AdvanceSeconds(10);
  EXPECT_EQ(behind(), 300 - 3'600'000);

  // The server's clock set forward shows at once, and set back once two replies agree.
  observe(-3'600'000 - 60'000);
  EXPECT_EQ(behind(), -3'600'000 - 60'000);
  observe(-3'600'000 + 600'000);
  EXPECT_EQ(behind(), -3'600'000 - 60'000);
  // The stamp before this one lay 11 minutes behind the clock and was passed over. This one is 200
  // ms from it, so the clock moves, to the smaller lag of the two.
  observe(-3'600'000 + 600'200);
  EXPECT_EQ(behind(), -3'600'000 + 600'000);
}

}  // namespace
}  // namespace tilehaven::core
