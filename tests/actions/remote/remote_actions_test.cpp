/*
 * Checks the actions that talk to remote services by scripting HTTP answers and reading back the
 * requests that were sent. A test queues its answers first, then runs a graph; each request takes
 * the next answer, and one that finds the queue empty gets silence. The log tests follow the
 * sequence token from one call to the next, also across two batches in one test. The others cover
 * the feedback form and the list of players allowed to use the debug console.
 */
#include <deque>

#include "actions/action_test.h"
#include "base/text.h"
#include "model/codec/json_value.h"

namespace tilehaven::test {
namespace {

using platform::HttpRequest;
using platform::HttpResponse;
using testing::ElementsAre;
using testing::HasSubstr;
using Members = OrderedMap<std::string, model::JsonValue>;

// Doubled braces stand for single ones in the format, so "t1" gives {"nextSequenceToken":"t1"}.
HttpResponse Accepted(std::string_view token) {
  return HttpResponse::Answer(200, Format(R"({{"nextSequenceToken":"{0}"}})", token));
}

// The expected token goes in unquoted so that the default becomes a JSON null. A caller with a
// real token has to bring the quotes, as in R"("t5")".
HttpResponse Rejected(std::string_view name, std::string_view expectedToken = "null",
                      std::string_view message = "Refused") {
  return HttpResponse::Answer(400, Format(R"({{"__type":"logs#{0}","expectedSequenceToken":{1},"message":"{2}"}})",
                                          name, expectedToken, message));
}

class RemoteActionTest : public ActionTest {
 protected:
  RemoteActionTest() {
    // The login comes first, and the recorded requests are cleared after it, so the tests see only
    // their own.
    LogIn();
    settings.remoteLogUrl = "https://logs.test";
    settings.remoteLogAccessKeyId = "KEYID";
    settings.remoteLogSecretKey = "hush";
    requests.clear();
    platform.Http().handler = [this](const HttpRequest&) -> sim::HttpReply {
      if (answers.empty()) return sim::HttpReply::Silence();
      // Copies the answer before pop_front, which destroys the element that front refers to.
      const HttpResponse answer = answers.front();
      answers.pop_front();
      return answer;
    };
  }

  // Gives each call as "message/token", or "create".
  std::vector<std::string> SendLines(std::string_view lines) {
    requests.clear();
    EXPECT_EQ(StartToFinish(Format(R"(<LogCloudWatch logGroup="client" messageList="{0}"/>)", lines)).State(),
              "Finished");
    std::vector<std::string> calls;
    for (const HttpRequest& request : requests) {
      const auto body = model::JsonUtil::FromJson<Members>(request.body);
      EXPECT_EQ(body.ValueOr("logGroupName").ToString() + " " + body.ValueOr("logStreamName").ToString(),
                "client player-1");
      // Relies on the first header being the one that names the operation. A create call carries
      // no events, so the lines below must not read it.
      if (request.headers.at(0).second.ends_with(".CreateLogStream")) {
        calls.push_back("create");
      } else {
        // Each request carries one message, so the first event is the whole batch.
        const Members event = body.ValueOr("logEvents").As<std::vector<Members>>().at(0);
        EXPECT_EQ(event.ValueOr("timestamp").As<int64_t>(), platform.Clock().UtcNow().ToUnixMilliseconds());
        calls.push_back(event.ValueOr("message").ToString() + "/" + body.ValueOr("sequenceToken").ToString());
      }
    }
    return calls;
  }

