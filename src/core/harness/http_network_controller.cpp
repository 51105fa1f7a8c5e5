/*
 * Sends test requests through its own HTTP client and logs the traffic. The object registers
 * itself as the single instance on creation, builds the client on its first run and at once asks
 * for the server's status. Replies arrive twice: the handlers passed with each request merely log
 * them, while OnResponseMessage, called as a listener, hands them to the demo client.
 */
#include "core/harness/http_network_controller.h"

#include "base/log.h"
#include "core/harness/network_switch_demo_client.h"
#include "model/messages/login_messages.h"

namespace tilehaven::core {
namespace {

constexpr int TIMEOUT_SECONDS = 10;

void TestActionHandler(const Shared<model::ResponseMessage>& response) {
  log::Info("TestActionHandler - responseMessage._class: {0}", response->_class);
}

void TestErrorHandler(const std::string& status) { log::Info("TestErrorHandler - errMessage: {0}", status); }

}  // namespace

DEFINE_CLASS(HttpNetworkController, "HttpNetworkController", FIELD(httpUrlDev), FIELD(httpsUrlDev));

void HttpNetworkController::OnCreate() {
  // A later copy destroys its owner and leaves the first instance registered.
  if (instance) return Owner().Destroy();
  instance = this;
  Owner().KeepAcrossScenes();
}

void HttpNetworkController::OnFirstRun() {
  // A copy that lost in OnCreate must not build a second client. Until this has run httpClient is
  // empty, so the request methods must not be called earlier.
  if (instance.Get() != this) return;
  httpClient = MakeShared<GameHttpClient>(httpUrlDev, this);
  // Listening starts before the first request, so that its reply is reported here too.
  httpClient->AddListener(this);
  RequestServerStatus();
}

void HttpNetworkController::RequestServerStatus() {
  httpClient->RequestServerStatus({this, TestActionHandler}, {this, TestErrorHandler}, TIMEOUT_SECONDS);
}

void HttpNetworkController::RequestLogin(const model::request::RequestLogin& request) {
  httpClient->RequestLogin(request, {this, TestActionHandler}, {this, TestErrorHandler}, TIMEOUT_SECONDS);
}

void HttpNetworkController::RequestMessage(const model::RequestMessage& request, const std::string& playerID,
                                           const model::request::RequestLogin& requestLogin) {
  httpClient->RequestMessage(request, playerID, requestLogin, {this, TestActionHandler}, {this, TestErrorHandler},
                             TIMEOUT_SECONDS);
}

void HttpNetworkController::OnRequestLogin(const Shared<model::request::RequestLogin>& request) {
  log::Info("HttpNetworkController - OnRequestLogin: {0}", request->ToString());
}

void HttpNetworkController::OnRequestMessage(const Shared<model::RequestMessage>& request) {
  log::Info("HttpNetworkController - OnRequestMessage: {0}", request->ToString());
}

void HttpNetworkController::OnResponseMessage(const Shared<model::RequestMessage>&,
                                              const Shared<model::ResponseMessage>& response) {
  // The class of the reply decides: a status is just logged, a login goes to PlayerLoggedIn, and
  // everything else is passed on unchanged.
  if (response.As<model::response::ResponseServerStatus>()) {
    log::Info("ResponseServerStatus: {0}", response->ToString());
  } else if (const auto login = response.As<model::response::ResponseLogin>()) {
    NetworkSwitchDemoClient::Instance()->PlayerLoggedIn(*login);
  } else {
    NetworkSwitchDemoClient::Instance()->ResponseMessage(response);
  }
}

}  // namespace tilehaven::core
