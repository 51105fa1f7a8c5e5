// Finding the address of a game server, and handing it to the hub.
#include "actions/server/lookup.h"
#include "actions/server/register.h"
#include "base/log.h"
#include "base/run_state_fwd.h"
#include "base/text.h"
#include "core/hub/game_client.h"
#include "core/hub/server_environment.h"
#include "engine/registries.h"
#include "platform/device.h"
#include "platform/settings.h"
#include "services/analytics/firebase_service.h"
#include "services/instant_action.h"

namespace tilehaven::actions {
namespace {

using core::ServerEnvironment;
using engine::EventParam;
using engine::IntParam;
using engine::StringParam;
using platform::HttpRequest;
using platform::HttpResponse;

// The address in the settings goes before the graph's.
std::string ServerListAddress(const StringParam& requestURL) {
  const std::string& configured = Use<platform::Settings>().serverListUrl;
  return configured.empty() ? requestURL.Get() : configured;
}

class ServerChoice : public engine::Action {
  DECLARE_CLASS(ServerChoice, Action);
  StringParam serverIP, error;
  EventParam onSuccess, onError;

 protected:
  // The reason is stored before the event is raised, so that whatever handles onError can read it.
  void Fail(std::string reason) {
    error.Set(std::move(reason));
    Raise(onError);
  }
};
DEFINE_CLASS(ServerChoice, "ServerChoice", FIELD(serverIP), FIELD(error), FIELD(onSuccess), FIELD(onError));

// Probes all candidates at once. The first that answers wins, provided that `serverIP` is still empty.
class ProbeRace : public ServerChoice {
 protected:
  // An earlier race is stopped first, so that probes and failedProbes both describe this one.
  // OnProbed compares the two, and a leftover from before would upset the count.
  void Race(const std::vector<std::string>& candidates, std::optional<int> port = {}) {
    StopProbes();
    // With no probe there would be no answer to react to, and neither event would be raised; hence
    // the failure is reported here.
    if (candidates.empty()) {
      log::Error("Failed to reach any server url: there is no server to try");
      return Fail("No server to try");
    }
    for (const std::string& candidate : candidates) {
      // The callback keeps its own copy of the candidate, since it runs after the loop is over and
      // the caller's list may be gone by then.
      probes.push_back(Use<platform::HttpClient>().Send(
          HttpRequest::Head(HeartbeatUrl(candidate, port), LOOKUP_TIMEOUT),
          {this, [this, candidate](const HttpResponse& response) { OnProbed(candidate, response); }}));
    }
  }

  // Leaving the state ends the race: probes still under way are cancelled. A derived class that
  // overrides this must call it.
  void OnExit() override { StopProbes(); }

 private:
  static std::string HeartbeatUrl(std::string address, std::optional<int> port) {
    // A socket address from the settings may carry its own scheme.
    if (address.starts_with("ws://") || address.starts_with("wss://")) address.replace(0, 2, "http");
    // "host" with port 8080 gives "host:8080/heartbeat"; without a port the address is used as it
    // stands.
    return JoinUrl(port ? Format("{0}:{1}", address, *port) : address, "/heartbeat");
  }

  // Runs once for a probe that has ended. Just the failures are counted, so the count reaches the
  // number of probes when all of them have failed: with three probes, two failures and one answer
  // leave it at two, and onError is not raised. The error passed on is that of the last probe to
  // fail.
  void OnProbed(const std::string& candidate, const HttpResponse& response) {
    // That is how a socket port answers plain HTTP.
    constexpr int BAD_REQUEST = 400;
    if (response.Succeeded() || response.status == BAD_REQUEST) {
      // Slower probes are not cancelled when one wins. This check keeps their answers from
      // replacing the winner or raising onSuccess again.
      if (!serverIP.Get().empty()) return;
      serverIP.Set(candidate);
      Raise(onSuccess);
    } else if (++failedProbes == probes.size()) {
      log::Error("Failed to reach any server url, please check network connection! Error: {0} {1}", response.status,
                 response.error);
      Fail(response.error);
    }
  }

  void StopProbes() {
    // The exchange empties the member before the first Cancel, so the loop walks a vector that
    // nothing else refers to.
    for (const auto& probe : std::exchange(probes, {})) probe->Cancel();
    failedProbes = 0;
  }

