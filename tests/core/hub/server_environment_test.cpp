/*
 * Checks how server addresses are chosen from the content, from the platform settings and, for a
 * hub started without an address, from the environment it names. Loading a server environment
 * makes it the current one, which the hub and the static lookups then read.
 */
#include "core/hub/server_environment.h"

#include "core/hub/game_client.h"
#include "fixtures/core/core_test.h"

namespace tilehaven::core {
namespace {

using testing::ElementsAre;
using ServerEnvironmentTest = test::CoreTest;

constexpr const char* SERVERS = R"(
  <ServerEnvironment Environment="Staging">
    <Urls Environment="Production" Url="live" HttpPort="80" SocketPort="81"/>
    <Urls Environment="Staging" Url="a;b" HttpPort="9001" SocketPort="9002"/>
    <Urls Environment="Staging" Url="c" HttpPort="1" SocketPort="2"/>
  </ServerEnvironment>)";

TEST_F(ServerEnvironmentTest, ListsTheAddressesOfItsEnvironment) {
  const auto servers = catalog.LoadXml<ServerEnvironment>(SERVERS);
  // The first staging entry splits at the semicolon and both hosts share its ports, 9001 for HTTP
  // and 9002 for sockets; the second entry adds c with its own.
  EXPECT_THAT(servers->GetIPs(true), ElementsAre("a:9001", "b:9001", "c:1"));
  EXPECT_THAT(servers->GetIPs(false), ElementsAre("a:9002", "b:9002", "c:2"));
  EXPECT_EQ(servers->GetFullSocketUrl(EServerEnvironment::Production), "live:81");
  EXPECT_EQ(servers->GetFullHttpUrl(EServerEnvironment::Twin), std::nullopt);
  EXPECT_EQ(servers->GetSocketPort(EServerEnvironment::Twin), -1);

  const auto second = catalog.LoadNow<ServerEnvironment>("ServerEnvironment");
  second->OnDisable();
  // Disabling second does not clear the current environment, which is still the staging one;
  // disabling servers does.
  EXPECT_EQ(ServerEnvironment::GetShortEnvironment(), "stg");
  servers->OnDisable();
  EXPECT_FALSE(ServerEnvironment::Current());
}

TEST_F(ServerEnvironmentTest, TheSettingsGoBeforeTheContent) {
  platform.Settings().environment = "prod";
  platform.Settings().socketUrl = "wss://mine";
  const auto servers = catalog.LoadXml<ServerEnvironment>(SERVERS);
  EXPECT_THAT(servers->GetIPs(true), ElementsAre("live:80"));
  EXPECT_EQ(servers->GetFullSocketUrl(), "wss://mine");
  EXPECT_EQ(gameClient->GetSocketURL(), "wss://mine");
}

TEST_F(ServerEnvironmentTest, ComesWithTheHubAndServesItWithoutAnAddress) {
  // A second client would not survive beside the first, so the old hub is destroyed first and both
  // fixture handles are then pointed at the new one.
  hub->Owner().DestroyNow();
  gameClient = Spawn(R"(<Object><GameClient serverEnvironment="ServerEnvironment"/></Object>)")->Get<GameClient>();
  hub = gameClient;
  gameClient->StartHTTPClient("");
  gameClient->DoRequestServerStatus({}, {});
  EXPECT_EQ(platform.Http().requests.at(0).url, "127.0.0.1:8460/requestServerStatus");
}

}  // namespace
}  // namespace tilehaven::core
