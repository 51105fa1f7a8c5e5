#include "core/net/game_socket_io_client.h"

#include "base/log.h"
#include "base/run_state_fwd.h"
#include "base/type_info.h"
#include "core/net/statuses.h"
#include "model/codec/packets.h"
#include "model/messages/login_messages.h"
#include "model/messages/response_status.h"
#include "platform/clock.h"
#include "platform/net/socket_client.h"

namespace tilehaven::core {
namespace {

using Status = model::CommonResponseStatus;

constexpr std::chrono::milliseconds CONNECT_TIMEOUT{5'000};

Shared<model::ResponseMessage> Decode(const std::string& text) {
  const Shared<model::ResponsePacket> packet = model::ResponsePacket::FromData(text);
  return packet ? packet->GetMessage() : nullptr;
}

}  // namespace

GameSocketIOClient::GameSocketIOClient(std::string url)
    : url(std::move(url)), lastPingDateTime(Use<platform::Clock>().SinceStart()) {}

void GameSocketIOClient::Connect(const ErrorCallback& connectErrorHandler) {
  if (url.empty()) return connectErrorHandler("URL is null");
  if (Socket()) return;

  connecting = true;
  try {
    const auto fresh = std::make_shared<platform::SocketClient>(url, CONNECT_TIMEOUT, MakeHandlers());
    log::Info("Initialize SocketIO");
    {
      const std::scoped_lock lock(mutex);
      socket = fresh;
    }
    fresh->Connect();
  } catch (const std::exception& error) {
    log::Error("Exception during socket.connect, e: {0}", error.what());
    connectErrorHandler(Format("Exception: {0}", error.what()));
  }
}

void GameSocketIOClient::Disconnect() {
  connecting = false;
  reconnecting = false;
  std::unique_lock lock(mutex);
  const auto closing = std::exchange(socket, nullptr);
  lock.unlock();
  if (closing) closing->Disconnect();
}

void GameSocketIOClient::Destroy() {
  RemoveAllListener();
  RemoveAllPendingRequests();
  Disconnect();
}

void GameSocketIOClient::AddListener(Shared<Listener> listener) {
  const std::scoped_lock lock(mutex);
  listeners.push_back(std::move(listener));
}

void GameSocketIOClient::RemoveListener(const Shared<Listener>& listener) {
  const std::scoped_lock lock(mutex);
  std::erase(listeners, listener);
}

void GameSocketIOClient::RemoveAllListener() {
  const std::scoped_lock lock(mutex);
  listeners.clear();
}

template <class Method, class... Arguments>
void GameSocketIOClient::Tell(Method method, const Arguments&... arguments) {
  std::unique_lock lock(mutex);
  const std::vector<Shared<Listener>> snapshot = listeners;
  lock.unlock();
  for (const Shared<Listener>& listener : snapshot) std::invoke(method, *listener, arguments...);
}

void GameSocketIOClient::RemoveAllPendingRequests() {
  std::unique_lock lock(mutex);
  const auto dropped = std::exchange(pendingRequests, {});
  lock.unlock();
  for (const auto& [id, request] : dropped) Use<platform::Timer>().Stop(request.timer);
}

bool GameSocketIOClient::IsPending(const std::string& requestID) const {
  const std::scoped_lock lock(mutex);
  return pendingRequests.contains(requestID);
}

std::optional<GameSocketIOClient::PendingRequest> GameSocketIOClient::RemovePendingRequest(
    const std::string& requestID) {
  std::optional<PendingRequest> request = TakePendingRequest(requestID);
  if (!request) log::Info("Remove request handler failed - requestID: {0}", requestID);
  return request;
}

std::optional<GameSocketIOClient::PendingRequest> GameSocketIOClient::TakePendingRequest(const std::string& requestID) {
  const std::scoped_lock lock(mutex);
  auto entry = pendingRequests.extract(requestID);
  if (!entry) return std::nullopt;
  return std::move(entry.mapped());
}

void GameSocketIOClient::RequestServerStatus(ResponseCallback handler, ErrorCallback errorHandler,
                                             int timeoutDurationMillis) {
  const Shared<model::RequestMessage> request = model::request::Create<model::request::RequestServerStatus>();
  if (SendRequest("requestServerStatus", request, handler, errorHandler, timeoutDurationMillis)) {
    Tell(&Listener::OnRequestMessage, request);
  }
}

void GameSocketIOClient::RequestLogin(const Shared<model::request::RequestLogin>& request, ResponseCallback handler,
                                      ErrorCallback errorHandler, int timeoutDurationMillis) {
  if (SendRequest("requestLogin", request, handler, errorHandler, timeoutDurationMillis)) {
    Tell(&Listener::OnRequestLogin, request);
  }
}

void GameSocketIOClient::RequestMessage(const Shared<model::RequestMessage>& request, ResponseCallback handler,
                                        ErrorCallback errorHandler, int timeoutDurationMillis) {
  const Sending outcome = Send("requestMessage", {request, handler, errorHandler}, timeoutDurationMillis);
  if (outcome == Sending::Emitted) Tell(&Listener::OnRequestMessage, request);
  if (outcome == Sending::Duplicate) errorHandler(EnumName(Status::ERR_NETWORK_ERROR));
}

bool GameSocketIOClient::SendRequest(const std::string& eventName, const Shared<model::RequestMessage>& request,
                                     ResponseCallback handler, ErrorCallback errorHandler, int timeoutDurationMillis) {
  return Send(eventName, {request, handler, errorHandler}, timeoutDurationMillis) == Sending::Emitted;
}

GameSocketIOClient::Sending GameSocketIOClient::Send(const std::string& eventName, PendingRequest request,
                                                     int timeoutDurationMillis) {
  const auto connection = Socket();
  const Shared<model::RequestMessage> message = request.requestMessage;
  if (!connection || !message) {
    request.errorHandler(EnumName(connection ? Status::ERR_INVALID_PARAMS : Status::UNINITIALIZED));
    return Sending::Refused;
  }
  std::string packet = model::RequestPacket(connection->Id(), *message).ToData().value();

  const auto timeOut = [weak = weak_from_this(), id = message->requestID] {
    const auto self = weak.lock();
    const std::optional<PendingRequest> late = self ? self->TakePendingRequest(id) : std::nullopt;
    if (late) late->errorHandler(EnumName(Status::ERR_TIMEOUT));
  };
  std::unique_lock lock(mutex);
  const auto [entry, inserted] = pendingRequests.try_emplace(message->requestID, std::move(request));
  // Under the lock, so that not even the shortest timer can miss its record.
  if (inserted) {
    entry->second.timer = Use<platform::Timer>().Start(TimeSpan::FromMilliseconds(timeoutDurationMillis), timeOut);
  }
  lock.unlock();

  if (!inserted) {
    log::Warning("Duplicate request detected, discard: {0} id:{1}", message->_class, message->requestID);
    return Sending::Duplicate;
  }
  connection->Emit(eventName, std::move(packet));
  return Sending::Emitted;
}

std::shared_ptr<platform::SocketClient> GameSocketIOClient::Socket() const {
  const std::scoped_lock lock(mutex);
  return socket;
}

std::string GameSocketIOClient::GetSocketID() const {
  const auto connection = Socket();
  return connection ? connection->Id() : std::string();
}

bool GameSocketIOClient::IsConnected() const {
  const auto connection = Socket();
  return connection && connection->State() == platform::SocketState::Open;
}

void GameSocketIOClient::LogSocketIOReadyState() const {
  const auto connection = Socket();
  if (!connection) return log::Info("GameSocketIOClient - socket IO is null.");
  log::Info("GameSocketIOClient - socket IO ReadyState: {0}", platform::SocketStateName(connection->State()));
}

platform::SocketHandlers GameSocketIOClient::MakeHandlers() {
  const auto whileConnected = [weak = weak_from_this()](auto handler) {
    return [weak, handler](const auto&... arguments) {
      const auto self = weak.lock();
      if (self && self->Socket()) std::invoke(handler, *self, arguments...);
    };
  };
  return {
      .onConnect = whileConnected(&GameSocketIOClient::OnConnect),
      .onConnectError = whileConnected(&GameSocketIOClient::OnConnectError),
      .onRefused = whileConnected(&GameSocketIOClient::OnRefused),
      .onConnectTimeout = whileConnected([](GameSocketIOClient& self, std::chrono::milliseconds timeout) {
        log::Warning("Connect timeout {0}", timeout.count());
        self.OnConnectFailed();
      }),
      .onDisconnect = whileConnected(&GameSocketIOClient::OnDisconnect),
      .onReconnectAttempt = whileConnected(&GameSocketIOClient::OnReconnectAttempt),
      .onReconnect = whileConnected(&GameSocketIOClient::OnReconnect),
      .onPing = whileConnected(&GameSocketIOClient::OnPing),
      .onPong = whileConnected(&GameSocketIOClient::OnPong),
      .onPingLateness = whileConnected([](GameSocketIOClient& self, std::chrono::milliseconds lateness) {
        self.lastPingDelayInMillis = lateness.count();
      }),
      .onEvent = whileConnected(&GameSocketIOClient::OnEvent),
  };
}

void GameSocketIOClient::OnConnect() {
  log::Info("Connected to server");
  if (connecting.exchange(false)) Tell(&Listener::OnConnected);
}

void GameSocketIOClient::OnConnectError(const std::string& error) {
  log::Warning("Connect error {0}", error);
  OnConnectFailed();
}

void GameSocketIOClient::OnConnectFailed() {
  Tell(&Listener::OnConnectError);
  if (connecting) Disconnect();
}

void GameSocketIOClient::OnRefused(const platform::SocketRefusal& refusal) {
  log::Warning("Connection refused: {0}", refusal.Describe());
  Tell(&Listener::OnConnectRefused, refusal);
  Disconnect();
}

void GameSocketIOClient::OnDisconnect(const std::string& reason) {
  log::Info("Client disconnected: {0}", reason);
  const bool isServerDisconnected = reason == platform::SocketClient::SERVER_DISCONNECT;
  Tell(&Listener::OnDisconnected, reason, isServerDisconnected);
  if (isServerDisconnected) Disconnect();
}

void GameSocketIOClient::OnReconnect() {
  reconnecting = false;
  log::Info("Reconnected to server");
  Tell(&Listener::OnReconnected);
}

void GameSocketIOClient::OnReconnectAttempt(int attempt) {
  log::Info("Reconnect attempts: {0}", attempt);
  reconnecting = true;
  Tell(&Listener::OnReconnectAttempt, attempt);
  if (attempt > maxReconnectAttempts) Disconnect();
}

void GameSocketIOClient::OnPing() { lastPingDateTime = Use<platform::Clock>().SinceStart(); }

void GameSocketIOClient::OnPong() {
  lastPingDelayInMillis = TruncateToInt64((Use<platform::Clock>().SinceStart() - lastPingDateTime).TotalMilliseconds());
}

void GameSocketIOClient::OnEvent(const std::string& name, const std::string& text) {
  if (text.empty()) return;
  if (name == "responseLogin") Guard(name, [&] { OnLoginPacket(text); });
  if (name == "responseMessage") Guard(name, [&] { OnMessagePacket(text); });
}

void GameSocketIOClient::OnLoginPacket(const std::string& text) {
  const Shared<model::ResponseMessage> response = Decode(text);
  if (!response) return log::Warning("Invalid Response Login");
  Shared<model::response::ResponseLogin> login = response.As<model::response::ResponseLogin>();
  if (!login) {
    log::Warning("Invalid Response Login type : {0}", response->_class);
    // A server that refuses the login answers with its refusal, which the login would otherwise wait for in vain.
    if (!response->responseStatus || HasStatus(*response, Status::SUCCESS)) return;
    login = model::response::Create<model::response::ResponseLogin>(response->responseStatus);
    static_cast<model::ResponseMessage&>(*login) = *response;
    login->_class = login->GetClass().Name();
  }
  Tell(&Listener::OnResponseLogin, ReceiveResponse(response), login);
}

void GameSocketIOClient::OnMessagePacket(const std::string& text) {
  const Shared<model::ResponseMessage> response = Decode(text);
  if (!response) return log::Warning("Invalid Response Message");
  Tell(&Listener::OnResponseMessage, ReceiveResponse(response), response);
}

Shared<model::RequestMessage> GameSocketIOClient::ReceiveResponse(const Shared<model::ResponseMessage>& response) {
  clock.Observe(response->responseServerTime);
  if (response->requestID.empty()) return nullptr;
  const std::optional<PendingRequest> request = RemovePendingRequest(response->requestID);
  if (!request) return nullptr;
  Use<platform::Timer>().Stop(request->timer);
  request->responseHandler(response);
  return request->requestMessage;
}

}  // namespace tilehaven::core
