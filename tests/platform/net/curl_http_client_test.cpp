/*
 * Drives the curl client against a Node server in a child process, over real connections and in
 * real time. Send starts a transfer whose end becomes visible as the test drains the dispatcher,
 * whereas SendAndWait returns without a frame being run. The server's routes choose the behaviour
 * under test, and its output lines tell the test when a request has arrived or been given up. The
 * tests for secure addresses start a second server with a certificate of its own and replace the
 * client by one made for that certificate.
 */
#include "platform/net/curl_http_client.h"

#include <thread>

#include "base/text.h"
#include "platform/dispatcher.h"
#include "platform/net/certificate.h"
#include "platform/net/net_address.h"
#include "support/process/node_peer.h"

namespace tilehaven::platform {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;

// Members are destroyed in reverse order: the client goes first, while the dispatcher and the
// server it talks to still exist.
class ThreadedHttp : public testing::Test {
 protected:
  std::string Url(const std::string& path) const { return peer.Address() + path; }

  // Transfers finish on real time, so the loop sleeps between frames. After 60 seconds it throws,
  // so a stuck transfer fails the test instead of hanging it.
  void RunFramesUntil(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (!condition()) {
      if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("The transfer does not get on");
      std::this_thread::sleep_for(1ms);
      dispatcher->Drain();
    }
  }

  HttpResponse Fetch(HttpRequest request) {
    const auto transfer = client->Send(std::move(request));
    RunFramesUntil([&] { return transfer->IsDone(); });
    return transfer->Response();
  }

  HttpResponse Get(const std::string& path) { return Fetch(HttpRequest::Get(Url(path))); }

