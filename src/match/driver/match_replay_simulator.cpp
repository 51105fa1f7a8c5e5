/*
 * Replays a match through a chain of server answers: a successful status leads to a guest login,
 * and the login's answer to the replay request. The login's answer also supplies the game
 * configuration, which the table driver gets before the request goes out.
 */
#include "match/driver/match_replay_simulator.h"

#include "core/harness/throwaway_guest.h"
#include "match/driver/game_network.h"
#include "model/config/game_config.h"
#include "model/messages/login_messages.h"

namespace tilehaven::match {

DEFINE_CLASS(MatchReplaySimulator, "MatchReplaySimulator", FIELD(replayMatchID), FIELD(replayAsWind));

void MatchReplaySimulator::InitializeStatic() {
  instance = this;
  InitializeSocketIOClient();
  loginAfterResponseServerStatus = true;
  log::Info("MatchReplaySimulator - InitializeStatic complete.");
}

void MatchReplaySimulator::ResponseServerStatus(const Shared<model::response::ResponseServerStatus>& response) {
  // Any other status sends no login, and the chain ends here.
  if (response->responseStatus == "SUCCESS") RequestLogin(core::CreateThrowawayGuestLogin());
}

void MatchReplaySimulator::ResponseLogin(const Shared<model::response::ResponseLogin>& response) {
  authorizedSocketID = socketIOClient->GetSocketID();
  const Handle<GameNetwork> driver = GameNetwork::Instance();
  driver->gameConfig = model::GameConfig::FromData(response->responseGameConfigData);
  // With an empty id the login and the configuration stand, but no replay is requested.
  if (replayMatchID.empty()) return log::Error("Unable to replay match! replayMatchID is NULL");
  RequestMatchReplay(replayMatchID);
  driver->SetReplayWind(replayAsWind);
}

}  // namespace tilehaven::match
