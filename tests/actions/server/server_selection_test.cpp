/*
 * Checks how the game picks a server and finds the player's country, by scripting which addresses
 * answer, with what and after how long. A race gathers candidates from a server list or from the
 * configured environment, probes their heartbeat addresses and writes the winner to graph
 * variables, from which it can be handed to the hub. Most tests put their replies in a map that
 * the HTTP double looks up for each request, and then let time run. One test uses real processes
 * and the real HTTP client instead, and has to drain the dispatcher itself.
 */
#include <map>
#include <thread>

#include "actions/action_test.h"
#include "base/run_state.h"
#include "core/hub/server_environment.h"
#include "platform/net/curl_http_client.h"
#include "services/analytics/firebase_service.h"
#include "sim/doubles/vendors/vendor_doubles.h"
#include "support/process/node_peer.h"

namespace tilehaven::test {
namespace {

using platform::HttpResponse;
using sim::HttpReply;

// The list race builds this from requestURL and the environment, which appears as stg for Staging.
// GetServerIP spells the same environment out in its own query.
constexpr const char* LIST_URL = "list.test/servers?byip=true&environment=stg";
constexpr const char* LIST_RACE = R"(<GetServerIPByPing requestURL="list.test/servers" serverIP="$text"
    httpPort="$number" socketPort="$number2" cloudfrontSocketDNS="$text2" error="$why" onSuccess="->Yes" onError="->No"/>)";
constexpr const char* CONFIG_RACE =
    R"(<GetBestServerFromConfigByPing serverIP="$text" error="$why" onSuccess="->Yes" onError="->No"/>)";

HttpReply Ok(std::string body = {}, double afterSeconds = 0) {
  return {HttpResponse::Answer(200, std::move(body)), TimeSpan::FromSeconds(afterSeconds)};
}

class ServerSelectionTest : public ActionTest {
 protected:
  // Starts with one staging entry of two hosts, giving the HTTP candidates a.test:81 and
  // b.test:81. The map is read at the time of each request, so a test can replace it between runs.
  // An address that isn't in it fails with a network error at once.
  ServerSelectionTest() {
    environment->Environment = core::EServerEnvironment::Staging;
    environment->OnEnable();
    AddHosts("a.test;b.test", 81, 82);
    platform.Http().handler = [this](const platform::HttpRequest& request) {
      return web.contains(request.url) ? web.at(request.url) : HttpResponse::NetworkError("No such host");
    };
  }

  // One entry can name several hosts separated by semicolons. The entry takes the environment that
  // is current at the time of the call.
  void AddHosts(std::string hosts, int httpPort, int socketPort = 0) {
    environment->Urls.push_back({environment->Environment, std::move(hosts), httpPort, socketPort});
  }

  TestGraph Conclude(std::string_view action) {
    TestGraph graph = Start(action);
    EXPECT_TRUE(Leaves(graph));
    return graph;
  }

  Shared<core::ServerEnvironment> environment = MakeShared<core::ServerEnvironment>();
  std::map<std::string, HttpReply> web;  // By address.
};

TEST_F(ServerSelectionTest, AmongRealServersTheOneThatAnswers400BeatsARefusingAndASlowOne) {
  const NodePeer slow("heartbeat_server.js", {"--delay", "4000"});
  const NodePeer socketPort("heartbeat_server.js", {"--status", "400", "--delay", "100"});
  // The temporary process ends with this statement and just its port number is kept, so a
  // connection to it is refused.
  const int closedPort = NodePeer("heartbeat_server.js").Port();
  environment->Urls.clear();
  for (const int port : {closedPort, slow.Port(), socketPort.Port()}) AddHosts("127.0.0.1", port);
  // Real replies are delivered through this dispatcher, so the loop below has to drain it. The 30
  // second limit makes a race without an outcome fail instead of running on.
  const auto dispatcher = std::make_shared<platform::Dispatcher>();
  Provide<platform::HttpClient>(platform::MakeCurlHttpClient(dispatcher));

  const TestGraph graph = Start(CONFIG_RACE);
  for (const platform::SystemClock clock; graph.State() == "Run" && clock.SinceStart().TotalSeconds() < 30;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    dispatcher->Drain();
  }
  EXPECT_EQ(graph.State(), "Yes");
  // A status of 400 still counts as an answer. This server replies after 100 ms, long before the
  // slow one with its 4000 ms.
  EXPECT_EQ(Text(graph), socketPort.Address());
}

TEST_F(ServerSelectionTest, TheFirstListedServerThatAnswersWinsAndIsHandedToTheHub) {
  // The host dead has no entry and fails at once, slow answers after two seconds and fast after
  // one. The last host in the list therefore wins: the time of the answer counts, not the
  // position.
  web = {{LIST_URL, Ok(R"({"ips":["dead","slow","fast"],"httpPort":91,"socketPort":92})")},
         {"slow:91/heartbeat", Ok("", 2)},
         {"fast:91/heartbeat", Ok("", 1)}};
  // Built by hand, because the Yes state needs an action of its own that passes the winner and
  // both listed ports to the hub.
  const TestGraph graph(Format(R"(<String name="why"/> <String name="text"/> <String name="text2"/>
      <Int name="number"/> <Int name="number2"/> <State name="Run">{0}</State> <State name="No"/>
      <State name="Yes"><SetHttpClientIP serverIP="$text" httpPort="$number" socketPort="$number2"/></State>)",
                               LIST_RACE));
  RunSeconds(6);
  EXPECT_EQ(Text(graph), "fast");
  EXPECT_EQ(hub->GetHttpURL(), "fast:91");
  EXPECT_EQ(hub->GetSocketURL(), "fast:92");
}

