// The session's connection: how it is made, watched and rebuilt.
#include "core/session/network_controller.h"

#include "base/log.h"
#include "base/run_state_fwd.h"
#include "core/hub/game_client.h"
#include "core/session/match_driver_port.h"
#include "core/session/reconnecting_panel.h"
#include "engine/graph/graph.h"
#include "engine/text/rich_text.h"
#include "model/codec/json_util.h"
#include "model/codec/response_message.h"
#include "model/messages/login_messages.h"
#include "platform/clock.h"
#include "platform/dispatcher.h"
#include "platform/net/socket_client.h"
#include "services/localization/localizable.h"
#include "ui/dialogs/notification_screen.h"

namespace tilehaven::core {
namespace {

using services::Localizable;

constexpr float CONNECT_DELAY_SECONDS = 1;
constexpr double FIRST_CONNECTION_LIMIT_MILLIS = 60'000;

// Not the device's wall clock, which the player or the network may set back by an hour, or forward.
TimeSpan Now() { return Use<platform::Clock>().SinceStart(); }

double MillisSince(TimeSpan reading) { return (Now() - reading).TotalMilliseconds(); }

void NoteTrouble(std::optional<TimeSpan>& watchDate) {
  if (!watchDate) watchDate = Now();
  ReconnectingPanel::ShowIfPresent(true);
}

// A dialog would go with the scene, so the graphs are left to explain it in the menu.
// The table is left without its end or a leave, whose replies would have brought the player's record: the stake that
// the join charged, or what the server has done with the match since.
void LeaveWithoutConnection() {
  engine::Graph::Broadcast("CONNECTION_LOST");
  Use<MatchDriverPort>().GoToMainMenu(false);
  if (const Handle<GameClient> hub = GameClient::Current(); hub && hub->Player()) hub->RequestPlayerRecord();
}

}  // namespace

// Carries one client's events from the socket's thread to the session, in their order.
class NetworkController::Relay final : public GameSocketIOClient::Listener {
 public:
  explicit Relay(NetworkController& session) : session(session), events(*session.clientEvents) {}

  void OnConnected() override { Post(&NetworkController::OnConnected); }
  void OnDisconnected(const std::string& reason, bool isServerDisconnected) override {
    Post(&NetworkController::OnDisconnected, reason, isServerDisconnected);
  }
  void OnConnectError() override { Post(&NetworkController::OnConnectError); }
  void OnConnectRefused(const platform::SocketRefusal& refusal) override {
    Post(&NetworkController::OnConnectRefused, refusal);
  }
  void OnReconnectAttempt(int attempt) override { Post(&NetworkController::OnReconnectAttempt, attempt); }
  void OnReconnected() override { Post(&NetworkController::OnReconnected); }
  void OnRequestLogin(const Shared<model::request::RequestLogin>& request) override {
    session->OnRequestLogin(request);
  }
  void OnRequestMessage(const Shared<model::RequestMessage>& request) override { session->OnRequestMessage(request); }
  void OnResponseLogin(const Shared<model::RequestMessage>& request,
                       const Shared<model::response::ResponseLogin>& response) override {
    PostResponse(&NetworkController::OnResponseLogin, request, response);
  }
  void OnResponseMessage(const Shared<model::RequestMessage>& request,
                         const Shared<model::ResponseMessage>& response) override {
    PostResponse(&NetworkController::OnResponseMessage, request, response);
  }

 private:
  // At most this many pushes wait for the main thread; a server that sends more than a table can take is flooding.
  static constexpr size_t WAITING_PUSHES = 256;
  // A copy of one of the last so many is dropped. The server's time in each tells a real repetition from a copy.
  static constexpr size_t REMEMBERED_PUSHES = 64;

  auto Task(auto handler, auto... arguments) const {
    return [session = session, events = events, handler, arguments...] {
      if (events) std::invoke(handler, *session, arguments...);
    };
  }
  void Post(auto handler, auto... arguments) const { Use<platform::Dispatcher>().Post(Task(handler, arguments...)); }

