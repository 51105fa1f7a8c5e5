/*
 * Answers questions about the finished match by comparing the match driver's lobby and the local
 * seat's record with the player's present state. Nothing is cached: each call reads the driver and
 * the player again, so an answer can change as soon as the player's data does. MustReturnToMenu
 * joins the single checks into one decision about playing on, and LeaveResult turns the kind of
 * lobby into the way out.
 */
#include "match_screens/results/local_standing.h"

#include "base/run_state_fwd.h"
#include "core/events/boss_controller.h"
#include "core/player/player_controller.h"
#include "core/rooms/private_room_controller.h"
#include "engine/graph/graph.h"
#include "match/driver/game_network.h"
#include "model/config/lobby.h"
#include "model/match/table.h"
#include "platform/vendors/sign_in.h"
#include "services/social/facebook_utilities.h"

namespace tilehaven::match_screens {

using core::GameClient;
using match::GameNetwork;

namespace {

// Null unless the client, its player and that player's model all exist. The checks below test for
// null first, so while the player is not loaded they answer false.
Handle<core::PlayerController> LocalPlayer() {
  const Handle<GameClient> hub = GameClient::Current();
  return hub && hub->Player() && hub->Player()->Model() ? hub->Player() : nullptr;
}

// Rating and exams count in normal lobbies only.
Handle<core::PlayerController> RatedPlayer() { return CurrentLobbyType() == "NORMAL" ? LocalPlayer() : nullptr; }

}  // namespace

std::string CurrentLobbyType() {
  const Handle<GameNetwork> driver = GameNetwork::Instance();
  return driver && driver->lobby ? driver->lobby->lobbyType : "";
}

// Matches any lobby type that contains the word, whereas the private room and the normal lobby
// must match exactly.
bool IsTournament() { return CurrentLobbyType().find("TOURNAMENT") != std::string::npos; }

bool IsPrivateRoom() { return CurrentLobbyType() == "PRIVATE_ROOM"; }

bool IsMatchPlayerMe(const model::MatchPlayer& seat) {
  return LocalPlayer() && LocalPlayer()->Id() == seat.matchPlayerID;
}

// The seat carries the level from its match record, the player the present one. Any difference
// counts, downwards too: 12 on the seat and 13 on the player is true, and so is 13 against 12.
bool DidPlayerLevel() {
  const auto seat = GameNetwork::GetMatchPlayerMe();
  return seat && LocalPlayer() && seat->matchPlayerLevel != LocalPlayer()->Level();
}

bool DidPlayerRankChange() {
  const auto seat = GameNetwork::GetMatchPlayerMe();
  return seat && LocalPlayer() && seat->matchPlayerRank != LocalPlayer()->Rank();
}

// Outside a normal lobby RatedPlayer is null, so a rating of 0 does not send the player back to
// the menu from there.
bool IsPlayerRatingZero() { return RatedPlayer() && RatedPlayer()->Rating() == 0; }

bool IsPlayerInExam() { return RatedPlayer() && RatedPlayer()->PromotionalExamMatches() > 0; }

bool IsPlayerBankrupt() {
  return (CurrentLobbyType() == "NORMAL" || IsTournament()) && LocalPlayer() && LocalPlayer()->Chips() == 0;
}

bool IsPlayerEligibleForExam() { return RatedPlayer() && RatedPlayer()->CanStartPromotionalExam(); }

// The type must equal bossLobbyType in full. Lobby, seat and score are checked before use, and the
// boss controller is asked only after a match with winnings above 0.
bool DidPlayerAchieveNewBossMilestone(const Shared<model::Lobby>& lobby, const Shared<model::MatchPlayer>& seat,
                                      std::string_view bossLobbyType) {
  if (!lobby || lobby->lobbyType != bossLobbyType || !seat || !seat->matchPlayerScore) return false;
  return seat->matchPlayerScore->matchPlayerTotalWinnings > 0 &&
         GameClient::Current()->BossController()->DidPlayerAchieveNewBossMilestone(lobby->lobbyBloodBath);
}

// Stops at the first reason that holds. The boss check comes last and is the only one that uses
// the arguments; the others read the driver and the local player.
bool MustReturnToMenu(const Shared<model::Lobby>& lobby, const Shared<model::MatchPlayer>& localSeat,
                      std::string_view bossLobbyType) {
  return DidPlayerLevel() || DidPlayerRankChange() || IsPlayerInExam() || IsPlayerRatingZero() || IsPlayerBankrupt() ||
         IsPlayerEligibleForExam() || DidPlayerAchieveNewBossMilestone(lobby, localSeat, bossLobbyType);
}

bool CheckPrivateRoomMatchFinished() {
  const Handle<core::PrivateRoomController> rooms = GameClient::Current()->PrivateRoomController();
  const Shared<model::Table> table = rooms->GetTableDetails(rooms->currentRoomID);
  return table && table->tableEnded;
}

// Only a private room needs its table looked up: an ended table leads to the winner, while an
// unknown or running one leads back to the room.
void LeaveResult() {
  if (!IsPrivateRoom()) return GameNetwork::GoToMainMenu(false);
  engine::Graph::Broadcast(CheckPrivateRoomMatchFinished() ? "TRIGGER_PRIVATE_ROOM_WINNER"
                                                           : "TRIGGER_PRIVATE_ROOM_CONTINUE");
}

bool CanShareScreenshots() {
  return Use<platform::SocialNetwork>().IsLoggedIn() && services::FacebookSDK::Utilities::IsFacebookAppInstalled();
}

}  // namespace tilehaven::match_screens
