// Past winners, each with what their badge showed at the time: of tournaments, of all time, and of the small mary.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "base/ordered_map.h"
#include "base/shared.h"
#include "model/model.h"
#include "model/player/game_currency.h"

namespace tilehaven::model {

// Holds its own strings and numbers and no link to the player, so a later change of name or avatar
// does not reach the record.
class HallOfFamePlayer : public Model {
  DECLARE_CLASS(HallOfFamePlayer, Model);

  std::string _id;
  std::string playerName;
  std::string playerAvatar;
  int64_t playerAvatarLevel{};
  std::string playerFrame;
  int64_t playerEquippedBorderLevel{};
  std::string playerEquippedFrameBacking;
  int64_t playerEquippedFrameBackingLevel{};
  int64_t playerRank{};
  // Keyed by strings, not by AchievementType as in the request that equips titles.
  OrderedMap<std::string, int32_t> playerEquippedTitles;
};

class HallOfFame : public Model {
  DECLARE_CLASS(HallOfFame, Model);

  // Displayed, and of no season.
  static Shared<HallOfFame> Create();

  std::string _id;
  // Stays empty in a hall from Create, whereas SmallMaryWinner::Create fills its own timestamp.
  std::optional<DateTime> timestamp;
  std::string colour;
  std::string icon;
  std::string tournamentName;
  int32_t tournamentSeason{};  // -1 for none.
  // False in a record whose JSON lacks it; Create is what starts it at true.
  bool display{};
  std::vector<Shared<HallOfFamePlayer>> players;
};

// Keeps running counts for three ranks and no list of tournaments. Counts can start at zero, so it
// gets by without a Create.
class HallOfChampion : public Model {
  DECLARE_CLASS(HallOfChampion, Model);

  std::string _id;
  std::string playerName;
  std::string playerAvatar;
  int64_t playerAvatarLevel{};
  std::optional<DateTime> updated;
  int32_t playerRank1Count{};
  int32_t playerRank2Count{};
  int32_t playerRank3Count{};
};

class SmallMaryWinner : public Model {
  DECLARE_CLASS(SmallMaryWinner, Model);

  // Sets just the timestamp, to DateTime::Min(); the reward, the player and the rest still have to
  // be filled in by the caller.
  static Shared<SmallMaryWinner> Create();

  std::string _id;
  std::optional<DateTime> timestamp;
  std::string smallMaryID;
  std::string smallMaryType;
  int32_t smallMarySeason{};
  // One currency per record, whereas the reply to a spin can bring several.
  Shared<GameCurrency> smallMaryReward;
  bool guaranteedSpecial{};
  std::string playerID;
  std::string playerName;
  std::string playerAvatar;
  int64_t playerAvatarLevel{};
  std::string playerEquippedBorder;
  int64_t playerEquippedBorderLevel{};
  std::string playerEquippedFrameBacking;
  int64_t playerEquippedFrameBackingLevel{};
  int64_t playerRank{};
  OrderedMap<std::string, int32_t> playerEquippedTitles;
};

}  // namespace tilehaven::model