  std::vector<std::shared_ptr<platform::HttpTransfer>> probes;
  size_t failedProbes = 0;
};

class GetServerIPByPing final : public ProbeRace {
  DECLARE_CLASS(GetServerIPByPing, ProbeRace);

  // The reply to a query with "byip=true": many addresses that share one pair of ports. Inside
  // this class the name hides the ServerIPDetails of the namespace, which describes a single
  // server.
  struct ServerIPDetails {
    DECLARE_STRUCT(ServerIPDetails);
    std::vector<std::string> ips;
    int httpPort = 0;
    int socketPort = 0;
    std::string httpDns;
    std::string socketDns;
  };

  StringParam requestURL, cloudfrontHttpDNS, cloudfrontSocketDNS;
  engine::StringListParam fallbackIPs;
  IntParam httpPort, socketPort;

 private:
  void OnEnter() override {
    // The action counts as finished before the list has been asked for. The outcome reaches the
    // flow through onSuccess or onError, so finishing says nothing about whether a server was
    // found.
    Finish();
    StartRoutine(RaceListedServers());
  }

  engine::Routine RaceListedServers() {
    const std::string environment = ServerEnvironment::GetShortEnvironment();
    const std::string address = ServerListAddress(requestURL);
    const std::string query = "?byip=true&environment=" + environment;
    log::Info("======== Retrieving all {0} server ips from {1}{2}", environment, address, query);

    const HttpResponse response = co_await Lookup(address, query);
    // A failed request and a reply that is not such a record both leave this null, and both lead
    // to the fallback.
    const auto list = response.Succeeded() ? ReadRecord<ServerIPDetails>(response.body) : nullptr;
    if (list) {
      RaceList(*list);
    } else {
      RaceFallback();
    }
  }

  // The ports and names are set before the race, so they are in place when onSuccess is raised. A
  // list with addresses a and b and httpPort 8080 probes "a:8080/heartbeat" and
  // "b:8080/heartbeat", and serverIP becomes plain "a" or "b". When httpDns is given, it is the
  // sole candidate and is probed without a port.
  void RaceList(const ServerIPDetails& list) {
    log::Info(model::JsonUtil::ToLogJson(list));
    socketPort.Set(list.socketPort);
    httpPort.Set(list.httpPort);
    cloudfrontHttpDNS.Set(list.httpDns);
    cloudfrontSocketDNS.Set(list.socketDns);
    if (list.httpDns.empty()) return Race(list.ips, list.httpPort);
    Race({list.httpDns});
  }

  // Races the one socket address of the current environment and leaves the port parameters as they
  // were. Without such an address the list is empty, and Race reports that there is no server to
  // try.
  void RaceFallback() {
    services::FirebaseService::LogEvent("player_fallback_ip");
    const std::optional<std::string> configured = ServerEnvironment::Current()->GetFullSocketUrl();
    Race(configured ? std::vector{*configured} : std::vector<std::string>());
  }
};
DEFINE_CLASS(GetServerIPByPing::ServerIPDetails, "Nimbra.Tilehaven.Action.GetServerIPByPing.ServerIPDetails",
             FIELD(ips), FIELD(httpPort), FIELD(socketPort), FIELD(httpDns), FIELD(socketDns));
DEFINE_CLASS(GetServerIPByPing, "Nimbra.Tilehaven.Action.GetServerIPByPing", FIELD(requestURL), FIELD(fallbackIPs),
             FIELD(httpPort), FIELD(socketPort), FIELD(cloudfrontHttpDNS), FIELD(cloudfrontSocketDNS));

class GetBestServerFromConfigByPing final : public ProbeRace {
  DECLARE_CLASS(GetBestServerFromConfigByPing, ProbeRace);

 private:
  void OnEnter() override {
    Finish();
    // No port is passed, so the entries are probed just as the environment gives them.
    Race(ServerEnvironment::Current()->GetIPs(true));
  }

  void OnExit() override {
    log::Warning("Exitting best server from config by ping");
    // The base cancels the probes; without this call they would go on after the state was left.
    Base::OnExit();
  }
};
DEFINE_CLASS(GetBestServerFromConfigByPing, "Nimbra.Tilehaven.Actions.GetBestServerFromConfigByPing");

// The reply that GetServerIP reads: one server, already chosen by the list.
struct ServerIPDetails {
  DECLARE_STRUCT(ServerIPDetails);
  std::string location;
  std::string environment;
  std::string serverIp;
  int httpPort = 0;
  int socketPort = 0;
};
DEFINE_CLASS(ServerIPDetails, "Nimbra.Tilehaven.Actions.ServerIPDetails", FIELD(location), FIELD(environment),
             FIELD(serverIp), FIELD(httpPort), FIELD(socketPort));

// Leaves the choice to the server list.
class GetServerIP final : public ServerChoice {
  DECLARE_CLASS(GetServerIP, ServerChoice);
  StringParam requestURL, countryCode, serverEnvironment;
  IntParam httpPort, socketPort;

