// For developers: a socket session that logs in as a new guest and has the table replay one recorded match.
#pragma once

#include <string>

#include "core/session/network_controller.h"
#include "model/match/match_enums.h"

namespace tilehaven::match {

class MatchReplaySimulator final : public core::NetworkController {
  DECLARE_CLASS(MatchReplaySimulator, core::NetworkController);

  std::string replayMatchID;
  model::Wind replayAsWind = model::Wind::EAST;

 private:
  void NetworkCheck() override {}
  void InitializeStatic() override;
  void ResponseServerStatus(const Shared<model::response::ResponseServerStatus>& response) override;
  void ResponseLogin(const Shared<model::response::ResponseLogin>& response) override;
};

}  // namespace tilehaven::match