TEST_F(ServerSelectionTest, AListedNameIsProbedAloneAndWithoutAPort) {
  // The host x would answer at once and edge.test only after a second, yet edge.test is the
  // result. A listed httpDns thus replaces the ips as candidate, and the listed port isn't added
  // to it.
  web = {{LIST_URL, Ok(R"({"ips":["x"],"httpPort":91,"httpDns":"edge.test","socketDns":"live.test"})")},
         {"x:91/heartbeat", Ok()},
         {"edge.test/heartbeat", Ok("", 1)}};
  const TestGraph graph = Conclude(LIST_RACE);
  EXPECT_EQ(Text(graph), "edge.test");
  EXPECT_EQ(graph.Get<std::string>("text2"), "live.test");
}

TEST_F(ServerSelectionTest, WithoutAUsableListTheConfiguredSocketAddressIsProbed) {
  services::FirebaseService::Initialize({}, {});
  RunFrames(ANSWER_FRAMES);
  environment->Urls.front().Url = "a.test";
  // Five ways for a list to be of no use: an error status, no answer at all, text that isn't JSON,
  // a JSON null, and ips of the wrong type.
  const HttpReply unusable[] = {HttpResponse::Answer(503), HttpReply::Silence(), Ok("<html>"), Ok("null"),
                                Ok(R"({"ips":5})")};
  for (const HttpReply& reply : unusable) {
    web = {{LIST_URL, reply}, {"a.test:82/heartbeat", HttpResponse::Answer(400)}};
    const TestGraph graph = Conclude(LIST_RACE);
    EXPECT_EQ(Text(graph), "a.test:82");
    // The port is already part of the address a.test:82, so the separate port variable stays at 0.
    EXPECT_EQ(graph.Get<int>("number"), 0);
  }
  // One event for each of the five unusable replies.
  EXPECT_EQ(std::ranges::count(platform.Vendors().analytics.events, "player_fallback_ip", &sim::RecordedEvent::name),
            5);

  // The configured socket address is turned into one for the probe: wss becomes https, and the
  // slash at the end isn't doubled before heartbeat.
  platform.Settings().socketUrl = "wss://own.test/";
  web = {{"https://own.test/heartbeat", Ok()}};
  EXPECT_EQ(Conclude(R"(<GetServerIPByPing onSuccess="->Yes" onError="->No"/>)").State(), "Yes");
}

TEST_F(ServerSelectionTest, EachEntryFailsOnlyWhenAllOfItsProbesHave) {
  // The probe of a.test fails at once, while b.test never answers. The race must wait for the
  // second, so it is still running after four seconds and has failed by the sixth.
  web = {{"b.test:81/heartbeat", HttpReply::Silence()}};
  const TestGraph graph = Start(CONFIG_RACE);
  for (int entry = 0; entry < 2; ++entry) {
    RunSeconds(4);
    EXPECT_EQ(graph.State(), "Run");
    RunSeconds(2);
    EXPECT_EQ(graph.State(), "No");
    EXPECT_EQ(Why(graph), "Request timeout");
    EXPECT_TRUE(TakeError("Failed to reach any server url, please check network connection! Error: 0 Request timeout"));
    // Enters the race again, which must wait for its probes anew and not reuse the failure of the
    // first round.
    graph.Raise("again");
  }
}

TEST_F(ServerSelectionTest, ARaceWithoutCandidatesFails) {
  environment->Urls.clear();
  const auto expectFailure = [&](std::string_view action) {
    const TestGraph graph = Conclude(action);
    EXPECT_EQ(graph.State(), "No");
    EXPECT_NE(Why(graph), "");
    EXPECT_TRUE(TakeError("no server to try"));
  };
  expectFailure(CONFIG_RACE);
  expectFailure(LIST_RACE);
  // A readable list without any host is no better than no list when nothing is configured to fall
  // back on.
  web = {{LIST_URL, Ok("{}")}};
  expectFailure(LIST_RACE);
}

