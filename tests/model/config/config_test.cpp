/*
 * Checks the lookups that game rules make in the server's configuration. Most tests read a small
 * section from JSON, or fill one in by hand, and ask for values at, between and beyond the listed
 * keys. What a miss means differs from section to section: nothing, zero, -1, a default or the
 * first row listed. Tests that depend on time use fixed days in January 2025, so no clock is
 * involved.
 */
#include <gtest/gtest.h>

#include "model/codec/json_util.h"
#include "model/config/announcement.h"
#include "model/config/config_achievement.h"
#include "model/config/config_boss.h"
#include "model/config/config_currency.h"
#include "model/config/config_lobby.h"
#include "model/config/config_login_reward.h"
#include "model/config/config_main.h"
#include "model/config/config_quest.h"
#include "model/config/config_rank.h"
#include "model/config/config_small_mary.h"
#include "model/config/game_config.h"
#include "model/player/player.h"
#include "support/log_watch.h"

namespace tilehaven::model {
namespace {

DateTime January(int day) { return DateTime::Utc(2025, 1, day); }

// A schedule of one-day periods that starts on 2 January and repeats for the given number of days:
// Daily(7) runs from the 2nd through the 8th.
Shared<Countdown> Daily(int32_t days) {
  return MakeShared<Countdown>(January(2), DurationType::DAYS, 1, RecurType::DAILY, 1, days);
}

TEST(Config, OnlyASectionBuiltHereHasItsIdAndDefaults) {
  GameConfig config;
  config.configLobby = ConfigLobby::Create();
  const auto copy = GameConfig::FromData(JsonUtil::CompressJsonAsString(config));
  EXPECT_EQ(copy->configLobby->_id, "com.qrv.mahjong.game.model.config.ConfigLobby");
  EXPECT_EQ(copy->configLobby->configChipBoostTokensPerUse, 100);
  EXPECT_FALSE(copy->configMain);
  // Reading doesn't fill in defaults: a section from the server without this field holds 0, while
  // one made by Create holds 100.
  EXPECT_EQ(JsonUtil::FromJson<ConfigLobby>("{}")->configChipBoostTokensPerUse, 0);
}

// A count per use that the server leaves out, or a configuration without its section, stands for the default.
TEST(Config, TokensPerUseLeftOutAreTheDefault) {
  const auto sent =
      JsonUtil::FromJson<ConfigLobby>(R"({"configChipBoostTokensPerUse":7,"configTileSwapTokensPerUse":3})");
  EXPECT_EQ(ConfigLobby::ChipBoostTokensPerUse(sent.Get()), 7);
  EXPECT_EQ(ConfigLobby::TileSwapTokensPerUse(sent.Get()), 3);
  // The field itself is 0 here, as the test above shows, so code that needs the default must ask
  // these functions and not read the field.
  const auto without = JsonUtil::FromJson<ConfigLobby>("{}");
  EXPECT_EQ(ConfigLobby::ChipBoostTokensPerUse(without.Get()), 100);
  EXPECT_EQ(ConfigLobby::TileSwapTokensPerUse(without.Get()), 100);
  EXPECT_EQ(ConfigLobby::ChipBoostTokensPerUse(nullptr), 100);
  EXPECT_EQ(ConfigLobby::TileSwapTokensPerUse(nullptr), 100);
}

// Logins bring the same text again: each gets records of its own, and a changed or broken text is read as it is.
TEST(Config, EachLoginGetsItsOwnRecords) {
  GameConfig config;
  config.configLobby = ConfigLobby::Create();
  const std::optional<std::string> data = JsonUtil::CompressJsonAsString(config);
  const auto first = GameConfig::FromData(data);
  // Changes the first login's record before the second read. If both logins shared one parsed
  // object, the second would see 7 in place of 100.
  first->configLobby->configChipBoostTokensPerUse = 7;
  const auto second = GameConfig::FromData(data);
  EXPECT_NE(second->configLobby, first->configLobby);
  EXPECT_EQ(second->configLobby->configChipBoostTokensPerUse, 100);

  config.configLobby->configChipBoostTokensPerUse = 5;
  EXPECT_EQ(GameConfig::FromData(JsonUtil::CompressJsonAsString(config))->configLobby->configChipBoostTokensPerUse, 5);
  // Text that can't be unpacked gives null instead of throwing and reports an error, which the
  // next line takes. Missing text gives null as well.
  EXPECT_FALSE(GameConfig::FromData("\"AAAA\""));
  EXPECT_TRUE(test::TakeError("unknown compression method"));
  EXPECT_FALSE(GameConfig::FromData(std::nullopt));
  // The first text must still read as it did after a changed, a broken and a missing one.
  EXPECT_EQ(GameConfig::FromData(data)->configLobby->configChipBoostTokensPerUse, 100);
}

TEST(ConfigMain, YesterdayMayLieBeforeTheScheduleStarts) {
  ConfigMain config;
  EXPECT_FALSE(config.GetYesterdayDateRange(January(2)));
  config.configDailyCountdown = Daily(0);
  EXPECT_EQ(config.GetDailyDateRange(January(2))->start, January(2));
  // The range is counted back one day from today's, even though the schedule has no period on 1
  // January.
  EXPECT_EQ(config.GetYesterdayDateRange(January(2))->start, January(1));
}

TEST(ConfigLobby, FindsLobbies) {
  // GetLobbyByID takes two steps: the id gives a type and a number, and these find the lobby in
  // configLobbyMap. "odd" is listed but leads to no lobby, so it gives null just as an unlisted id
  // does.
  const auto config = JsonUtil::FromJson<ConfigLobby>(R"({
    "configLobbyMap": {"NORMAL": {"2": {"lobbyID": "two"}}},
    "configLobbyByID": {"two": {"item1": "NORMAL", "item2": 2}, "odd": {"item1": "FUTURE", "item2": 2}},
    "configLobbyNumByMinChips": {"50000": 3, "0": 1, "10000": 2}, "configLobbyNumByMajorRank": {"1": 1, "3": 2}})");
  EXPECT_EQ(config->GetLobbyByID("two")->lobbyID, "two");
  EXPECT_FALSE(config->GetLobbyByID("odd"));
  EXPECT_FALSE(config->GetLobbyByID("three"));
  EXPECT_FALSE(config->GetLobby(LobbyType::NORMAL, 3));
  // The highest threshold not above the chips decides, wherever it is listed: 60000 passes 50000
  // and gives 3.
  EXPECT_EQ(config->GetLobbyNumByMinChips(60000), 3);
  // Rank 0 is below the lowest key, 1, so the answer is 0.
  EXPECT_EQ(config->GetLobbyNumByMajorRank(0), 0);
  // Chips alone would give 3, but rank 2 reaches only key 1, which gives 1; the lower number is
  // the answer.
  EXPECT_EQ(config->GetLobbyNumByMinChipsAndMajorRank(60000, 2), 1);
}

TEST(Lobby, PricesTileSwapsInTheListedOrder) {
  Lobby lobby;
  lobby.lobbyBaseTileSwap = 1;
  // Without a price list a swap costs 0 and the base count of 1 is the maximum.
  EXPECT_EQ(lobby.GetTileSwapGemCost(4), 0);
  EXPECT_EQ(lobby.GetMaxTileSwap(), 1);
  // The order is mixed on purpose. The maximum is 3, the last key listed, and not 5, the largest;
  // the free maximum is 2 although 3 also costs nothing.
  lobby.lobbyTileSwapGemCosts = {{2, 0}, {1, 0}, {5, 50}, {3, 0}};
  EXPECT_EQ(lobby.GetMaxFreeTileSwap(), 2);
  EXPECT_EQ(lobby.GetMaxTileSwap(), 3);
  EXPECT_EQ(lobby.GetTileSwapGemCost(0), 0);
  EXPECT_EQ(lobby.GetTileSwapGemCost(5), 50);
  // Once there is a list, a count missing from it gives -1, which callers must not take for a
  // price.
  EXPECT_EQ(lobby.GetTileSwapGemCost(4), -1);
}

TEST(ConfigCurrency, ARenameThatMissesCostsWhatIsListedFirst) {
  // The row with the highest key not above the renames sets the cost: 2 renames use key 1 and cost
  // 50. With 0 renames and keys 3 and 1 no row fits, so the first listed costs 100. In the last
  // case key 0 does fit, but its zero cost counts as a miss and again gives 100. An empty list
  // gives -1.
  const struct {
    OrderedMap<int32_t, int64_t> costs;
    int32_t renames;
    int64_t cost;
  } cases[] = {{{}, 0, -1},
               {{{1, 50}, {3, 100}}, 2, 50},
               {{{1, 50}, {3, 100}}, 5, 100},
               {{{3, 100}, {1, 50}}, 0, 100},
               {{{3, 100}, {0, 0}}, 1, 100}};
  for (const auto& each : cases) {
    ConfigCurrency config;
    config.configRenameGemCosts = each.costs;
    EXPECT_EQ(config.GetRenameGemCost(each.renames), each.cost);
  }
}

TEST(ConfigQuest, ANullRowZeroMissesAndAnEmptyOneHits) {
  // Each call asks for level 1. Row "0" fits it unless the row is null; then the first row listed,
  // "5", is used. An empty row "0" is a valid answer with no quests.
  const auto questsOf = [](const std::string& rows) {
    return JsonUtil::FromJson<ConfigQuest::QuestGroupProperties>(R"({"lobbyQuests": )" + rows + "}").GetQuests(1);
  };
  EXPECT_FALSE(questsOf("{}"));
  EXPECT_EQ(questsOf(R"({"5": [{}], "0": null})").value().size(), 1u);
  EXPECT_EQ(questsOf(R"({"5": [{}], "0": []})").value().size(), 0u);
}

TEST(ConfigRank, FindsNeighbouringRanksAndRetryCosts) {
  // The ranks are listed out of order, so neighbours must be found by number: 150 falls back to
  // 101, and the rank after 101 is 200.
  const auto config = JsonUtil::FromJson<ConfigRank>(R"({"configRankProperties": {"200": {"rank": 200},
    "100": {"rank": 100, "promotionalExamRetryGemCosts": {"1": {"0": 10, "2": 20}, "3": {"0": 30}, "9": null}},
    "101": {"rank": 101}}})");
  EXPECT_EQ(config->GetRankProperties(150)->rank, 101);
  EXPECT_EQ(config->GetNextRankProperties(101)->rank, 200);
  EXPECT_EQ(config->GetPreviousRankProperties(101)->rank, 100);
  EXPECT_FALSE(config->GetRankProperties(99));
  EXPECT_FALSE(config->GetNextRankProperties(200));
  // Each row is match, retries and cost, and both lookups take the highest key not above the
  // number. Match 2 uses row 1, where 5 retries reach key 2 and cost 20. Match 0 has no row and
  // costs 0; match 9 finds a null row and also costs 0, without falling back to row 3.
  const int32_t cases[][3] = {{2, 1, 10}, {2, 5, 20}, {4, 0, 30}, {0, 0, 0}, {9, 0, 0}};
  for (const auto& [match, retries, cost] : cases) {
    EXPECT_EQ(config->GetRankProperties(100)->GetPromotionalExamRetryGemCost(match, retries), cost);
  }
}

