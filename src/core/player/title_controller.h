// The lists and levels of the title gallery; a title's id is the type of the achievement that earns it. It also keeps,
// across runs, the earlier state of each title whose progress the player has not yet watched.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/scene/component.h"
#include "model/fwd.h"

namespace tilehaven::core {

struct TitleAchievementSummary {
  DECLARE_STRUCT(TitleAchievementSummary);

  TitleAchievementSummary() = default;
  TitleAchievementSummary(const model::Achievement& achievement, const Shared<model::GameConfig>& config);

  std::string AchievementType;
  int64_t Progress = 0;
  int32_t TitleLevel = 0;
};

class TitleController final : public engine::Component {
  DECLARE_CLASS(TitleController, engine::Component);

  using Titles = std::vector<std::string>;
  using Categories = OrderedMap<std::string, Titles>;
  using Summaries = OrderedMap<std::string, TitleAchievementSummary>;

  // From 1; 0 below the first level and for a title that is not configured.
  static int32_t GetTitleLevel(std::string_view titleID, int64_t progress, const Shared<model::GameConfig>& config);
  static int32_t GetTitleLevel(const model::Achievement& achievement, const Shared<model::GameConfig>& config);
  // Both give -1 for a title that is not configured.
  static int32_t GetTitleSpriteLevel(std::string_view titleID, int64_t level);
  // The next level that has another sprite; the current one when its sprite is the last.
  static int32_t GetTitleSpriteNextLevel(std::string_view titleID, int32_t currentLevel);

  void UpdateTitles();
  // The titles that have a sprite, under their upper-cased category and under "ALL".
  const Categories& TitleCategories() { return Lists(false); }
  const Categories& UnlockedTitlesCategories() { return Lists(true); }
  Titles GetTitlesByCategory(std::string_view category, bool unlockedOnly);
  // By "NAME", by "LEVEL", or else by priority. The category stays in that order until the next UpdateTitles.
  Titles GetSortedTitles(std::string_view category, std::string_view method, bool unlockedOnly);
  int32_t GetTitleCount(std::string_view category, bool all);

  // Takes the achievement as it was before a change. The oldest state that was not shown stays.
  void CachePlayerTitle(const model::Achievement& achievement);
  const Summaries& CachedUpdatedAchievements() { return Store(); }
  void RemoveCachedPlayedTitle(std::string_view achievementType);
  void SaveCachedTitles();

 private:
  Categories& Lists(bool unlockedOnly);
  void UpdateUnlockedTitles();
  Summaries& Store();

  bool listsBuilt = false;
  Categories titleCategories;
  Categories unlockedTitlesCategories;
  std::map<std::tuple<std::string, std::string, bool>, Titles> sortedTitles;
  std::optional<Summaries> cachedUpdatedAchievements;
};

}  // namespace tilehaven::core
