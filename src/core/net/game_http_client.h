// Carries the lobby's exchanges with the game server, each as one POST that is tried up to three times, and keeps the
// lobby's estimate of the server clock. Main thread only. Make it with MakeShared: a request in flight keeps it alive.
//
// A failure that the success callback raises is reported to the error callback as "ERR_PROCESSING_ERROR".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/net/replies.h"
#include "core/net/server_clock.h"

namespace tilehaven::engine {
class Component;
class Routine;
}  // namespace tilehaven::engine

namespace tilehaven::core {

class GameHttpClient : public std::enable_shared_from_this<GameHttpClient> {
 public:
  class Listener {
   public:
    // Lets a Handle point to it.
    virtual const Tracked::Life& GetLife() const = 0;

    virtual void OnRequestLogin(const Shared<model::request::RequestLogin>& request) = 0;
    virtual void OnRequestMessage(const Shared<model::RequestMessage>& request) = 0;
    // The only one that this client calls, once for each request. There is no response after a failure.
    virtual void OnResponseMessage(const Shared<model::RequestMessage>& request,
                                   const Shared<model::ResponseMessage>& response) = 0;

   protected:
    ~Listener() = default;
  };

  // Requests run as routines of the task runner, and end with it.
  GameHttpClient(std::string url, Handle<engine::Component> taskRunner);

  void RequestServerStatus(ResponseCallback handler, ErrorCallback errorHandler, int timeoutDurationSeconds);
  // Also for a bind.
  void RequestLogin(const model::request::RequestLogin& request, ResponseCallback handler, ErrorCallback errorHandler,
                    int timeoutDurationSeconds);
  void RequestUnbindLogin(const model::request::RequestUnbindLogin& request, ResponseCallback handler,
                          ErrorCallback errorHandler, int timeoutDurationSeconds);
  void RequestMessage(const model::RequestMessage& request, const std::string& playerID,
                      const model::request::RequestLogin& requestLogin, ResponseCallback handler,
                      ErrorCallback errorHandler, int timeoutDurationSeconds);

  DateTime GetServerTime() const { return clock.Now(); }

  void AddListener(Handle<Listener> listener) { listeners.push_back(std::move(listener)); }
  void RemoveListener(const Handle<Listener>& listener) { std::erase(listeners, listener); }
  void RemoveAllListener() { listeners.clear(); }
  void Disconnect();

  std::string httpRequestServerStatus = "/requestServerStatus";
  std::string httpRequestLogin = "/requestLogin";
  std::string httpRequestMessage = "/requestMessage";

 private:
  struct PendingRequest;

  void Start(PendingRequest request, std::string path, int timeoutDurationSeconds);
  static engine::Routine SendRequest(Shared<GameHttpClient> client, PendingRequest request, std::string path,
                                     int timeoutDurationSeconds);
  void OnWebRequestComplete(const PendingRequest& request);
  Shared<model::ResponseMessage> ReceiveResponse(const PendingRequest& request);

  std::string url;
  Handle<engine::Component> taskRunner;
  std::vector<Handle<Listener>> listeners;
  ServerClock clock;
};

}  // namespace tilehaven::core