TEST(ConfigBoss, TakesTheNextConfiguredLevel) {
  const auto config =
      JsonUtil::FromJson<ConfigBoss>(R"({"configBossProperties": {"5": {}, "10": {"bossRequirement": 7}}})");
  // Here the search goes upward: level 6 takes the entry for 10, and level 11 has none above it.
  EXPECT_EQ(config->GetBossProperties(6, false)->bossRequirement, 7);
  EXPECT_FALSE(config->GetBossProperties(11, false));
  EXPECT_FALSE(config->GetBossProperties(6, true));
}

TEST(ConfigAchievement, HasNoTierOutsideItsList) {
  const auto achievement =
      JsonUtil::FromJson<ConfigAchievement::AchievementProperties>(R"({"achievementTiers": [{}]})");
  // The argument is an index from zero, so with one tier 0 finds it and both 1 and -1 are out of
  // range.
  EXPECT_TRUE(achievement.GetNextTier(0));
  EXPECT_FALSE(achievement.GetNextTier(1));
  EXPECT_FALSE(achievement.GetNextTier(-1));
}

TEST(ConfigLoginReward, CountsDaysFromOne) {
  ConfigLoginReward::LoginRewardGroupProperties group;
  EXPECT_EQ(group.GetCurrentRecurrence(January(2)), -1);
  group.loginRewardCountdown = Daily(7);
  // The count is 1 on the first day and 7 on the last; -1 stands for before, after or no schedule
  // at all.
  for (const auto& [day, recurrence] : {std::pair{1, -1}, {2, 1}, {8, 7}, {9, -1}}) {
    EXPECT_EQ(group.GetCurrentRecurrence(January(day)), recurrence) << day;
  }
  // Each list is as long as its key, so its size tells which row was picked. Row 8 can't be
  // reached because the schedule has only seven days.
  group.loginRewards = {{1, CurrencyList(1)}, {2, CurrencyList(2)}, {8, CurrencyList(8)}};
  EXPECT_EQ(group.GetRewards(2, 1).value().size(), 2u);
  EXPECT_FALSE(group.GetRewards(3, 1));
  EXPECT_FALSE(group.GetRewards(8, 1));
  // The second argument now picks the row, so the same call returns list 1 instead of list 2.
  group.loginRewardsSequential = true;
  EXPECT_EQ(group.GetRewards(2, 1).value().size(), 1u);
}

