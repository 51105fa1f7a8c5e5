/*
 * Registers the table, its players and the private room results by class name and field, and sets
 * up new tables and seats. A table keeps two maps that belong together: one leads from a player id
 * to a seat, the other from the seat to the player. Code that seats or removes someone has to keep
 * both in step, because `GetTablePlayer` goes through one to reach the other.
 */
#include "model/match/table.h"

#include <utility>

#include "base/fields.h"
#include "model/codec/json_util.h"
#include "model/config/lobby.h"
#include "model/player/player.h"

namespace tilehaven::model {

DEFINE_CLASS(TablePlayer, "com.qrv.mahjong.game.model.TablePlayer", FIELD(player), FIELD(playerLobbyChips),
             FIELD(playerSeat), FIELD(playerChipBoost), FIELD(playerTileSwap), FIELD(playerInsurance),
             FIELD(playerAttemptingPromotionalExam), FIELD(playerRetryingPromotionalExam), FIELD(playerReady),
             FIELD(playerDisconnected), FIELD(playerAbandon), FIELD(playerDeclineAbandon), FIELD(tournamentRank),
             FIELD(tournamentScore), FIELD(preventConsecutiveMatches), FIELD(playerFrenzy));

DEFINE_CLASS(Table::PrivateRoomPlayerResult, "com.qrv.mahjong.game.model.Table.PrivateRoomPlayerResult", FIELD(wind),
             FIELD(winnings), FIELD(winner), FIELD(resigned));

DEFINE_CLASS(Table::PrivateRoomMatchResult, "com.qrv.mahjong.game.model.Table.PrivateRoomMatchResult", FIELD(matchID),
             FIELD(playerResults));

DEFINE_CLASS(Table, "com.qrv.mahjong.game.model.Table", FIELD(_id), FIELD(tableLobby), FIELD(tableMatchID),
             FIELD(tablePlayerSeats), FIELD(tablePlayers), FIELD(tablePlayerCount), FIELD(tableOpen), FIELD(tableEnded),
             FIELD(tableCompletedMatches), FIELD(tablePreviousMatchWinnerSeat), FIELD(tableLastDrawtilePlayerSeat),
             FIELD(tableCreatedDate), FIELD(tableLastMatchEndDate), FIELD(tableUpdatedDate),
             FIELD(tablePreviousOpponents), FIELD(tableJoinDelayDate), FIELD(privateRoomCreator),
             FIELD(privateRoomCreatorListening), FIELD(privateRoomCode), FIELD(privateRoomMatchResults),
             FIELD(privateRoomInvitationExpiryDate), FIELD(privateRoomNextMatchExpiryDate),
             FIELD(privateRoomVisibleExpiryDate), FIELD(privateRoomAbandonInitiator));

// In `player(std::move(player))` the outer name is the member and the inner one the parameter,
// which hides the member. Chips, rank and the other flags keep their defaults.
TablePlayer::TablePlayer(const Table&, Shared<Player> player, int32_t seat, int32_t chipBoost, bool insurance)
    : player(std::move(player)),
      playerSeat(seat),
      playerChipBoost(chipBoost),
      playerInsurance(insurance),
      playerReady(true) {}

// Replaces only the player; the seat, the chip boost and the ready flag stay as they are.
void TablePlayer::SetPlayer(const Table&, Shared<Player> newPlayer) { player = std::move(newPlayer); }

// The seat fields need -1 because their default of 0 would name a seat. The default constructor
// does not do this.
Table::Table(Shared<Lobby> lobby)
    : tableLobby(std::move(lobby)),
      tableOpen(true),
      tablePreviousMatchWinnerSeat(-1),
      tableLastDrawtilePlayerSeat(-1),
      tableCreatedDate(DateTime::Min()),
      tableUpdatedDate(DateTime::Min()),
      privateRoomAbandonInitiator(-1) {}

Shared<Table> Table::FromData(std::optional<std::string_view> data) { return JsonUtil::DecompressJson<Table>(data); }

// An id that is not seated gives null, and so does a seat without an entry in `tablePlayers`. If
// the id maps to seat 2, the result is the entry under 2.
Shared<TablePlayer> Table::GetTablePlayer(std::string_view playerID) const {
  const int32_t* seat = tablePlayerSeats.Find(playerID);
  return seat ? tablePlayers.ValueOr(*seat) : nullptr;
}

}  // namespace tilehaven::model
