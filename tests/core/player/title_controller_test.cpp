/*
 * Checks how a title's level, sprite and place in a list follow from a player's progress, and how
 * the state before a change is kept in the preferences. The fixture gives four titles the same
 * five thresholds but different progress, and logs in before it takes the controller from the hub.
 * Lists need both a sprite library and a title map, which each test loads for itself. Later
 * progress reaches the controller through a player update, which also writes the store that a
 * second controller then reads.
 */
#include "core/player/title_controller.h"

#include "../cosmetics/sprite_keys.h"
#include "core/cosmetics/player_titles_map.h"
#include "core/player/player_controller.h"
#include "fixtures/core/core_test.h"
#include "model/config/config_achievement.h"

namespace tilehaven::core {
namespace {

using model::ConfigAchievement;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr std::string_view STORE_KEY = "titleGallery.achievements.cache";

class TitleControllerTest : public test::CoreTest {
 protected:
  TitleControllerTest() {
    player->playerAchievements.emplace();
    AddTitle("KONGS", "Play", 10);
    AddTitle("WINS", "play", 60);
    AddTitle("CHIPS", "Wealth", 9);
    AddTitle("NO_SPRITE", "Play", 999);
    LogIn();
    titles = hub->TitleController();
  }

  void AddTitle(const std::string& id, std::string category, int progress) {
    // The chained assignment leaves title and the config sharing one object, so the fields set
    // below land in the config.
    const auto title = config->configAchievement->configTitles[id] = MakeShared<ConfigAchievement::TitleProperties>();
    title->titleCategory = std::move(category);
    // Thresholds of 10, 50, 200, 500 and 900 make levels 1 to 5, while the sprite number rises
    // only at levels 3 and 5. A progress of 60 is thus level 2 with sprite 1.
    for (const auto& [requirement, sprite] : {std::pair(10, 1), {50, 1}, {200, 2}, {500, 2}, {900, 3}}) {
      title->titleLevels.push_back(MakeShared<ConfigAchievement::TitleLevelProperties>(requirement, sprite));
    }
    const auto achievement = (*player->playerAchievements)[id] = MakeShared<model::Achievement>();
    achievement->achievementType = id;
    achievement->achievementProgress = progress;
    achievement->nextTier = 1;
  }

  // NO_SPRITE has no key here, which keeps it out of the lists in spite of its progress of 999.
  // WINS has no key for sprite 3.
  void LoadSprites() { library = test::AddSpriteKeys("Titles", {"KONGS_3", "KONGS_1", "WINS_1", "WINS_2", "CHIPS_1"}); }

  void LoadMap() {
    map = catalog.LoadXml<PlayerTitlesMap>(R"(
      <PlayerTitlesMap titlesSpriteLibraryName="Titles"><titleDetails TitleID="CHIPS" Priority="5"/></PlayerTitlesMap>)");
  }

  void Progress(std::string_view id, int progress) {
    player->playerAchievements->At(id)->achievementProgress = progress;
    hub->Player()->UpdateController(PlayerCopy());
  }

  Handle<TitleController> titles;
  Shared<engine::Asset> library, map;
};

TEST_F(TitleControllerTest, FindsLevelsAndSprites) {
  LoadSprites();
  LoadMap();
  for (const auto& [progress, level] : {std::pair(9, 0), {50, 2}, {1000, 5}}) {
    EXPECT_EQ(titles->GetTitleLevel("KONGS", progress, config), level);
  }
  for (const auto& [level, sprite, next] : {std::tuple(0, 1, 3), {1, 1, 3}, {3, 2, 5}, {5, 3, 5}, {9, 3, 9}}) {
    EXPECT_EQ(titles->GetTitleSpriteLevel("KONGS", level), sprite) << level;
    EXPECT_EQ(titles->GetTitleSpriteNextLevel("KONGS", level), next) << level;
  }
  // WINS at level 5 would call for sprite 3; without a key for it sprite 2 is given, and -1 says
  // that no level brings a further one.
  EXPECT_EQ(titles->GetTitleSpriteLevel("WINS", 5), 2);
  EXPECT_EQ(titles->GetTitleSpriteNextLevel("WINS", 5), -1);
  EXPECT_EQ(titles->GetTitleSpriteLevel("UNKNOWN", 1), -1);
}

TEST_F(TitleControllerTest, ListsAndSortsTheTitlesThatHaveASprite) {
  EXPECT_EQ(titles->GetTitleCount("all", true), 0);
  LoadMap();
  EXPECT_EQ(titles->GetTitleCount("all", true), 0);
  LoadSprites();

  EXPECT_THAT(titles->GetTitlesByCategory("all", true), ElementsAre("KONGS", "WINS"));
  EXPECT_EQ(titles->GetTitleCount("play", true), 2);
  EXPECT_EQ(titles->GetTitleCount("wealth", false), 0);
  EXPECT_THAT(titles->GetSortedTitles("nothing", "level", false), IsEmpty());

  EXPECT_THAT(titles->GetSortedTitles("ALL", "level", false), ElementsAre("WINS", "KONGS", "CHIPS"));
  EXPECT_THAT(titles->GetSortedTitles("ALL", "", false), ElementsAre("CHIPS", "WINS", "KONGS"));
  EXPECT_THAT(titles->GetTitlesByCategory("ALL", false), ElementsAre("CHIPS", "WINS", "KONGS"));

  // 600 is past 500 but short of 900, so CHIPS goes from level 0 to level 4 and overtakes WINS at
  // level 2.
  Progress("CHIPS", 600);
  EXPECT_THAT(titles->GetSortedTitles("ALL", "LEVEL", true), ElementsAre("CHIPS", "WINS", "KONGS"));
  Progress("KONGS", 900);
  EXPECT_THAT(titles->GetSortedTitles("ALL", "LEVEL", true), ElementsAre("KONGS", "CHIPS", "WINS"));
}

TEST_F(TitleControllerTest, KeepsTheOldestUnshownStateAcrossRuns) {
  EXPECT_THAT(titles->CachedUpdatedAchievements(), IsEmpty());
  Progress("WINS", 70);
  Progress("WINS", 300);
  // The entry keeps progress 60 and level 2 from before the first update; neither 70 nor 300
  // replaces it.
  EXPECT_EQ(platform.Preferences().GetString(STORE_KEY),
            R"({"WINS":{"AchievementType":"WINS","Progress":60,"TitleLevel":2}})");

  const Handle<TitleController> nextRun = hub->Owner().Add<TitleController>();
  EXPECT_EQ(nextRun->CachedUpdatedAchievements().At("WINS").Progress, 60);
  nextRun->RemoveCachedPlayedTitle("WINS");
  EXPECT_EQ(platform.Preferences().GetString(STORE_KEY), "{}");
}

TEST_F(TitleControllerTest, ACorruptStoreStartsAfresh) {
  platform.Preferences().SetString(STORE_KEY, R"({"KONGS":{"Progress":)");
  Progress("WINS", 70);
  EXPECT_THAT(titles->CachedUpdatedAchievements().Keys(), ElementsAre("WINS"));
}

}  // namespace
}  // namespace tilehaven::core