TEST(ConfigSmallMary, PicksTheFirstRunningMachineOfAType) {
  const auto config = JsonUtil::FromJson<ConfigSmallMary>(R"({"configSmallMaryProperties": {
    "idle": {"smallMaryType": "GOLD"},
    "other": {"smallMaryType": "gold", "smallMaryCountdown": {}},
    "live": {"smallMaryType": "GOLD", "smallMaryCountdown": {}, "smallMaryGuaranteedSpecialSpins": 10}}})");
  const auto live = config->GetSmallMaryProperties("live");
  live->smallMaryCountdown->countdowns = {Daily(1)};
  // "other" is listed before "live" and runs on both days asked about, so only its lower-case type
  // keeps it from being chosen.
  config->GetSmallMaryProperties("other")->smallMaryCountdown->countdowns = {Daily(9)};
  EXPECT_EQ(config->GetOngoingSmallMaryPropertiesByType("GOLD", January(2)), live);
  EXPECT_FALSE(config->GetOngoingSmallMaryPropertiesByType("GOLD", January(3)));
  EXPECT_FALSE(live->IsGuaranteedSpecial(9));
  EXPECT_TRUE(live->IsGuaranteedSpecial(10));
  EXPECT_FALSE(config->GetSmallMaryProperties("idle")->IsGuaranteedSpecial(10));
}

