// What the match that has just ended did to the local player, and in what kind of lobby. The result screens choose
// their buttons and their next step by it.
#pragma once

#include <string>
#include <string_view>

#include "base/shared.h"
#include "model/fwd.h"

namespace tilehaven::match_screens {

// Of the match driver's lobby; empty without one.
std::string CurrentLobbyType();
bool IsTournament();
bool IsPrivateRoom();

bool IsMatchPlayerMe(const model::MatchPlayer& seat);
// These two compare the seat's record with the player's, and are false when either is missing.
bool DidPlayerLevel();
bool DidPlayerRankChange();
bool IsPlayerRatingZero();
bool IsPlayerInExam();
bool IsPlayerBankrupt();
bool IsPlayerEligibleForExam();
// Each result screen has its own type of boss lobby.
bool DidPlayerAchieveNewBossMilestone(const Shared<model::Lobby>& lobby, const Shared<model::MatchPlayer>& seat,
                                      std::string_view bossLobbyType);
// Any of the seven above: the menu has news that the player must see before another match.
bool MustReturnToMenu(const Shared<model::Lobby>& lobby, const Shared<model::MatchPlayer>& localSeat,
                      std::string_view bossLobbyType = "BOSS");

// A room whose table is not known counts as not finished.
bool CheckPrivateRoomMatchFinished();
// The result's way out: a private room's round leads back to the room, and its last round to the winner; any other
// match to the main menu.
void LeaveResult();
// Signed in to the social network, and its app is there. Otherwise the screens offer to save.
bool CanShareScreenshots();

}  // namespace tilehaven::match_screens