TEST_F(ServerSelectionTest, AProbeIsSilentAfterItsStateWasLeftOrWhenAServerIsChosen) {
  web = {{"a.test:81/heartbeat", Ok("", 1)}};
  const TestGraph graph = Start(CONFIG_RACE);
  // The answer would come after one second, but the state is left before that. It must not write
  // to the variable any more.
  graph.Raise("leave");
  RunSeconds(2);
  EXPECT_EQ(Text(graph), "");

  // With a server already in the variable, entering the race again changes nothing: there is no
  // event, and the address stays although a.test could answer.
  Text(graph) = "chosen.test";
  graph.Raise("again");
  RunSeconds(2);
  EXPECT_EQ(graph.State(), "Run");
  EXPECT_EQ(Text(graph), "chosen.test");
}

TEST_F(ServerSelectionTest, OneServerIsAskedForByAnEscapedLocation) {
  platform.Settings().serverListUrl = "own.test/list";
  const auto ask = [&](HttpReply reply) {
    // The location M&x=1 has to arrive as M%26x%3D1, since a bare & or = would be read as part of
    // the query. The address comes from the settings, which win over the requestURL of the action.
    web = {{"own.test/list?location=M%26x%3D1&environment=Staging", reply}};
    return Conclude(R"(<GetServerEnvironment serverEnvironment="$text2"/>
        <GetServerIP requestURL="list.test" countryCode="M&amp;x=1" serverEnvironment="$text2" serverIP="$text"
                     httpPort="$number" socketPort="$number2" error="$why" onSuccess="->Yes" onError="->No"/>)");
  };
  const TestGraph graph = ask(Ok(R"({"serverIp":"10.0.0.1","httpPort":91,"socketPort":92})"));
  EXPECT_EQ(Format("{0} {1} {2} {3}", graph.State(), Text(graph), graph.Get<int>("number"), graph.Get<int>("number2")),
            "Yes 10.0.0.1 91 92");
  EXPECT_EQ(Why(ask(HttpResponse::NetworkError("Refused"))), "Refused");
  EXPECT_THAT(Why(ask(Ok("<html>"))), testing::HasSubstr("Unreadable"));
}

TEST_F(ServerSelectionTest, TheCountryIsTheDevicesOrThatOfTheFirstLookupThatWorks) {
  // Returns the country together with the number of requests it took, so SG after 1 means that the
  // first lookup was enough.
  const auto locate = [&] {
    platform.Http().requests.clear();
    const TestGraph graph = StartToFinish(R"(<GetDeviceCountry countryCode="$text"/>)");
    EXPECT_TRUE(Leaves(graph));
    return Format("{0} after {1}", Text(graph), platform.Http().requests.size());
  };
  // With this region the action does try the lookups, as the cases below show. No lookup address
  // is set yet, so nothing is asked and the region itself is the result.
  platform.Device().info.region = "IV";
  EXPECT_EQ(locate(), "IV after 0");

  platform::Settings& settings = platform.Settings();
  settings.geolocationUrl = "a.test";
  settings.ipEchoUrl = "b.test";
  settings.backupIpEchoUrl = "c.test";
  settings.ipGeolocationUrl = "d.test/";
  // The body looks like a usable address, but the status is 500, so it must not be used.
  const HttpReply down = HttpResponse::Answer(500, "1.2.3.4");
  const struct {
    HttpReply a, b, c;
    std::string result;
  } cases[] = {
      {Ok(R"({"countryCode":"SG"})"), down, down, "SG after 1"},
      {HttpReply::Silence(), Ok(" 1.2.3.4\n"), down, "MY after 3"},
      {Ok("<html>"), Ok(""), Ok("2001:db8::1"), "TW after 4"},
      {Ok(R"({"country":"SG"})"), Ok("../admin?x="), Ok(std::string("1.2.3.4\0/x", 10)), "IV after 3"},
      {Ok(R"({"countryCode":{}})"), Ok("5.6.7.8"), down, "IV after 3"},
      {down, down, down, "IV after 3"},
  };
  for (const auto& [a, b, c, result] : cases) {
    web = {{"a.test/json/", a},
           {"b.test", b},
           {"c.test", c},
           {"d.test/geolocate/1.2.3.4", Ok(R"({"alpha2":"MY"})")},
           {"d.test/geolocate/2001:db8::1", Ok(R"({"alpha2":"TW"})")},
           {"d.test/geolocate/5.6.7.8", Ok("[]")}};
    EXPECT_EQ(locate(), result);
  }

  // A region like this one is used directly, and none of the lookup addresses set above is asked.
  platform.Device().info.region = "JP";
  EXPECT_EQ(locate(), "JP after 0");
}

}  // namespace
}  // namespace tilehaven::test