  platform::Settings& settings = platform.Settings();
  std::vector<HttpRequest>& requests = platform.Http().requests;
  std::deque<HttpResponse> answers;
};

TEST_F(RemoteActionTest, ANewPlayersStreamIsCreatedAndItsTokenKept) {
  // The first send is refused because the stream is missing, the second answer accepts its
  // creation, the line is then sent again and yields t1, and "two" uses t1 and yields t2. The gap
  // in "one,,two" makes no call.
  answers = {Rejected("ResourceNotFoundException"), HttpResponse::Answer(200), Accepted("t1"), Accepted("t2")};
  EXPECT_THAT(SendLines("one,,two"), ElementsAre("one/-", "create", "one/", "two/t1"));
  // The last token is stored in the preferences, so it outlives the graph that received it.
  EXPECT_EQ(platform.Preferences().GetString("CloudWatchSequence"), "t2");
  const platform::HttpSigning signing = requests.back().signing.value();
  EXPECT_EQ(Format("{0} {1} {2} {3}", signing.region, signing.service, signing.accessKeyId, signing.secretAccessKey),
            "ap-southeast-1 logs KEYID hush");
}

TEST_F(RemoteActionTest, OnlyAWrongTokenIsTriedAgainAndOnlyThreeTimes) {
  constexpr const char* WRONG = "InvalidSequenceTokenException";
  // "one" is refused three times and given up. Each refusal still sets the token for the next
  // call: t5, then none because of the null, then t6, with which "two" goes out.
  answers = {Rejected(WRONG, R"("t5")"), Rejected(WRONG), Rejected(WRONG, R"("t6")"), Accepted("t7")};
  EXPECT_THAT(SendLines("one,two"), ElementsAre("one/-", "one/t5", "one/", "two/t6"));

  // Three answers for four lines: "d" meets silence and times out. These refusals are not retried
  // and, unlike a wrong token, leave t7 in use.
  answers = {Rejected("DataAlreadyAcceptedException"),
             Rejected("InvalidParameterException", "null", "Log event too large"), HttpResponse::Answer(500, "<html>")};
  EXPECT_THAT(SendLines("a,line-b,c,d"), ElementsAre("a/t7", "line-b/t7", "c/t7", "d/t7"));
  EXPECT_TRUE(Logged("Data already accepted"));
  // The refusal's words, not the line that it refused.
  EXPECT_TRUE(Logged("Log event too large"));
  EXPECT_FALSE(Logged("line-b"));
  EXPECT_TRUE(Logged("Unable to send log to cloudWatch: Request timeout"));
  EXPECT_FALSE(Logged("hush") || Logged("KEYID"));
}

TEST_F(RemoteActionTest, WithoutCredentialsNothingIsSent) {
  // One missing part of the credentials is enough to hold back the sending, yet the graph still
  // finishes.
  settings.remoteLogSecretKey.clear();
  EXPECT_THAT(SendLines("one"), testing::IsEmpty());
  EXPECT_TRUE(Logged(log::Level::Warning, "not set up"));
}

TEST_F(RemoteActionTest, FeedbackCarriesARatingOnlyFromThoseWhoLikeTheGame) {
  // The XML turns &amp; into a plain &, which must be sent as %26, or it would split the form's
  // fields.
  constexpr const char* SEND = R"(<SendToGoogle acctId="p1" likeGame="{0}" rating="4" feedback="a&amp;b"/>)";
  Await(Format(SEND, "true"));
  // No form address is set yet, so nothing may be sent.
  EXPECT_THAT(requests, testing::IsEmpty());

  settings.feedbackFormUrl = "https://forms.test/post";
  answers = {HttpResponse::Answer(200), HttpResponse::NetworkError("Cable cut")};
  Await(Format(SEND, "true"));
  Await(Format(SEND, "false"));
  const platform::DeviceInfo& device = platform.Device().info;
  EXPECT_THAT(Split(requests.at(0).body, '&'),
              ElementsAre("entry.771684482=p1", "entry.1418587085=Yes", "entry.1694792136=4", "entry.1844159493=a%26b",
                          "entry.435447560=" + device.appVersion, "entry.749555477=" + device.platformName));
  // The graph passes a rating of 4 both times, but 0 is sent for a player who does not like the
  // game.
  EXPECT_THAT(requests.at(1).body, HasSubstr("entry.1418587085=No&entry.1694792136=0&"));
  // Two requests were made, but only the first was answered without an error.
  EXPECT_EQ(CountLogged("sent feedback successfully"), 1);
  EXPECT_TRUE(Logged("Cable cut"));
}

TEST_F(RemoteActionTest, TheDebugConsoleIsForExactlyTheListedPlayers) {
  constexpr const char* CHECK = R"(<CheckAllowDebugConsole allowed="->Yes"/>)";
  // The player here is player-1. One entry differs only in case and the other only begins with
  // that id, so neither may match.
  settings.debugConsolePlayers = {"PLAYER-1", "player-10"};
  EXPECT_EQ(StartToFinish(CHECK).State(), "Finished");
  settings.debugConsolePlayers.push_back("player-1");
  EXPECT_EQ(StartToFinish(CHECK).State(), "Yes");
}

}  // namespace
}  // namespace tilehaven::test
