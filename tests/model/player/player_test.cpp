/*
 * Checks what a player's record answers about itself: balances, title levels, equipped items, due
 * resets and popup packs. Players mostly come from short JSON texts that name just the fields
 * under test, and the rest keep their defaults. Configuration and the current moment are passed in
 * as arguments, so the expected answers follow from the values written in each test.
 */
#include "model/player/player.h"

#include <gtest/gtest.h>

#include "model/codec/json_util.h"
#include "model/config/config_currency.h"
#include "model/config/config_main.h"
#include "model/config/game_config.h"
#include "model/match/match_player.h"
#include "model/player/achievement.h"

namespace tilehaven::model {
namespace {

DateTime January(int day, int hour = 0) { return DateTime::Utc(2025, 1, day, hour); }

// BARE has no levels at all; WINS has three, reached at 10, 50 and 200, with sprites 4, 5 and 6.
Shared<GameConfig> Titles() {
  return JsonUtil::FromJson<GameConfig>(R"({"configAchievement": {"configTitles": {"BARE": {}, "WINS": {"titleLevels": [
    {"progressRequirement": 10, "spriteLevel": 4}, {"progressRequirement": 50, "spriteLevel": 5},
    {"progressRequirement": 200, "spriteLevel": 6}]}}}})");
}

TEST(Player, TellsAbsentQuestsFromNone) {
  const auto received = JsonUtil::FromJson<Player>(R"({"playerAchievements": {}})");
  // A field missing from the JSON reads as null, while an empty object reads as present and empty.
  // Code that asks whether quests were sent at all depends on the difference.
  EXPECT_FALSE(received->playerQuestGroups);
  EXPECT_TRUE(received->playerAchievements);
  EXPECT_EQ(received->playerRank, 0);
  // The rank of 101 comes from the constructor that takes a string and survives the compressed
  // form; JSON without a rank leaves 0, as above.
  EXPECT_EQ(Player::FromData(JsonUtil::CompressJsonAsString(Player("0")))->playerRank, 101);
}

TEST(Player, CountsCurrenciesAndOwnedItems) {
  // The chips are 2^53 + 1, which a double would round to 9007199254740992.
  const auto player = JsonUtil::FromJson<Player>(R"({"playerChips": 9007199254740993, "playerStamina": 7,
    "playerStaminaCapacity": 20, "playerInsuranceToken": 5, "playerUnlockedAvatars": ["cat"],
    "playerMatchEffects": {"WIN": {"fire": 0}}, "playerTableDesigns": {"TOP": {}}})");
  using enum CurrencyType;
  // Stamina is 7 of 20, hence 35 percent. The insurance token counts as 0 although the record
  // holds 5. An effect is owned once its key is there, even at level 0, so fire counts 1 under WIN
  // and 0 under KONG, which has no row. For a table design the row of its place is enough: TOP
  // gives 1 for a detail that is not listed.
  const std::tuple<CurrencyType, const char*, int64_t> cases[] = {{CHIPS, "", 9007199254740993},
                                                                  {STAMINA_PERCENT, "", 35},
                                                                  {INSURANCE_TOKEN, "", 0},
                                                                  {AVATAR, "cat", 1},
                                                                  {AVATAR, "dog", 0},
                                                                  {MATCH_EFFECT_WIN, "fire", 1},
                                                                  {MATCH_EFFECT_WIN, "ice", 0},
                                                                  {MATCH_EFFECT_KONG, "fire", 0},
                                                                  {TABLE_DESIGN_TOP, "any", 1},
                                                                  {TABLE_DESIGN_EDGE, "any", 0}};
  for (const auto& [type, detail, amount] : cases) {
    EXPECT_EQ(player->GetCurrency(type, detail), amount) << EnumName(type) << " " << detail;
  }
  // At exactly 7 the two questions part: enough includes equality, more does not.
  EXPECT_TRUE(player->HasEnoughCurrency(STAMINA, "", 7));
  EXPECT_FALSE(player->HasMoreCurrency(STAMINA, "", 7));
  EXPECT_EQ(Player().GetCurrency(STAMINA_PERCENT), 0);
}

