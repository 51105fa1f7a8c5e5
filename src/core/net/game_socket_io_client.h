// Carries the exchanges of a table or a private room over one socket.io connection: it matches replies to requests,
// gives each request a time-out, and keeps the table's estimate of the server clock. Make it with MakeShared.
//
// Listeners and reply handlers run on the socket's thread and time-outs on the timer's, so they post to the
// dispatcher before they touch the game. A request that cannot be sent reports inside the call. No lock is held over
// any of them, and one that has begun can outlast `Destroy`.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/net/replies.h"
#include "core/net/server_clock.h"
#include "platform/timer.h"

namespace tilehaven::platform {
class SocketClient;
struct SocketHandlers;
struct SocketRefusal;
}  // namespace tilehaven::platform

namespace tilehaven::core {

class GameSocketIOClient : public std::enable_shared_from_this<GameSocketIOClient> {
 public:
  class Listener {
   public:
    virtual ~Listener() = default;

    virtual void OnConnected() = 0;
    virtual void OnDisconnected(const std::string& reason, bool isServerDisconnected) = 0;
    virtual void OnConnectError() = 0;
    // In place of a connect error when the server has refused the client, which it would do again: the socket is
    // dropped.
    virtual void OnConnectRefused(const platform::SocketRefusal& refusal) = 0;
    virtual void OnReconnectAttempt(int attempt) = 0;
    virtual void OnReconnected() = 0;
    // These two run on the sender's thread.
    virtual void OnRequestLogin(const Shared<model::request::RequestLogin>& request) = 0;
    virtual void OnRequestMessage(const Shared<model::RequestMessage>& request) = 0;
    // There is no request for a push, or for a reply that came after its time-out.
    virtual void OnResponseLogin(const Shared<model::RequestMessage>& request,
                                 const Shared<model::response::ResponseLogin>& response) = 0;
    virtual void OnResponseMessage(const Shared<model::RequestMessage>& request,
                                   const Shared<model::ResponseMessage>& response) = 0;
  };

  // Whoever removes it from the map, its reply or its time-out, completes it.
  struct PendingRequest {
    Shared<model::RequestMessage> requestMessage;
    ResponseCallback responseHandler;
    ErrorCallback errorHandler;
    platform::TimerId timer{};
  };

  explicit GameSocketIOClient(std::string url);

  // On the main thread. The handler hears only of what fails inside the call.
  void Connect(const ErrorCallback& connectErrorHandler);
  // Pending requests are left to their time-outs.
  void Disconnect();
  void Destroy();

  void AddListener(Shared<Listener> listener);
  void RemoveListener(const Shared<Listener>& listener);
  void RemoveAllListener();

  // No callback is called.
  void RemoveAllPendingRequests();
  bool IsPending(const std::string& requestID) const;
  std::optional<PendingRequest> RemovePendingRequest(const std::string& requestID);

  void RequestServerStatus(ResponseCallback handler, ErrorCallback errorHandler, int timeoutDurationMillis);
  void RequestLogin(const Shared<model::request::RequestLogin>& request, ResponseCallback handler,
                    ErrorCallback errorHandler, int timeoutDurationMillis);
  void RequestMessage(const Shared<model::RequestMessage>& request, ResponseCallback handler,
                      ErrorCallback errorHandler, int timeoutDurationMillis);
  // False when the request was refused. One that is sent while the connection is down is lost, and times out.
  bool SendRequest(const std::string& eventName, const Shared<model::RequestMessage>& request, ResponseCallback handler,
                   ErrorCallback errorHandler, int timeoutDurationMillis);

  DateTime GetServerTime() const { return clock.Now(); }
  int64_t GetLastPingDelayInMillis() const { return lastPingDelayInMillis; }
  // Empty while no connection is open.
  std::string GetSocketID() const;
  bool IsConnected() const;
  bool IsReconnecting() const { return reconnecting; }
  void SetMaxReconnectAttempts(int count) { maxReconnectAttempts = count; }
  void LogSocketIOReadyState() const;

 private:
  enum class Sending { Emitted, Refused, Duplicate };

  Sending Send(const std::string& eventName, PendingRequest request, int timeoutDurationMillis);
  std::optional<PendingRequest> TakePendingRequest(const std::string& requestID);
  std::shared_ptr<platform::SocketClient> Socket() const;
  platform::SocketHandlers MakeHandlers();
  template <class Method, class... Arguments>
  void Tell(Method method, const Arguments&... arguments);

  void OnConnect();
  void OnConnectError(const std::string& error);
  void OnConnectFailed();
  void OnRefused(const platform::SocketRefusal& refusal);
  void OnDisconnect(const std::string& reason);
  void OnReconnect();
  void OnReconnectAttempt(int attempt);
  void OnPing();
  void OnPong();
  void OnEvent(const std::string& name, const std::string& text);
  void OnLoginPacket(const std::string& text);
  void OnMessagePacket(const std::string& text);
  // Gives the request that the response answers, if it was still pending.
  Shared<model::RequestMessage> ReceiveResponse(const Shared<model::ResponseMessage>& response);

  const std::string url;
  ServerClock clock;
  std::atomic<bool> connecting = false;
  std::atomic<bool> reconnecting = false;
  std::atomic<int> maxReconnectAttempts = 100;
  std::atomic<int64_t> lastPingDelayInMillis = 0;
  TimeSpan lastPingDateTime;  // On the clock's `SinceStart`, of the socket's thread.

  mutable std::mutex mutex;  // Guards the rest.
  std::shared_ptr<platform::SocketClient> socket;
  std::vector<Shared<Listener>> listeners;
  std::unordered_map<std::string, PendingRequest> pendingRequests;
};

}  // namespace tilehaven::core
