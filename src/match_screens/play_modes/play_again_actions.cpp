/*
 * Connects flow graphs to the match driver. One action copies the lobby's type and number into
 * graph variables; the others pass on the choice to play again or to cancel.
 */
#include "match_screens/play_modes/play_again_actions.h"

#include "match/driver/game_network.h"
#include "model/config/lobby.h"

namespace tilehaven::match_screens {

using match::GameNetwork;

DEFINE_CLASS(GetCurrentLobbyType, "GetCurrentLobbyType", FIELD(lobbyType), FIELD(lobbyId));
DEFINE_CLASS(OnPlayAgainPressed, "OnPlayAgainPressed", FIELD(chipBoost), FIELD(tileSwap), FIELD(onSuccess),
             FIELD(onFail));
DEFINE_CLASS(OnPlayAgainCancel, "OnPlayAgainCancel");

void GetCurrentLobbyType::Run() {
  const Shared<model::Lobby> lobby = GameNetwork::Instance()->lobby;
  // Both variables are written even without a lobby, so that no value from an earlier run stays
  // behind.
  lobbyType.Set(lobby ? lobby->lobbyType : "");
  lobbyId.Set(lobby ? lobby->lobbyNum : 0);
}

void OnPlayAgainPressed::Run() {
  GameNetwork::Instance()->OnPlayAgainPressed(chipBoost.Get(), tileSwap.Get(), {this, [this] { Raise(onSuccess); }},
                                              {this, [this] { Raise(onFail); }});
}

void OnPlayAgainCancel::Run() { GameNetwork::Instance()->OnPlayAgainCancel(); }

}  // namespace tilehaven::match_screens
