/*
 * Checks boss progress, its stored snapshot, the final reward and the search for a bloodbath
 * lobby. The progress tests change the player, pass a copy to the player controller and ask the
 * boss controller what is new compared with the snapshot. Snapshots live in the preferences as
 * JSON, with separate ones for the normal event and the bloodbath. The flag passed to the boss
 * controller picks between the two.
 */
#include "core/events/boss_controller.h"

#include "core/events/bloodbath_controller.h"
#include "core/player/player_controller.h"
#include "fixtures/core/core_test.h"
#include "model/config/config_avatar.h"
#include "model/config/config_boss.h"
#include "model/config/config_lobby.h"
#include "platform/preferences.h"

namespace tilehaven::core {
namespace {

using model::CurrencyType;

class BossTest : public test::CoreTest {
 protected:
  // Changes the test's player and hands over a copy, so the client does not share the object that
  // later steps change.
  void SetProgress(int level, int64_t progress) {
    player->playerBossLevel = level;
    player->playerBossProgress = progress;
    hub->Player()->UpdateController(PlayerCopy());
  }

  Handle<BossController> boss = hub->BossController();
};

TEST_F(BossTest, ComparesTheProgressWithTheSnapshotOfTheSameEvent) {
  LogIn();
  // The test has cached nothing yet, so the player's numbers decide: level 2 with progress 0
  // counts as just reached, while level 1 or a progress of 30 does not.
  for (const auto& [level, progress, achieved] : {std::tuple{1, 0, false}, {2, 0, true}, {2, 30, false}}) {
    SetProgress(level, progress);
    EXPECT_EQ(boss->DidPlayerAchieveNewBossMilestone(false), achieved) << level << " " << progress;
  }

  boss->CacheCurrentBossProgress(false);
  // The player has no end date for the event yet, and the snapshot records that as -1.
  EXPECT_EQ(boss->GetCachedBossProgress(false).value().bossEndDate, -1);
  EXPECT_FALSE(boss->GetCachedBossProgress(true));
  EXPECT_FALSE(boss->PlayerProgressUpdated(false));
  SetProgress(2, 40);
  EXPECT_TRUE(boss->PlayerProgressUpdated(false));
  // Going from 30 to 40 within level 2 is progress but not a milestone.
  EXPECT_FALSE(boss->DidPlayerAchieveNewBossMilestone(false));
  SetProgress(3, 10);
  EXPECT_TRUE(boss->DidPlayerAchieveNewBossMilestone(false));

  // The new end date makes this a different event, so the snapshot no longer applies and is
  // removed.
  player->playerBossEndDate = DateTime::Utc(2025, 7, 1);
  SetProgress(3, 10);
  EXPECT_FALSE(boss->GetCachedBossProgress(false));
  EXPECT_FALSE(Use<platform::Preferences>().HasKey("boss.milestone.progress.cache"));
}

TEST_F(BossTest, DropsAnUnreadableSnapshot) {
  LogIn();
  // These are a cut-off object, a null, a list, and an object with a level of the wrong type.
  for (const char* text : {"{\"level\":", "null", "[1]", "{\"level\":\"high\"}"}) {
    Use<platform::Preferences>().SetString(BossController::bossBloodbathCacheKey, text);
    EXPECT_FALSE(boss->GetCachedBossProgress(true)) << text;
    // The bad text is deleted, so it is not parsed again at the next lookup.
    EXPECT_FALSE(Use<platform::Preferences>().HasKey(BossController::bossBloodbathCacheKey)) << text;
  }
}

TEST_F(BossTest, ReplacesAFinalTileBackingThatIsMaxed) {
  auto& levels = config->configBoss->configBossProperties;
  for (const int level : {1, 2}) levels[level] = MakeShared<model::ConfigBoss::BossProperties>();
  levels[2]->bossRewards = {MakeShared<model::GameCurrency>(CurrencyType::TILE_BACKING, "Azure", 1)};
  config->configAvatar->configMatchEffectProperties["TILE_BACKING"]["Azure"] =
      MakeShared<model::ConfigAvatar::MatchEffectProperties>(1, 300);
  LogIn();
  // Two levels are configured, and the maximum is one past the last of them: a player at level 3
  // has finished both.
  EXPECT_EQ(boss->GetBossMaxLevel(false), 3);
  EXPECT_FALSE(boss->IsPlayerCompleteAllMilestones(false));
  EXPECT_EQ(boss->GetBossFinalRewardDetails(false).gameCurrency->currencyTypeDetail, "Azure");
  EXPECT_FALSE(boss->GetBossFinalRewardDetails(false).isReplacement);

  // Level 1 is the highest this backing has, so winning it again would give nothing. The change
  // must come before SetProgress, which copies the player.
  player->playerMatchEffects["TILE_BACKING"]["Azure"] = 1;
  SetProgress(3, 0);
  EXPECT_TRUE(boss->IsPlayerCompleteAllMilestones(false));
  const BossFinalRewardDetails details = boss->GetBossFinalRewardDetails(false);
  EXPECT_TRUE(details.isReplacement);
  // The replacement is worth the 300 set for the backing in the configuration above.
  EXPECT_EQ(details.replacementGameCurrency->currencyAmount, 300);
}

TEST_F(BossTest, FindsTheBloodbathAmongTheNormalLobbiesOnly) {
  // A bloodbath in a private room must not count, even though it is the only one at this point.
  config->configLobby->configLobbyMap["PRIVATE_ROOM"][2]->lobbyBloodBath = true;
  LogIn();
  EXPECT_FALSE(hub->BloodbathController()->IsBloodbathRunning());
  hub->GameConfig()->configLobby->configLobbyMap["NORMAL"][2]->lobbyBloodBath = true;
  EXPECT_EQ(hub->BloodbathController()->GetBloodbathLobby()->lobbyID, "NORMAL_2");
}

}  // namespace
}  // namespace tilehaven::core