  test::NodePeer peer{"http_server.js"};
  std::shared_ptr<Dispatcher> dispatcher = std::make_shared<Dispatcher>();
  std::shared_ptr<HttpClient> client = MakeCurlHttpClient(dispatcher);
};

TEST_F(ThreadedHttp, SendsExactlyWhatWasAsked) {
  EXPECT_EQ(Get("/echo?a=1&b=2").body, "GET /echo?a=1&b=2\n\n");
  EXPECT_EQ(Fetch(HttpRequest::Post(Url("/echo"), "", "text/plain")).body,
            "POST /echo\ncontent-length: 0\ncontent-type: text/plain\n\n");

  // The length 7 is given because the text holds a zero byte, at which a plain C string would end:
  // two characters of 3 bytes each and the zero. With 2,000,000 more bytes the content-length is
  // 2000007.
  const std::string large = std::string("麻将\0", 7) + std::string(2'000'000, 'x');
  EXPECT_TRUE(Fetch(HttpRequest::Post("http://" + Url("/echo"), large, "text/plain")).body ==
              "POST /echo\ncontent-length: 2000007\ncontent-type: text/plain\n\n" + large);

  EXPECT_EQ(Fetch(HttpRequest::Form(Url("/form"), {{"entry.1", "好 a&b=c+%"}, {"entry.2", ""}})).body,
            R"([["entry.1","好 a&b=c+%"],["entry.2",""]])");

  const HttpResponse head = Fetch(HttpRequest::Head(Url("/status/200")));
  EXPECT_TRUE(head.Succeeded());
  EXPECT_EQ(head.body, "");
}

TEST_F(ThreadedHttp, SignsWithoutSendingTheSecret) {
  HttpRequest request = HttpRequest::Post(Url("/signed"), "{}", "application/json");
  request.headers = {{"X-Amz-Target", "Logs.Put"}};
  request.signing = {"ap-southeast-1", "logs", "KEYID", "top/secret"};
  const HttpResponse verdict = client->SendAndWait(request);
  EXPECT_EQ(verdict.status, 200);
  EXPECT_THAT(verdict.body, testing::MatchesRegex("KEYID [0-9]{8}/ap-southeast-1/logs/aws4_request .*x-amz-target"));
  request.url = Url("/echo");
  EXPECT_THAT(client->SendAndWait(request).body, testing::Not(HasSubstr("secret")));

  // A line break inside a value would start a second header on the wire, so the request fails with
  // an error of its own instead of being sent.
  request.headers = {{"X-Name", "a\r\nX-Smuggled: b"}};
  EXPECT_EQ(client->SendAndWait(request).error, "Malformed header");
}

TEST_F(ThreadedHttp, TellsTheFailuresApart) {
  const HttpResponse refused = Get("/status/400");
  EXPECT_EQ(refused.failure, HttpFailure::Status);
  EXPECT_EQ(refused.status, 400);
  EXPECT_EQ(refused.body, "status 400");
  EXPECT_NE(refused.error, "");

  // The route doesn't answer, so the request's own limit of 100 ms ends it.
  const HttpResponse late = Fetch(HttpRequest::Get(Url("/silent"), 100ms));
  EXPECT_EQ(late.failure, HttpFailure::Timeout);
  EXPECT_EQ(late.error, "Request timeout");

  EXPECT_EQ(Get("/cut").failure, HttpFailure::Network);
  // An address that can't be used comes back as a response with an error, by the same path as
  // other failures, and not as an exception from Send.
  for (const char* url : {"", ":-1/requestLogin", "h:1:2", "file:///etc/passwd"}) {
    EXPECT_EQ(Fetch(HttpRequest::Get(url)).error, MALFORMED_ADDRESS) << url;
  }
  // Has to come last, since no request can be answered after it.
  peer.Kill();
  EXPECT_EQ(Get("/echo").failure, HttpFailure::Network);
}

TEST_F(ThreadedHttp, AnswersOnlyThroughTheDispatcher) {
  std::vector<std::thread::id> threads;
  const HttpCallback note(NO_OWNER, [&](const HttpResponse&) { threads.push_back(std::this_thread::get_id()); });
  const auto malformed = client->Send(HttpRequest::Get(":-1"), note);
  const auto cancelled = client->Send(HttpRequest::Get(":-1"), note);
  client->Send(HttpRequest::Get(Url("/echo")), note);
  client->SendAndWait(HttpRequest::Get(Url("/echo")));
  // SendAndWait has come back, yet even a request that failed on its address isn't done: no frame
  // has been drained since it was sent.
  EXPECT_FALSE(malformed->IsDone());

  cancelled->Cancel();
  // Three requests carry the callback and one is cancelled, so two calls are expected, both on the
  // thread that drains. The cancelled one still gets a response that names the reason.
  RunFramesUntil([&] { return threads.size() >= 2; });
  EXPECT_THAT(threads, testing::ElementsAre(std::this_thread::get_id(), std::this_thread::get_id()));
  EXPECT_EQ(cancelled->Response().error, "Request aborted");
}

TEST_F(ThreadedHttp, ShowsProgressWhileOtherRequestsPass) {
  const auto download = client->Send(HttpRequest::Get(Url("/half")));
  // The server sends 1000 of 2000 bytes and holds the rest until /release is fetched. That fetch
  // goes through the same client, so it also shows that an open transfer doesn't block others.
  RunFramesUntil([&] { return download->Progress() == 0.5f; });
  EXPECT_FALSE(download->IsDone());

  Get("/release");
  RunFramesUntil([&] { return download->IsDone(); });
  EXPECT_EQ(download->Progress(), 1);
  EXPECT_EQ(download->Response().body, std::string(1000, 'a') + std::string(1000, 'b'));
}

TEST_F(ThreadedHttp, HangsUpWhenCancelledOrDestroyed) {
  const auto transfer = client->Send(HttpRequest::Get(Url("/silent")));
  // Waiting for this line makes sure that the request has reached the server; otherwise Cancel
  // might come before there is a connection to hang up.
  ASSERT_EQ(peer.ReadLine(), "waiting");
  transfer->Cancel();
  EXPECT_EQ(peer.ReadLine(), "abandoned");

  client->Send(HttpRequest::Get(Url("/silent")));
  ASSERT_EQ(peer.ReadLine(), "waiting");
  // Destroying the client ends its open transfers too, and leaves no task behind in the
  // dispatcher.
  client.reset();
  EXPECT_EQ(peer.ReadLine(), "abandoned");
  EXPECT_TRUE(dispatcher->Idle());
}

TEST_F(ThreadedHttp, FollowsRedirectsWithinTheLimitAndOnlyToHttp) {
  HttpRequest request = HttpRequest::Get(Url("/hops/3"));
  // The limit is inclusive: three hops pass with 3 and fail with 2.
  request.redirectLimit = 3;
  EXPECT_EQ(Fetch(request).body, "arrived");
  request.redirectLimit = 2;
  EXPECT_EQ(Fetch(request).failure, HttpFailure::Network);

  for (const std::string& target : {std::string("file:///etc/passwd"), "ftp://" + Url("/")}) {
    EXPECT_EQ(Get("/redirect/" + PercentEncode(target)).error, "Unsupported protocol") << target;
  }
}

TEST_F(ThreadedHttp, ASecureRequestIsRedirectedOnlyToASecureAddress) {
  const test::Certificate certificate("IP:127.0.0.1");
  const test::NodePeer secure("http_server.js", certificate.PeerArguments());
  // The new client gets the certificate file to trust, as a self-signed certificate has no other
  // issuer to vouch for it.
  client = MakeCurlHttpClient(dispatcher, certificate.File());
  const std::string origin = "https://127.0.0.1:" + std::to_string(secure.Port());

  EXPECT_EQ(Fetch(HttpRequest::Get(origin + "/redirect/" + PercentEncode(origin + "/hops/1"))).body, "arrived");
  const HttpResponse posted =
      Fetch(HttpRequest::Post(origin + "/relocate/" + PercentEncode(origin + "/echo"), "token", "text/plain"));
  // The relocate route must carry the body along, which is why the cases below matter: a followed
  // redirect to plain HTTP would send the token unencrypted.
  EXPECT_THAT(posted.body, testing::EndsWith("\n\ntoken"));

  for (const char* route : {"/redirect/", "/relocate/"}) {
    const HttpResponse response =
        Fetch(HttpRequest::Post(origin + route + PercentEncode("http://" + Url("/echo")), "token", "text/plain"));
    EXPECT_EQ(response.error, "Unsupported protocol") << route;
    EXPECT_EQ(response.body, "") << route;
  }
  // From plain HTTP a server may still move to a secure address.
  EXPECT_EQ(Get("/redirect/" + PercentEncode(origin + "/hops/0")).body, "arrived");
}

TEST_F(ThreadedHttp, RefusesAnOversizedBody) {
  const auto fetch = [this](size_t size) {
    return client->SendAndWait(HttpRequest::Get(Url("/bytes/" + std::to_string(size))));
  };
  // A body of exactly the limit is accepted whole; one byte more turns the response into an error.
  EXPECT_EQ(fetch(MAX_MESSAGE_BYTES).body.size(), MAX_MESSAGE_BYTES);
  EXPECT_EQ(fetch(MAX_MESSAGE_BYTES + 1).error, "Response too large");
}

TEST_F(ThreadedHttp, ChecksCertificateAndHostName) {
  for (const auto& [subject, host, trusted, accepted] : test::TRUST_CASES) {
    SCOPED_TRACE(subject + " reached as " + host);
    const test::Certificate certificate(subject);
    const test::NodePeer secure("http_server.js", certificate.PeerArguments());
    client = MakeCurlHttpClient(dispatcher, trusted ? certificate.File() : "");

    const HttpResponse response =
        Fetch(HttpRequest::Get("https://" + host + ":" + std::to_string(secure.Port()) + "/echo"));
    EXPECT_EQ(response.Succeeded(), accepted);
    if (!accepted) EXPECT_EQ(response.failure, HttpFailure::Certificate);
    if (!accepted) EXPECT_THAT(response.error, HasSubstr("certificate"));
  }
}

}  // namespace
}  // namespace tilehaven::platform
