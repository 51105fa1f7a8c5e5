// For a developer's test scene: drives an HTTP client against a development server, without the hub, and hands the
// replies to the scene's NetworkSwitchDemoClient.
#pragma once

#include <string>

#include "core/net/game_http_client.h"
#include "engine/scene/component.h"

namespace tilehaven::core {

class HttpNetworkController final : public engine::Component, public GameHttpClient::Listener {
  DECLARE_CLASS(HttpNetworkController, Component);

  static Handle<HttpNetworkController> Instance() { return instance; }
  const Life& GetLife() const override { return Component::GetLife(); }

  void RequestServerStatus();
  void RequestLogin(const model::request::RequestLogin& request);
  void RequestMessage(const model::RequestMessage& request, const std::string& playerID,
                      const model::request::RequestLogin& requestLogin);

 private:
  void OnCreate() override;
  void OnFirstRun() override;

  void OnRequestLogin(const Shared<model::request::RequestLogin>& request) override;
  void OnRequestMessage(const Shared<model::RequestMessage>& request) override;
  void OnResponseMessage(const Shared<model::RequestMessage>& request,
                         const Shared<model::ResponseMessage>& response) override;

  static inline Handle<HttpNetworkController> instance;

  std::string httpUrlDev;
  std::string httpsUrlDev;
  Shared<GameHttpClient> httpClient;
};

}  // namespace tilehaven::core