TEST(Player, TitleProgressLooksAtTheNextLevel) {
  const auto player = JsonUtil::FromJson<Player>(R"({"playerAchievements": {"WINS": {}, "BARE": {}}})");
  // The columns are progress, level, requirement of the next level and sprite. Progress of exactly
  // 50 has reached level 2 and shows the sprite of the coming level, 6. Past the last level the
  // requirement is -1 and the last sprite stays.
  const int32_t cases[][4] = {{5, 0, 10, 4}, {50, 2, 200, 6}, {250, 3, -1, 6}};
  for (const auto& [progress, level, next, sprite] : cases) {
    // Writes into the row that the empty WINS object created.
    player->playerAchievements->At("WINS")->achievementProgress = progress;
    const Player::TitleProgress title = player->GetTitleProgress("WINS", Titles());
    EXPECT_EQ(std::tie(title.progress, title.level, title.expToNextLevel, title.spriteLevel),
              std::tie(progress, level, next, sprite));
  }
  // A title without levels has no next one, a configuration without titles gives level 0, and a
  // player without achievements counts as progress 0, so 10 comes next.
  EXPECT_EQ(player->GetTitleProgress("BARE", Titles()).expToNextLevel, -1);
  EXPECT_EQ(player->GetTitleLevel("WINS", MakeShared<GameConfig>()), 0);
  EXPECT_EQ(Player().GetTitleProgress("WINS", Titles()).expToNextLevel, 10);
}

TEST(Player, ABadgeShowsWhatIsNotOwnedAtLevelOne) {
  const auto player = JsonUtil::FromJson<Player>(R"({"playerAvatar": "cat", "playerEquippedBorder": "gold",
    "playerBorders": {"gold": 4}, "playerFrameBackings": {"Default": 2}, "playerEquippedTitles": ["WINS", "X", "WINS"],
    "playerAchievements": {"WINS": {"achievementProgress": 10}}})");
  // The avatar is equipped but not among the owned ones, so the player reports 0, and the badge
  // below raises that to 1.
  EXPECT_EQ(player->GetEquippedAvatarLevel(), 0);
  EXPECT_EQ(player->GetFrameBackingLevel("other"), 1);
  const MatchPlayer badge(*player, Titles());
  EXPECT_EQ(badge.matchPlayerSeat, -1);
  EXPECT_EQ(badge.matchPlayerAvatarLevel, 1);
  EXPECT_EQ(badge.matchPlayerEquippedBorderLevel, 4);
  // No backing is named in the JSON, and the badge takes the level of the Default row.
  EXPECT_EQ(badge.matchPlayerEquippedFrameBackingLevel, 2);
  // The repeated WINS gives one entry. X is unknown to the configuration and stays in with level
  // 0.
  EXPECT_EQ(badge.matchPlayerEquippedTitles, Player::Levels({{"WINS", 1}, {"X", 0}}));
}

TEST(Player, AResetIsDueOnceInEachWindow) {
  const auto config = MakeShared<GameConfig>();
  config->configMain = ConfigMain::Create();
  // Windows of one day that follow each other without end, so at noon on the 5th the current one
  // began at midnight.
  config->configMain->configDailyCountdown =
      MakeShared<Countdown>(January(1), DurationType::DAYS, 1, RecurType::DAILY, 1, 0);
  const auto event = MakeShared<DateRange>(January(5), January(6));
  // No reset so far and a reset on the evening before are both due. One at the very start of the
  // window already counts for it.
  const std::pair<std::optional<DateTime>, bool> cases[] = {
      {std::nullopt, true}, {January(4, 23), true}, {January(5), false}};
  for (const auto& [lastReset, due] : cases) {
    Player player;
    player.playerShownExchangePopupsReset = player.playerTournamentChipsKOMReset = lastReset;
    EXPECT_EQ(player.CheckShownExchangePopupsReset(config, January(5, 12)), due);
    EXPECT_EQ(player.CheckTournamentChipsKOMReset(event, config, January(5, 12)), due);
    // The event's end is exclusive: at midnight on the 6th it is over, so nothing is due even
    // though a new daily window begins.
    EXPECT_FALSE(player.CheckTournamentChipsKOMReset(event, config, January(6)));
  }
}

TEST(Player, APopupPackFollowsItsDatesAndItsLimit) {
  Player player;
  const CurrencyExchange pack{.exchangeID = "pack", .triggerPurchaseLimit = 1};
  // A pack without a row in the player's record is not on cooldown.
  EXPECT_FALSE(player.IsPopupPackOnCooldown(pack, January(9)));

  const auto state =
      MakeShared<Player::PopupPackExchange>(Player::PopupPackExchange{0, January(2), January(3), January(5)});
  player.playerPopupPackExchanges["pack"] = state;
  EXPECT_TRUE(player.IsPopupPackShowable(pack, January(1)));
  EXPECT_FALSE(player.IsPopupPackPurchasable(pack, January(2)));
  EXPECT_TRUE(player.IsPopupPackPurchasable(pack, January(3)));
  // The player's map shares this object, so the change is seen there. With the limit of one used
  // up, the cooldown is still off on the 4th and sets in on the 5th, the last date of the row.
  state->purchased = 1;
  EXPECT_FALSE(player.IsPopupPackOnCooldown(pack, January(4)));
  EXPECT_TRUE(player.IsPopupPackOnCooldown(pack, January(5)));
}

}  // namespace
}  // namespace tilehaven::model
