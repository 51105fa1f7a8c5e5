// The table at which a player sits, with its lobby and its players. A private room is a table too.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/date_time.h"
#include "base/ordered_map.h"
#include "base/shared.h"
#include "model/fwd.h"
#include "model/model.h"

namespace tilehaven::model {

class TablePlayer : public Model {
  DECLARE_CLASS(TablePlayer, Model);

  TablePlayer() = default;
  // A player who is ready.
  TablePlayer(const Table& table, Shared<Player> player, int32_t seat, int32_t chipBoost, bool insurance);

  void SetPlayer(const Table& table, Shared<Player> newPlayer);

  Shared<Player> player;
  int64_t playerLobbyChips{};
  int32_t playerSeat{};
  int32_t playerChipBoost{};
  int32_t playerTileSwap{};
  bool playerInsurance{};
  bool playerAttemptingPromotionalExam{};
  bool playerRetryingPromotionalExam{};
  bool playerReady{};
  bool playerDisconnected{};
  bool playerAbandon{};
  bool playerDeclineAbandon{};
  int32_t tournamentRank{};
  int64_t tournamentScore{};
  int32_t preventConsecutiveMatches{};
  bool playerFrenzy{};
};

class Table : public Model {
  DECLARE_CLASS(Table, Model);

  struct PrivateRoomPlayerResult {
    DECLARE_STRUCT(PrivateRoomPlayerResult);

    std::string wind;
    int64_t winnings{};
    bool winner{};
    bool resigned{};
  };

  struct PrivateRoomMatchResult {
    DECLARE_STRUCT(PrivateRoomMatchResult);

    std::string matchID;
    OrderedMap<int32_t, Shared<PrivateRoomPlayerResult>> playerResults;  // By seat.
  };

  Table() = default;
  // An open table with nobody at it.
  explicit Table(Shared<Lobby> lobby);
  // From the compressed text form; no text gives none.
  static Shared<Table> FromData(std::optional<std::string_view> data);

  Shared<TablePlayer> GetTablePlayer(std::string_view playerID) const;

  std::string _id;
  Shared<Lobby> tableLobby;
  std::string tableMatchID;
  OrderedMap<std::string, int32_t> tablePlayerSeats;      // By player id.
  OrderedMap<int32_t, Shared<TablePlayer>> tablePlayers;  // By seat.
  int32_t tablePlayerCount{};
  bool tableOpen{};
  bool tableEnded{};
  int32_t tableCompletedMatches{};
  int32_t tablePreviousMatchWinnerSeat{};
  int32_t tableLastDrawtilePlayerSeat{};
  std::optional<DateTime> tableCreatedDate;
  std::optional<DateTime> tableLastMatchEndDate;
  std::optional<DateTime> tableUpdatedDate;
  std::vector<std::string> tablePreviousOpponents;
  std::optional<DateTime> tableJoinDelayDate;

  Shared<Player> privateRoomCreator;
  bool privateRoomCreatorListening{};
  std::string privateRoomCode;
  std::vector<Shared<PrivateRoomMatchResult>> privateRoomMatchResults;
  std::optional<DateTime> privateRoomInvitationExpiryDate;
  std::optional<DateTime> privateRoomNextMatchExpiryDate;
  std::optional<DateTime> privateRoomVisibleExpiryDate;
  int32_t privateRoomAbandonInitiator{};  // A seat, or -1.
};

}  // namespace tilehaven::model
