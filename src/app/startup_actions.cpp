/*
 * Provides the actions with which the start-up graph reads the app version and works out which
 * server to use. CheckServerSettings raises one event for the way the settings lead to a server,
 * and GetSocketAddress turns a chosen HTTP address into the socket address of the same host. Both
 * take their hosts from the current ServerEnvironment.
 */
#include "app/startup_actions.h"

#include "base/run_state_fwd.h"
#include "core/hub/server_environment.h"
#include "engine/registries.h"
#include "platform/device.h"
#include "platform/settings.h"
#include "services/instant_action.h"

namespace tilehaven::app {
namespace {

using engine::StringParam;
using services::InstantAction;

class GetAppVersion final : public InstantAction {
  DECLARE_CLASS(GetAppVersion, InstantAction);
  StringParam version;

 private:
  void Run() override { version.Set(Use<platform::Device>().Info().appVersion); }
};
DEFINE_CLASS(GetAppVersion, "App.GetAppVersion", FIELD(version));

// Tells how the settings would have the server found.
class CheckServerSettings final : public InstantAction {
  DECLARE_CLASS(CheckServerSettings, InstantAction);
  engine::EventParam hasAddresses, hasServerList, hasOneHost, hasSeveralHosts;
  StringParam onlyHost;

 private:
  void Run() override {
    const platform::Settings& settings = Use<platform::Settings>();
    // Both addresses are needed to skip the search for a server; with only one of them set, the
    // checks below decide. They run in order of precedence, and each return keeps a second event
    // from being raised.
    if (!settings.httpUrl.empty() && !settings.socketUrl.empty()) return Raise(hasAddresses);
    if (!settings.serverListUrl.empty()) return Raise(hasServerList);
    const std::vector<std::string> hosts = core::ServerEnvironment::Current()->GetIPs(true);
    if (hosts.size() != 1) return Raise(hasSeveralHosts);
    // Stored before the event is raised, so that whatever follows the event can read it.
    onlyHost.Set(hosts.front());
    Raise(hasOneHost);
  }
};
DEFINE_CLASS(CheckServerSettings, "App.CheckServerSettings", FIELD(hasAddresses), FIELD(hasServerList),
             FIELD(hasOneHost), FIELD(hasSeveralHosts), FIELD(onlyHost));

// A race of the configured hosts gives only "host:HTTP port". This finds where that host's tables are played.
class GetSocketAddress final : public InstantAction {
  DECLARE_CLASS(GetSocketAddress, InstantAction);
  StringParam httpAddress, socketAddress;

 private:
  void Run() override {
    const Handle<core::ServerEnvironment> environment = core::ServerEnvironment::Current();
    const std::vector<std::string> http = environment->GetIPs(true);
    const std::vector<std::string> sockets = environment->GetIPs(false);
    // The two lists are matched by position: if httpAddress is the second HTTP entry, place is 1
    // and the second socket entry is taken. With a single socket entry, place 1 is past its end
    // and entry 0 is used.
    const size_t place = std::ranges::find(http, httpAddress.Get()) - http.begin();
    // An address in the settings is the only one of its kind.
    socketAddress.Set(sockets.at(place < sockets.size() ? place : 0));
  }
};
DEFINE_CLASS(GetSocketAddress, "App.GetSocketAddress", FIELD(httpAddress), FIELD(socketAddress));

}  // namespace

void RegisterStartupActions(engine::Registries& registries) {
  registries.folders.push_back("app");
  registries.actions.Add<CheckServerSettings, GetAppVersion, GetSocketAddress>();
}

}  // namespace tilehaven::app