TEST(ConfigSmallMary, ReplacesACosmeticThatIsHeldAtItsHighestLevel) {
  const auto config = JsonUtil::FromJson<GameConfig>(R"({"configAvatar": {
    "configAvatarProperties": {"max": {"maxLevel": 3}, "low": {"maxLevel": 3}},
    "configBorderTiers": {"low": {"maxLevel": 3}},
    "configMatchEffectProperties": {"KONG": {"low": {"maxLevel": 3}}},
    "configTableDesignProperties": {"EDGE": {"low": {"maxLevel": 3}}}}})");
  const auto player = MakeShared<Player>("p");
  // "max" is held at level 3 of 3 and "low" at 2 of 3. Only the avatars configure "max"; for the
  // other types checked against "replacement", a held id without a configured level counts as
  // being at its highest.
  const Player::Levels held{{"max", 3}, {"low", 2}};
  player->playerAvatars = player->playerBorders = player->playerFrameBackings = held;
  player->playerMatchEffects["KONG"] = player->playerTableDesigns["EDGE"] = held;

  ConfigSmallMary::SlotProperties slot{.normalDisplayID = "normal",
                                       .specialDisplayID = "special",
                                       .replacementSpecialDisplayID = "replacement",
                                       .replacementSpecialReward = MakeShared<GameCurrency>()};
  const auto picked = [&](CurrencyType type, const char* id, const Shared<GameConfig>& rules) {
    slot.specialReward = MakeShared<GameCurrency>(type, id, 1);
    return slot.GetReward(player, rules, true, false)->displayID;
  };
  using enum CurrencyType;
  for (const CurrencyType type : {AVATAR, BORDER, MATCH_EFFECT_KONG, TABLE_DESIGN_EDGE}) {
    SCOPED_TRACE(EnumName(type));
    EXPECT_EQ(picked(type, "max", config), "replacement");
    EXPECT_EQ(picked(type, "low", config), "special");
    // Without a configuration no highest level is known, so a held cosmetic is replaced even at
    // level 2.
    EXPECT_EQ(picked(type, "low", nullptr), "replacement");
  }
  // The special reward stays here: the configuration has no section for frame backings, and the
  // player holds nothing under the WIN and TOP kinds.
  for (const CurrencyType type : {FRAME_BACKING, MATCH_EFFECT_WIN, TABLE_DESIGN_TOP}) {
    EXPECT_EQ(picked(type, "max", config), "special") << EnumName(type);
  }
  // With no replacement to give, a cosmetic already at its highest level falls back to the normal
  // reward.
  slot.replacementSpecialReward = nullptr;
  EXPECT_EQ(picked(AVATAR, "max", config), "normal");
  EXPECT_FALSE(slot.GetReward(true, true)->isSpecial);
}

TEST(Announcement, NeedsEnglishAndBothDates) {
  const auto announcement = Announcement::Create();
  announcement->announcementLocBanner["loc_en"] = "banner";
  // Text in another language alone doesn't count; the English text added below makes the
  // announcement valid.
  announcement->announcementLocText["loc_cn"] = "text";
  EXPECT_FALSE(announcement->IsValidAnnouncement());
  announcement->announcementLocText["loc_en"] = "text";
  EXPECT_TRUE(announcement->IsValidAnnouncement());
  // Create must have set this date, since the announcement was valid without the test adding one.
  announcement->announcementExpiryDate.reset();
  EXPECT_FALSE(announcement->IsValidAnnouncement());
}

}  // namespace
}  // namespace tilehaven::model
