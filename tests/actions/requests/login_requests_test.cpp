/*
 * Drives the actions of the way in, from the server status check through guest login to binding
 * another login, against scripted replies. Status checks run through one helper, which builds its
 * reply from the fixture's shared server status, so a test prepares that object first and then
 * starts the check. Results are read in three places: the state the graph ends in, the variables
 * the action wrote, and what the client or the hub kept. The transport failure is set on the
 * server and stays until it is reset.
 */
#include "actions/action_test.h"
#include "core/hub/game_client.h"
#include "core/player/player_controller.h"
#include "model/config/config_server_status.h"
#include "model/messages/login_messages.h"
#include "services/localization/localizable.h"

namespace tilehaven::test {
namespace {

using namespace model::request;
using namespace model::response;

class LoginActionTest : public ActionTest {
 protected:
  // The status and the flag are copied into the handler, but the server status is read from the
  // fixture when the request comes. A graph that is raised again therefore gets the fixture's
  // current object. An empty optional gives a reply without a status.
  TestGraph CheckStatus(std::optional<std::string> status, bool maintenance) {
    server.Answer<RequestServerStatus, ResponseServerStatus>([=, this](const auto&, auto& reply) {
      reply.responseStatus = status;
      reply.responseServerMaintenance = maintenance;
      reply.responseConfigServerStatus = serverStatus;
    });
    TestGraph graph = Start(R"(<CheckServerStatus isLive="$flag" minClientVersion="$text" maintenanceMessage="$why"
        maintenanceEndDate="$text2" trueEvent="->Yes" falseEvent="->No" errorEvent="->Other"/>)");
    EXPECT_TRUE(Leaves(graph));
    return graph;
  }

  Shared<model::ConfigServerStatus> serverStatus = model::ConfigServerStatus::Create();
};

TEST_F(LoginActionTest, TheMaintenanceFlagDecidesWhetherTheServerIsLive) {
  serverStatus->configMinClientVersions["android"] = "1.2.3";
  // Only SUCCESS and ERR_SERVER_MAINTENANCE let the flag decide: with false both are live, with
  // true both are not. A missing or different status raises the error event even though the flag
  // is false.
  const struct {
    std::optional<std::string> status;
    bool maintenance;
    std::string state;
  } cases[] = {
      {"SUCCESS", false, "Yes"}, {"ERR_SERVER_MAINTENANCE", false, "Yes"}, {"ERR_SERVER_MAINTENANCE", true, "No"},
      {"SUCCESS", true, "No"},   {std::nullopt, false, "Other"},           {"ERR_REFUSED", false, "Other"},
  };
  for (const auto& [status, maintenance, state] : cases) {
    SCOPED_TRACE(Format("{0} {1}", status, maintenance));
    // Emptied before each case. Otherwise the status cached by the second case, which is live,
    // would still be there in the third, which expects none.
    gameClient->CacheConfigServerStatus(nullptr);
    const TestGraph graph = CheckStatus(status, maintenance);
    const bool live = state == "Yes";
    EXPECT_EQ(graph.State(), state);
    EXPECT_EQ(graph.Get<bool>("flag"), live);
    EXPECT_EQ(Text(graph), live ? "1.2.3" : "");
    EXPECT_EQ(bool(gameClient->CacheConfigServerStatusResponse()), live);
  }

  server.httpFailure = platform::HttpResponse::TimedOut();
  EXPECT_EQ(CheckStatus("SUCCESS", false).State(), "Other");
}

TEST_F(LoginActionTest, MaintenanceIsToldInTheCurrentLanguage) {
  const DateTime end = platform.Clock().Today().AddHours(20);
  serverStatus->configMaintenanceEndDate = end;
  serverStatus->configLocMaintenanceMessage["loc_cn"] = "Back soon";
  SetLanguage("loc_cn");
  const TestGraph graph = CheckStatus("SUCCESS", true);
  EXPECT_EQ(Why(graph), "Back soon");
  EXPECT_EQ(graph.Get<std::string>("text2"), ToText(end.Ticks()));

  SetLanguage("loc_en");
  const std::string fallback = services::Localizable::Localize("loc.splash.server_check.maintenance.msg");
  // Guards the comparison below, which would prove nothing if the localized text were empty.
  EXPECT_NE(fallback, "");
  EXPECT_EQ(Why(CheckStatus("SUCCESS", true)), fallback);
  // Language and reply are the same as for the fresh graph above, which got the fallback. This
  // graph still holds its earlier message, and the fallback doesn't overwrite it.
  graph.Raise("again");
  EXPECT_TRUE(Leaves(graph));
  EXPECT_EQ(Why(graph), "Back soon");

  // Maintenance is reported even when the reply carries no server status to take a message or an
  // end date from.
  serverStatus = nullptr;
  EXPECT_EQ(CheckStatus("SUCCESS", true).State(), "No");
}

TEST_F(LoginActionTest, AGuestLogsInWithTheDevicesId) {
  CheckStatus("SUCCESS", false);
  const auto logIn = [&] {
    const TestGraph graph = Start(R"(<GenerateDeviceLoginId deviceId="$text"/>
        <RequestLogin loginToken="$text" loginVendor="guest" onSuccess="->Yes" onFail="->No"/>)");
    EXPECT_TRUE(Leaves(graph));
    return graph.State();
  };
  server.httpFailure = platform::HttpResponse::TimedOut();
  EXPECT_EQ(logIn(), "No");
  server.httpFailure.reset();
  server.Refuse<RequestLogin, ResponseLogin>("ERR_REFUSED");
  EXPECT_EQ(logIn(), "No");
  server.On<RequestLogin>([this](const auto&) { return LoginReply(); });
  EXPECT_EQ(logIn(), "Yes");
  // For a guest, the token given to the action goes out as the user id.
  EXPECT_EQ(server.Last<RequestLogin>()->requestLoginUserID, platform.Device().info.uniqueId);
  EXPECT_EQ(hub->Player()->Name(), "Mei");

  const TestGraph random = Start(
      R"(<GenerateDeviceLoginId random="true" deviceId="$text"/><GenerateDeviceLoginId random="true" deviceId="$why"/>)");
  // 36 characters is the length of a UUID written with its hyphens.
  EXPECT_EQ(Text(random).size(), 36u);
  EXPECT_NE(Text(random), Why(random));
}

TEST_F(LoginActionTest, BindingTakesOnlyALoginReply) {
  LogIn();
  constexpr const char* BIND = R"(<RequestBindLogin existingUserId="old" existingPlatform="guest" loginToken="t"
      loginVendor="fb" loginUserId="new" onSuccess="->Yes" onFail="->No" errorCode="$why"/>)";
  EXPECT_EQ(Await(BIND).State(), "Yes");
  EXPECT_EQ(server.Last<RequestBindLogin>()->requestExistingUserID, "old");
  EXPECT_EQ(server.Last<RequestBindLogin>()->requestLoginUserID, "new");

  server.Refuse<RequestBindLogin, ResponseLogin>("ERR_REFUSED");
  EXPECT_EQ(Why(Await(BIND)), "ERR_REFUSED");
  // Without the second type argument the refusal isn't a ResponseLogin. The action then logs an
  // error and raises no event, so the graph stays in Run, whereas the refusal above reached
  // onFail.
  server.Refuse<RequestBindLogin>("ERR_REFUSED");
  EXPECT_EQ(Await(BIND).State(), "Run");
  EXPECT_TRUE(TakeError("Incorrect response type from binding login"));
}

}  // namespace
}  // namespace tilehaven::test