 private:
  void OnEnter() override {
    Finish();
    StartRoutine(AskForServer());
  }

  engine::Routine AskForServer() {
    const std::string address = ServerListAddress(requestURL);
    // Both values come from the graph and are encoded so that they cannot break up the query:
    // "a&b" is sent as "a%26b".
    const std::string query = Format("?location={0}&environment={1}", PercentEncode(countryCode.Get()),
                                     PercentEncode(serverEnvironment.Get()));
    log::Info("========CONNECTING TO {0}{1}", address, query);
    // NO_TIMEOUT replaces the five seconds that a Lookup has by default, so this request is not
    // cut short by that limit.
    OnAnswer(co_await Lookup(address, query, HttpRequest::NO_TIMEOUT));
  }

  // No probe is made here: the server named in the reply is taken as it is. The outputs are
  // written before onSuccess, and on either failure they keep what they held.
  void OnAnswer(const HttpResponse& response) {
    if (!response.Succeeded()) return Fail(response.error);
    const auto server = ReadRecord<ServerIPDetails>(response.body);
    if (!server) return Fail("Unreadable reply from the server list");
    log::Info(model::JsonUtil::ToLogJson(*server));
    serverIP.Set(server->serverIp);
    socketPort.Set(server->socketPort);
    httpPort.Set(server->httpPort);
    Raise(onSuccess);
  }
};
DEFINE_CLASS(GetServerIP, "Nimbra.Tilehaven.Actions.GetServerIP", FIELD(requestURL), FIELD(countryCode),
             FIELD(serverEnvironment), FIELD(httpPort), FIELD(socketPort));

class SetHttpClientIP final : public services::InstantAction {
  DECLARE_CLASS(SetHttpClientIP, InstantAction);
  StringParam serverIP, httpDNS, socketDNS;
  IntParam httpPort, socketPort;

 private:
  void Run() override {
    core::GameClient::Current()->SetServerVariables(serverIP.Get(), httpPort.Get(), socketPort.Get(), httpDNS.Get(),
                                                    socketDNS.Get());
  }
};
DEFINE_CLASS(SetHttpClientIP, "Nimbra.Tilehaven.Actions.SetHttpClientIP", FIELD(serverIP), FIELD(httpPort),
             FIELD(socketPort), FIELD(httpDNS), FIELD(socketDNS));

class GetServerEnvironment final : public services::InstantAction {
  DECLARE_CLASS(GetServerEnvironment, InstantAction);
  StringParam serverEnvironment, shortServerEnvironment;

 private:
  void Run() override {
    const Handle<ServerEnvironment> record = ServerEnvironment::Current();
    // Without a current environment the long name is cleared, while the short one keeps its
    // earlier value.
    serverEnvironment.Set(record ? EnumName(record->Environment) : "");
    if (record) shortServerEnvironment.Set(ServerEnvironment::GetShortEnvironment());
  }
};
DEFINE_CLASS(GetServerEnvironment, "Nimbra.Tilehaven.Actions.GetServerEnvironment", FIELD(serverEnvironment),
             FIELD(shortServerEnvironment));

class CheckInternetConnection final : public services::InstantAction {
  DECLARE_CLASS(CheckInternetConnection, InstantAction);
  EventParam gotInternet, noInternet;

 private:
  // Asks the device for its network state; no request is sent from here.
  void Run() override { Raise(Use<platform::Device>().IsNetworkReachable() ? gotInternet : noInternet); }
};
DEFINE_CLASS(CheckInternetConnection, "Nimbra.Tilehaven.Actions.CheckInternetConnection", FIELD(gotInternet),
             FIELD(noInternet));

}  // namespace

void RegisterServerSelection(engine::Registries& registries) {
  registries.actions.Add<GetServerIPByPing, GetBestServerFromConfigByPing, GetServerIP, SetHttpClientIP,
                         GetServerEnvironment, CheckInternetConnection>();
}

}  // namespace tilehaven::actions
