/*
 * Starts the real desktop services against two local TLS servers, one for HTTP and one for the
 * socket, which share one certificate. The first round runs without that certificate among the
 * trusted roots and expects both clients to refuse; the second names it in the settings and
 * expects both to connect.
 */
#include "platform/desktop.h"

#include <gmock/gmock.h>

#include "base/run_state.h"
#include "platform/net/certificate.h"
#include "platform/net/http_client.h"
#include "platform/net/socket_client.h"
#include "platform/net/socket_journal.h"
#include "platform/settings.h"
#include "support/process/node_peer.h"
#include "support/temp_folder.h"

namespace tilehaven::platform {
namespace {

// A player's own authority serves both clients, and takes the place of the system's.
TEST(ThreadedDesktop, BothClientsTrustTheRootsThatTheSettingsName) {
  // Issued for the address that both clients dial, so the second round does not fail over the host
  // name.
  const test::Certificate certificate("IP:127.0.0.1");
  const test::NodePeer lobby("http_server.js", certificate.PeerArguments());
  std::vector<std::string> arguments = certificate.PeerArguments();
  arguments.insert(arguments.end(), {"--library", "socket.io"});
  const test::NodePeer table("socket_server.js", arguments);
  const test::TempFolder folder;
  test::SocketJournal journal;

  for (const bool trusted : {false, true}) {
    SCOPED_TRACE(trusted ? "trusted" : "not trusted");
    Settings settings;
    settings.dataDir = folder / "data";
    // Left unset in the first round, where the server's certificate is then unknown.
    if (trusted) settings.trustedRoots = certificate.File();
    ProvideDesktopServices(settings);

    const HttpResponse answer = Use<HttpClient>().SendAndWait(
        HttpRequest::Get("https://127.0.0.1:" + std::to_string(lobby.Port()) + "/echo", std::chrono::seconds(20)));
    EXPECT_EQ(answer.Succeeded(), trusted) << answer.error;

    SocketClient client("wss://127.0.0.1:" + std::to_string(table.Port()), std::chrono::seconds(20),
                        journal.Handlers());
    client.Connect();
    // The refusal must name the certificate, so a server that is merely down does not pass for
    // one.
    EXPECT_THAT(journal.Next(), testing::StartsWith(trusted ? "connect" : "refused: the server's certificate"));
    client.Disconnect();
    // The services are shared by the whole process and have to be gone before the next round
    // provides its own.
    ResetRunState();
  }
}

}  // namespace
}  // namespace tilehaven::platform
