#include "core/net/game_http_client.h"

#include "base/log.h"
#include "base/run_state_fwd.h"
#include "engine/scene/component.h"
#include "model/codec/packets.h"
#include "model/messages/login_messages.h"
#include "model/messages/response_status.h"
#include "platform/net/http_client.h"

namespace tilehaven::core {
namespace {

using Status = model::CommonResponseStatus;

constexpr int MOST_ATTEMPTS = 3;

}  // namespace

struct GameHttpClient::PendingRequest {
  model::RequestPacket requestPacket;
  ResponseCallback responseHandler;
  ErrorCallback errorHandler;
  std::shared_ptr<platform::HttpTransfer> www = nullptr;  // The latest attempt.
};

GameHttpClient::GameHttpClient(std::string url, Handle<engine::Component> taskRunner)
    : url(std::move(url)), taskRunner(std::move(taskRunner)) {}

void GameHttpClient::RequestServerStatus(ResponseCallback handler, ErrorCallback errorHandler,
                                         int timeoutDurationSeconds) {
  const auto request = model::request::Create<model::request::RequestServerStatus>();
  Start({{*request, httpRequestServerStatus}, handler, errorHandler}, httpRequestServerStatus, timeoutDurationSeconds);
}

void GameHttpClient::RequestLogin(const model::request::RequestLogin& request, ResponseCallback handler,
                                  ErrorCallback errorHandler, int timeoutDurationSeconds) {
  Start({{request, httpRequestLogin}, handler, errorHandler}, httpRequestLogin, timeoutDurationSeconds);
}

void GameHttpClient::RequestUnbindLogin(const model::request::RequestUnbindLogin& request, ResponseCallback handler,
                                        ErrorCallback errorHandler, int timeoutDurationSeconds) {
  Start({{request, httpRequestLogin}, handler, errorHandler}, httpRequestLogin, timeoutDurationSeconds);
}

void GameHttpClient::RequestMessage(const model::RequestMessage& request, const std::string& playerID,
                                    const model::request::RequestLogin& requestLogin, ResponseCallback handler,
                                    ErrorCallback errorHandler, int timeoutDurationSeconds) {
  Start({{request, playerID, requestLogin.ToData()}, handler, errorHandler}, httpRequestMessage,
        timeoutDurationSeconds);
}

void GameHttpClient::Disconnect() {
  RemoveAllListener();
  url.clear();
}

void GameHttpClient::Start(PendingRequest request, std::string path, int timeoutDurationSeconds) {
  taskRunner->StartRoutine(
      SendRequest(shared_from_this(), std::move(request), std::move(path), timeoutDurationSeconds));
}

engine::Routine GameHttpClient::SendRequest(Shared<GameHttpClient> client, PendingRequest request, std::string path,
                                            int timeoutDurationSeconds) {
  const std::string body = request.requestPacket.ToData().value();
  const std::chrono::seconds timeout(timeoutDurationSeconds);
  for (int attempt = 1; attempt <= MOST_ATTEMPTS; ++attempt) {
    request.www =
        Use<platform::HttpClient>().Send(platform::HttpRequest::Post(client->url + path, body, "text/plain", timeout));
    co_await engine::Until([www = request.www] { return www->IsDone(); });
    if (request.www->Response().Succeeded()) break;
  }
  client->OnWebRequestComplete(request);
}

void GameHttpClient::OnWebRequestComplete(const PendingRequest& request) {
  const Shared<model::ResponseMessage> response = ReceiveResponse(request);
  for (const Handle<Listener>& listener : std::vector(listeners)) {
    if (listener) listener->OnResponseMessage(request.requestPacket.GetMessage(), response);
  }
}

Shared<model::ResponseMessage> GameHttpClient::ReceiveResponse(const PendingRequest& request) {
  const platform::HttpResponse& answer = request.www->Response();
  Status failure = Status::ERR_PROCESSING_ERROR;
  if (answer.IsNetworkError()) {
    log::Warning("GameHTTPClient - Network error: {0} [Error Code: {1}]", answer.error, answer.status);
    failure = answer.failure == platform::HttpFailure::Timeout ? Status::ERR_TIMEOUT : Status::ERR_NETWORK_ERROR;
    // So that the player is told why, rather than to check the network.
    if (answer.failure == platform::HttpFailure::Certificate) failure = Status::ERR_CERTIFICATE_REFUSED;
  } else if (answer.IsHttpError()) {
    log::Warning("GameHTTPClient - HTTP error: {0}", answer.status);
    failure = Status::ERR_HTTP_ERROR;
  } else {
    try {
      const Shared<model::ResponseMessage> response = model::ResponsePacket::FromData(answer.body)->GetMessage();
      clock.Observe(response->responseServerTime);
      request.responseHandler(response);
      return response;
    } catch (const std::exception& error) {
      // The body is only compressed, and can hold the player's secret.
      log::Error("exception : {0}\n(body of {1} bytes)", error.what(), answer.body.size());
    }
  }
  request.errorHandler(EnumName(failure));
  return nullptr;
}

}  // namespace tilehaven::core
