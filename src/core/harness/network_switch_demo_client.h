// For a developer's test scene: plays a throw-away guest through the HttpNetworkController and logs what comes back.
// The scene's buttons call Login, UpdatePlayer and FindMatch.
#pragma once

#include <string>

#include "base/enum_names.h"
#include "core/net/replies.h"
#include "engine/scene/component.h"
#include "model/fwd.h"

namespace tilehaven::engine {
class Label;
}

namespace tilehaven::core {

enum class HTTPClientStatus { LOGGED_IN, LOGGED_OUT };
ENUM_NAMES(HTTPClientStatus, LOGGED_IN, LOGGED_OUT);

class NetworkSwitchDemoClient final : public engine::Component {
  DECLARE_CLASS(NetworkSwitchDemoClient, Component);

  using HTTPClientStatus = core::HTTPClientStatus;

  static Handle<NetworkSwitchDemoClient> Instance() { return instance; }

  void Login();
  void UpdatePlayer();
  void FindMatch();

  void PlayerLoggedIn(const model::response::ResponseLogin& response);
  void ResponseMessage(const Shared<model::ResponseMessage>& response) const;
  void UpdateLoginStatus(HTTPClientStatus status);
  void Print(const std::string& text);

 private:
  void OnCreate() override;
  void OnFirstRun() override;
  void Send(const model::RequestMessage& request) const;

  static inline Handle<NetworkSwitchDemoClient> instance;

  Handle<engine::Label> loginStatusText;
  Shared<model::request::RequestLogin> cachedRequestLogin;
  Shared<model::Player> cachedPlayer;
  Shared<model::GameConfig> cachedGameConfig;
};

}  // namespace tilehaven::core
