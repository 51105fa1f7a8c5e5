// The kinds of leaderboard, one row of a leaderboard, and the rewards that a row has earned.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/date_time.h"
#include "base/enum_names.h"
#include "base/ordered_map.h"
#include "base/shared.h"
#include "model/codec/json_value.h"
#include "model/model.h"
#include "model/player/game_currency.h"

namespace tilehaven::model {

// The enumerators are numbered by position, from 0 for LEADERBOARD_PLAYER_CHIPS to 13 for
// LEADERBOARD_BAWANG, so one inserted in the middle shifts those after it.
enum class LeaderboardType {
  LEADERBOARD_PLAYER_CHIPS,
  LEADERBOARD_PLAYER_RANK,
  LEADERBOARD_CHIPS_WON,
  LEADERBOARD_BIGGEST_WIN,
  LEADERBOARD_BIGGEST_FAN,
  LEADERBOARD_TOURNAMENT_KOM,
  LEADERBOARD_PREKOM,
  LEADERBOARD_TOURNAMENT_TILESWAP,
  LEADERBOARD_PRETILESWAP,
  LEADERBOARD_TOURNAMENT_BLOODBATH,
  LEADERBOARD_PREBLOODBATH,
  LEADERBOARD_BOSS,
  LEADERBOARD_BOSS_BLOODBATH,
  LEADERBOARD_BAWANG,
};
// Repeats the enumerators in the same order; a new one goes into both lists, so that it has a name
// too.
ENUM_NAMES(LeaderboardType, LEADERBOARD_PLAYER_CHIPS, LEADERBOARD_PLAYER_RANK, LEADERBOARD_CHIPS_WON,
           LEADERBOARD_BIGGEST_WIN, LEADERBOARD_BIGGEST_FAN, LEADERBOARD_TOURNAMENT_KOM, LEADERBOARD_PREKOM,
           LEADERBOARD_TOURNAMENT_TILESWAP, LEADERBOARD_PRETILESWAP, LEADERBOARD_TOURNAMENT_BLOODBATH,
           LEADERBOARD_PREBLOODBATH, LEADERBOARD_BOSS, LEADERBOARD_BOSS_BLOODBATH, LEADERBOARD_BAWANG);

// Adds no data, only an alias that makes the enum reachable through this class. The alias has the
// enum's own name, so the model:: prefix is needed to point at the one outside.
class ZarudazUvidazorizi : public Model {
  DECLARE_CLASS(ZarudazUvidazorizi, Model);

  using LeaderboardType = model::LeaderboardType;
};

class LeaderboardPlayer : public Model {
  DECLARE_CLASS(LeaderboardPlayer, Model);

  // Unranked: the rank and the next rank's score are -1.
  static Shared<LeaderboardPlayer> Create();

  std::string _id;
  std::string playerName;
  std::string playerAvatar;
  bool excluded{};
  // JsonValue lets the entries differ in type, so check what an entry holds before using it.
  OrderedMap<std::string, JsonValue> playerData;  // What the player's badge shows.
  int32_t leaderboardRank{};
  int64_t leaderboardScore{};
  int64_t leaderboardNextRankScore{};
  std::optional<DateTime> leaderboardUpdated;
};

// Points to the row that earned the rewards, and keeps those for rank and those for score in
// separate lists.
class LeaderboardReward : public Model {
  DECLARE_CLASS(LeaderboardReward, Model);

  std::string _id;
  Shared<LeaderboardPlayer> leaderboardPlayer;
  CurrencyList leaderboardRankRewards;
  CurrencyList leaderboardScoreRewards;
  bool rewardsGiven{};
  // Nothing in this class ties it to rewardsGiven, so code that sets one has to see to the other.
  std::optional<DateTime> rewardsGivenDate;
};

}  // namespace tilehaven::model