  // A reply to a request of ours always passes. What the server sends unasked (a late reply included) goes through
  // the backlog, which drops a copy, told by its whole text, of one that waits or has just been handled: a second
  // join-table reply with a match would start that match again.
  void PostResponse(auto handler, const Shared<model::RequestMessage>& request, const auto& response) {
    if (!response) return Post(handler, request, response);
    const size_t twin = std::hash<std::string>()(model::JsonUtil::ToJson(*response)) | 1;
    if (request) return pushes.PostAsked(Use<platform::Dispatcher>(), twin, Task(handler, request, response));
    pushes.Post(Use<platform::Dispatcher>(), response->GetClass().ShortName(), twin, Task(handler, request, response));
  }

  const Handle<NetworkController> session;
  const Handle<Lifetime> events;
  platform::Backlog pushes{"NetworkController", WAITING_PUSHES, REMEMBERED_PUSHES};
};

DEFINE_CLASS(NetworkController, "NetworkController", FIELD(ShowNetworkControllerDebugLog), FIELD(testDisconnect),
             FIELD(forceConnectErrorWaitMillis), FIELD(forceReconnectWaitMillis), FIELD(forceDisconnectedWaitMillis),
             FIELD(forceReinitializeAttemptsLimit), FIELD(forceReinitializeWaitMillis));

void NetworkController::OnCreate() {
  if (IsEnabled()) InitializeStatic();
}

void NetworkController::InitializeStatic() {
  if (instance && instance.Get() != this) {
    Owner().Destroy();
  } else {
    Initialize();
  }
}

void NetworkController::Initialize() {
  instance = this;
  if (const Handle<GameClient> hub = GameClient::Current()) hub->tableSessionOpen = true;
  InitializeSocketIOClient();
  loginAfterResponseServerStatus = true;
  log::Info("NetworkController - Initialize complete.");
}

void NetworkController::InitializeSocketIOClient() {
  const Handle<GameClient> hub = GameClient::Current();
  const std::string address = hub ? hub->GetSocketURL() : std::string();
  if (address.empty()) {
    return log::Warning("Unable to initialize socketio client. Please check connectUrl and server environment!");
  }
  log::Info("Initialize socket IO url: {0}", address);
  clientEvents = std::make_unique<Lifetime>();
  socketIOClient = MakeShared<GameSocketIOClient>(address);
  socketIOClient->AddListener(MakeShared<Relay>(*this));
}

void NetworkController::OnFirstRun() {
  ScheduleConnect();
  connectionStartDateTime = Now();
}

void NetworkController::OnFrame() {
  NetworkCheck();
  if (std::exchange(testDisconnect, false)) ReinitializeSocketIOClientAndReconnect(true);
}

void NetworkController::OnDestroy() {
  DestroySocketIOClient();
  if (instance.Get() != this) return;
  instance = nullptr;
  const Handle<GameClient> hub = GameClient::Current();
  if (!hub) return;
  hub->tableSessionOpen = false;
  // The join was kept for this scene's login: one that never came, as when the queue is left first, must not send it
  // from a later scene's, as the waiting room's.
  hub->ClearCachedJoinTable();
}

void NetworkController::ScheduleConnect() {
  CallAfter(CONNECT_DELAY_SECONDS, [this] { Connect(); });
}

void NetworkController::Connect() {
  const auto onError = [](const std::string& message) {
    log::Warning("ConnectErrorHandler errMsg: {0}", message);
    LeaveWithoutConnection();
  };
  if (!socketIOClient) return onError("URL is null");
  socketIOClient->Connect({NO_OWNER, onError});
}

void NetworkController::DestroySocketIOClient() {
  if (!socketIOClient) return;
  log::Info("Destroy GameSocketIOClient socketID: {0}", socketIOClient->GetSocketID());
  std::exchange(socketIOClient, nullptr)->Destroy();
  clientEvents = nullptr;
}

Shared<GameSocketIOClient> NetworkController::GetSocketIOClient() {
  if (!socketIOClient) {
    log::Warning("NetworkController - _GetSocketIOClient - socketIOClient is null");
    // The caller may be one of the tasks, so they go on.
    ReinitializeSocketIOClientAndReconnect(false);
  }
  return socketIOClient;
}

bool NetworkController::IsConnected() const { return socketIOClient && socketIOClient->IsConnected(); }

bool NetworkController::IsConnectedAndAuthorized() const {
  return IsConnected() && !authorizedSocketID.empty() && authorizedSocketID == socketIOClient->GetSocketID();
}

int64_t NetworkController::GetPing() const { return socketIOClient ? socketIOClient->GetLastPingDelayInMillis() : 0; }

DateTime NetworkController::GetServerTime() const {
  return socketIOClient ? socketIOClient->GetServerTime() : Use<platform::Clock>().Now();
}

void NetworkController::OnConnected() {
  log::Info("SocketIO Connected. Requesting server status. (auto login)");
  ResetWatchdog();
  RequestServerStatus(true);
  connectionStartDateTime.reset();
}

void NetworkController::OnDisconnected(const std::string& reason, bool isServerDisconnected) {
  log::Info("SocketIO Disconnected: {0} [{1}]", reason, isServerDisconnected);
  if (isServerDisconnected) {
    log::Info("Disconnected by server. Redirecting to main menu.");
    LeaveWithoutConnection();
  } else if (!disconnectedDate) {
    NoteTrouble(disconnectedDate);
  }
}

void NetworkController::OnConnectError() {
  log::Info("SocketIO ConnectError");
  NoteTrouble(connectErrorDate);
}

// The server would say the same to every rebuild, so the player hears at once why there is no table.
void NetworkController::OnConnectRefused(const platform::SocketRefusal& refusal) {
  log::Error("NetworkController - connection refused: {0}", refusal.Describe());
  gaveUp = true;
  CancelCalls();
  ReconnectingPanel::ShowIfPresent(false);
  PopupRefusal(refusal);
}

void NetworkController::PopupRefusal(const platform::SocketRefusal& refusal) const {
  using Kind = platform::SocketRefusal::Kind;
  const std::string detail = engine::EscapeRichText(refusal.detail);
  std::string message;
  if (refusal.kind == Kind::Namespace) {
    message = Localizable::Localize("connection.refused.namespace",
                                    {{"namespace", engine::EscapeRichText(refusal.nsp)}, {"reason", detail}});
  } else {
    const char* key = refusal.kind == Kind::Protocol      ? "connection.refused.protocol"
                      : refusal.kind == Kind::Certificate ? "connection.refused.certificate"
                                                          : "connection.refused.upgrade";
    message = Localizable::Localize(key, {{"detail", detail}});
  }
  ui::NotificationScreenController::OpenWithOneButton(Localizable::Localize("connection.refused.title"), message,
                                                      Localizable::Localize("localised.accept.key", {}, "Ok"),
                                                      {NO_OWNER, [] { Use<MatchDriverPort>().GoToMainMenu(false); }});
}

void NetworkController::OnReconnectAttempt(int attempt) {
  log::Info("ReconnectAttempt: {0}", attempt);
  NoteTrouble(reconnectAttemptDate);
}

void NetworkController::OnReconnected() {
  log::Info("SocketIO Reconnected. Removing pending requests");
  socketIOClient->RemoveAllPendingRequests();
  ResetWatchdog();
  log::Info("Requesting server status. (auto login)");
  RequestServerStatus(true);
}

void NetworkController::ClearWatchDates() {
  connectErrorDate.reset();
  reconnectAttemptDate.reset();
  disconnectedDate.reset();
  loginStartDate.reset();
}

void NetworkController::ResetWatchdog() {
  if (CountUnansweredLogin()) return;
  forceReinitializeAttempts.clear();
  forceReinitializeOngoing = false;
  ClearWatchDates();
}

void NetworkController::NetworkCheck() {
  if (gaveUp) return;
  if (connectionStartDateTime && MillisSince(*connectionStartDateTime) > FIRST_CONNECTION_LIMIT_MILLIS) {
    StopAllTasks();
    DestroySocketIOClient();
    GiveUp();
    PopupMessageRestartApp("queue.join.notification.error.title", "queue.join.notification.error.message");
  } else if (!forceReinitializeAttempts.empty()) {
    RebuildAfterWait("reinitialize attempted and", forceReinitializeAttempts.back(), forceReinitializeWaitMillis);
  } else if (connectErrorDate && MillisSince(*connectErrorDate) >= forceConnectErrorWaitMillis) {
    RebuildAfterWait("connection error and", *connectErrorDate, forceConnectErrorWaitMillis);
  } else if (reconnectAttemptDate) {
    RebuildAfterWait("reconnect attempts", *reconnectAttemptDate, forceReconnectWaitMillis);
  } else if (disconnectedDate) {
    RebuildAfterWait("disconnected and", *disconnectedDate, forceDisconnectedWaitMillis);
  } else if (loginStartDate && MillisSince(*loginStartDate) > REQUEST_TIMEOUT_MILLIS) {
    RetryLogin();
  }
}

// A connection that is open but never logged in is in no trouble by any other rule, and would stay so for ever.
void NetworkController::RetryLogin() {
  log::Warning("NetworkController - no answer to the login.");
  ReinitializeSocketIOClientAndReconnect(false);
}

// A login that a new connection or a rebuild overtakes was never answered. A server or a proxy that drops each
// connection before that answer would otherwise keep the player waiting for good, since each new connection starts the
// watchdog's count again.
bool NetworkController::CountUnansweredLogin() {
  if (!std::exchange(loginStartDate, std::nullopt) || ++unansweredLogins <= forceReinitializeAttemptsLimit)
    return false;
  log::Warning("NetworkController - {0} logins in a row got no answer. Redirecting to main menu.", unansweredLogins);
  GiveUp();
  return true;
}

void NetworkController::RebuildAfterWait(std::string_view trouble, TimeSpan since, double waitMillis) {
  const double elapsed = MillisSince(since);
  if (elapsed < waitMillis) return;
  log::Warning("NetworkController - {0} {1}ms elapsed. Force reconnect.", trouble, elapsed);
  forceReinitializeOngoing = false;
  // As after the socket's own reconnection, what the table is showing goes on: nothing would start a result again.
  ReinitializeSocketIOClientAndReconnect(false);
}

void NetworkController::ReinitializeSocketIOClientAndReconnect(bool stopAllTasks) {
  if (gaveUp || std::exchange(forceReinitializeOngoing, true)) return;
  if (stopAllTasks) StopAllTasks();
  if (CountUnansweredLogin()) return;
  ClearWatchDates();

  const int attempt = static_cast<int>(forceReinitializeAttempts.size()) + 1;
  if (attempt > forceReinitializeAttemptsLimit) {
    log::Warning("NetworkController - reinitialize and reconnect max attempt reached. Redirecting to main menu.");
    return GiveUp();
  }
  log::Info("NetworkController - reinitialize and reconnect attempt: {0}/{1}.", attempt,
            forceReinitializeAttemptsLimit);
  forceReinitializeAttempts.push_back(Now());

  Use<MatchDriverPort>().StopConsumeResponseMatchAction();
  DestroySocketIOClient();
  Initialize();
  ScheduleConnect();
}

// The scene runs on while the menu loads, and must not ask for it again.
void NetworkController::GiveUp() {
  gaveUp = true;
  CancelCalls();
  LeaveWithoutConnection();
}

void NetworkController::StopAllTasks() {
  Use<MatchDriverPort>().StopAllTasks();
  StopAllRoutines();
}

}  // namespace tilehaven::core
