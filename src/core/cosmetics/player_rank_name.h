// A table of rank names; a rank is major × 100 + minor. Any number of tables may be loaded, and the static lookups
// search them in the order in which they came. A major name, in lower case, completes the text key "common.rank.".
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/content/asset.h"

namespace tilehaven::core {

struct PlayerRank {
  DECLARE_STRUCT(PlayerRank);

  int32_t Rank = 0;
  std::string Name;
};

struct PlayerRankCategory {
  DECLARE_STRUCT(PlayerRankCategory);

  std::string Name;
  std::string ShortName;
  int32_t ELOScoreLimit = 0;  // Ratings below it belong here.
};

class PlayerRankName final : public engine::Asset {
  DECLARE_CLASS(PlayerRankName, engine::Asset);

  static const OrderedMap<std::string, Handle<PlayerRankName>>& AllPlayerRankNames();

  // None when no table names the number, but the empty text when there is no table at all.
  static std::optional<std::string> GetMajorRankName(int64_t rank);
  static std::optional<std::string> GetMinorRankName(int64_t rank);
  static std::string GetFullRankName(int64_t majorRank, int64_t minorRank);

  // Above every limit it is the last category. Without any it is empty, and the three below throw.
  static Shared<PlayerRankCategory> GetCategoryClassFromELO(int64_t rating);
  static std::string GetRankCategoryNameFromELO(int64_t rating);
  static std::string GetShortRankCategoryNameFromELO(int64_t rating);
  // "(rating/limit)"
  static std::string GetPlayerRankPointsProgress(int64_t rating);

  void OnEnable() override;
  void OnDisable() override;

 private:
  using Names = OrderedMap<int64_t, std::string>;

  static std::optional<std::string> FindName(Names PlayerRankName::* names, int64_t rank);

  std::string objName;
  std::vector<PlayerRank> MajorRankNames;
  std::vector<PlayerRank> MinorRankNames;
  std::vector<Shared<PlayerRankCategory>> RankCategories;
  bool verbose = false;

  Names MajorRankNamesDict;
  Names MinorRankNamesDict;
};

}  // namespace tilehaven::core
