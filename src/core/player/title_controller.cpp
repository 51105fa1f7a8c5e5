/*
 * Builds the title gallery's category lists from the configured titles and the sprite map, turns
 * progress into levels and sprites, and keeps title summaries in the preferences. The lists are
 * built at the first request that goes through Lists, and sorting reorders them in place and saves
 * a copy per request. UpdateTitles starts them again. The summaries take a separate path: Store
 * reads them at first use, and adding or removing one writes the whole set back.
 */
#include "core/player/title_controller.h"

#include <algorithm>

#include "base/text.h"
#include "core/cosmetics/player_titles_map.h"
#include "core/hub/configured.h"
#include "core/player/player_controller.h"
#include "model/codec/json_util.h"
#include "model/config/config_achievement.h"
#include "model/config/game_config.h"
#include "platform/preferences.h"
#include "services/localization/localizable.h"

namespace tilehaven::core {
namespace {

using Title = model::ConfigAchievement::TitleProperties;

constexpr std::string_view STORE_KEY = "titleGallery.achievements.cache";
constexpr std::string_view ALL = "ALL";

Shared<model::GameConfig> HubConfig() {
  const Handle<Hub> hub = Hub::Current();
  return hub ? hub->GameConfig() : nullptr;
}

Shared<Title> FindTitle(std::string_view titleID, const Shared<model::GameConfig>& config) {
  const auto achievements = config ? config->Get<model::ConfigAchievement>() : nullptr;
  return achievements ? achievements->configTitles.ValueOr(titleID) : nullptr;
}

// Without a player or a model the level is 0, which UpdateUnlockedTitles takes as locked.
int32_t PlayerLevelOf(const std::string& titleID) {
  const Handle<PlayerController> player = Hub::Current()->Player();
  return player && player->Model() ? player->Model()->GetTitleProgress(titleID, HubConfig()).level : 0;
}

// Names are compared as localized and in lower case, so capitals do not matter and the order
// depends on the language.
std::string SortName(const std::string& titleID) {
  return ToLower(services::Localizable::Localize("titleGallery.subtitle." + titleID));
}

int64_t PriorityOf(const std::string& titleID) { return PlayerTitlesMap::GetTitleDetails(titleID).Priority; }

// The method must already be in upper case. The sort is stable and in place, so ties keep the
// order they had: a list sorted by NAME and then by LEVEL stays in name order within each level.
void Sort(TitleController::Titles& titles, std::string_view method) {
  if (method == "NAME") {
    std::ranges::stable_sort(titles, {}, SortName);
  } else if (method == "LEVEL") {
    std::ranges::stable_sort(titles, std::greater(), PlayerLevelOf);
  } else {
    std::ranges::stable_sort(titles, std::greater(), PriorityOf);
  }
}

TitleController::Summaries LoadStore() {
  const std::string json = Use<platform::Preferences>().GetString(STORE_KEY);
  if (json.empty()) return {};
  try {
    return model::JsonUtil::FromJson<TitleController::Summaries>(json);
  } catch (const Error& error) {
    // The bad text stays in the preferences until the next SaveCachedTitles overwrites it.
    log::Warning("The preference {0} is unreadable and starts afresh: {1}", STORE_KEY, error.what());
    return {};
  }
}

}  // namespace

DEFINE_CLASS(TitleAchievementSummary, "Nimbra.Tilehaven.TitleAchievementSummary", FIELD(AchievementType),
             FIELD(Progress), FIELD(TitleLevel));
DEFINE_CLASS(TitleController, "Nimbra.Tilehaven.TitleController");

TitleAchievementSummary::TitleAchievementSummary(const model::Achievement& achievement,
                                                 const Shared<model::GameConfig>& config)
    : AchievementType(achievement.achievementType),
      Progress(achievement.achievementProgress),
      TitleLevel(TitleController::GetTitleLevel(achievement, config)) {}

int32_t TitleController::GetTitleLevel(std::string_view titleID, int64_t progress,
                                       const Shared<model::GameConfig>& config) {
  const Shared<Title> title = FindTitle(titleID, config);
  return title ? title->GetLevel(progress) : 0;
}

int32_t TitleController::GetTitleLevel(const model::Achievement& achievement, const Shared<model::GameConfig>& config) {
  return GetTitleLevel(achievement.achievementType, achievement.achievementProgress, config);
}

// A level outside the list is clamped to its ends: with 5 levels, 0 reads the first and 9 the
// fifth. The sprite is then capped by the map's maximum and is at least 1, so a configured 4 with
// a maximum of 3 gives 3. A title with no levels gives -1 too.
int32_t TitleController::GetTitleSpriteLevel(std::string_view titleID, int64_t level) {
  const Shared<Title> title = FindTitle(titleID, HubConfig());
  if (!title) return -1;
  const auto levels = title->Levels();
  if (levels.empty()) return -1;
  const int32_t wanted = levels[std::clamp<int64_t>(level, 1, std::ssize(levels)) - 1]->spriteLevel;
  return std::max(std::min(wanted, PlayerTitlesMap::GetTitleSpriteMaxLevel(titleID)), 1);
}

int32_t TitleController::GetTitleSpriteNextLevel(std::string_view titleID, int32_t currentLevel) {
  const int32_t sprite = GetTitleSpriteLevel(titleID, currentLevel);
  // Past this check the title exists and has at least one level, which the second lookup and
  // back() rely on.
  if (sprite < 0) return -1;
  const auto levels = FindTitle(titleID, HubConfig())->Levels();
  if (sprite >= levels.back()->spriteLevel) return currentLevel;
  // The pictures drawn, since the map may have fewer than the levels name.
  for (int32_t index = std::max(currentLevel, 0); index < std::ssize(levels); ++index) {
    // If levels 1 to 4 have the sprites 1, 1, 2 and 3, all in the map, a call with level 1 passes
    // over level 2, whose sprite is the same, and returns 3.
    if (GetTitleSpriteLevel(titleID, index + 1) > sprite) return index + 1;
  }
  return -1;
}

void TitleController::UpdateTitles() {
  // The saved results are copies of the lists replaced below, so they must go with them.
  sortedTitles.clear();
  titleCategories = {{std::string(ALL), {}}};
  const auto achievements = Configured<model::ConfigAchievement>();
  // Lists that were asked for too early must not stay empty for the run.
  listsBuilt = achievements && !PlayerTitlesMap::TitleSpriteMaxLevels().empty();
  if (listsBuilt) {
    for (const auto& [titleID, title] : achievements->configTitles) {
      if (!title || !PlayerTitlesMap::TitleSpriteExists(titleID)) continue;
      const std::string category = ToUpper(title->titleCategory);
      // A title whose own category is ALL would otherwise be listed there twice.
      if (category != ALL) titleCategories[category].push_back(titleID);
      titleCategories[ALL].push_back(titleID);
    }
  }
  UpdateUnlockedTitles();
}

// Starts from a copy of the full lists, so it takes over their current order. A category with
// nothing unlocked stays, with an empty list.
void TitleController::UpdateUnlockedTitles() {
  unlockedTitlesCategories = titleCategories;
  for (auto& [category, titles] : unlockedTitlesCategories) {
    std::erase_if(titles, [](const std::string& titleID) { return PlayerLevelOf(titleID) <= 0; });
  }
}

// Until the config and the sprite map are both there, each call tries the build again.
TitleController::Categories& TitleController::Lists(bool unlockedOnly) {
  if (!listsBuilt) UpdateTitles();
  return unlockedOnly ? unlockedTitlesCategories : titleCategories;
}

TitleController::Titles TitleController::GetTitlesByCategory(std::string_view category, bool unlockedOnly) {
  return Lists(unlockedOnly).ValueOr(ToUpper(category));
}

TitleController::Titles TitleController::GetSortedTitles(std::string_view category, std::string_view method,
                                                         bool unlockedOnly) {
  // Lists has to come before the search for a saved result, because it may run UpdateTitles, which
  // empties sortedTitles.
  Titles* titles = Lists(unlockedOnly).Find(ToUpper(category));
  if (!titles) return {};
  const auto key = std::tuple(std::string(category), ToUpper(method), unlockedOnly);
  if (const auto known = sortedTitles.find(key); known != sortedTitles.end()) return known->second;
  Sort(*titles, ToUpper(method));
  return sortedTitles[key] = *titles;
}

int32_t TitleController::GetTitleCount(std::string_view category, bool all) {
  return static_cast<int32_t>(GetTitlesByCategory(category, !all).size());
}

TitleController::Summaries& TitleController::Store() {
  if (!cachedUpdatedAchievements) cachedUpdatedAchievements = LoadStore();
  return *cachedUpdatedAchievements;
}

void TitleController::CachePlayerTitle(const model::Achievement& achievement) {
  const std::string& titleID = achievement.achievementType;
  // With a summary at progress 40 stored, a later call with 70 ends here, and 40 stays until
  // RemoveCachedPlayedTitle.
  if (!FindTitle(titleID, HubConfig()) || Store().Contains(titleID)) return;
  Store()[titleID] = TitleAchievementSummary(achievement, HubConfig());
  UpdateUnlockedTitles();
  SaveCachedTitles();
}

void TitleController::RemoveCachedPlayedTitle(std::string_view achievementType) {
  Store().Remove(achievementType);
  SaveCachedTitles();
}

void TitleController::SaveCachedTitles() {
  // Going through Store loads the saved summaries first, so a save early in the run does not wipe
  // those of an earlier one.
  Use<platform::Preferences>().SetString(STORE_KEY, model::JsonUtil::ToJson(Store()));
}

}  // namespace tilehaven::core
