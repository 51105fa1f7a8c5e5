/*
 * Logs in a guest and checks two things through requests: that rewards for finished quests and
 * achievements are paid once, and that the halls list the bots. Gems are read from the guest's
 * player before and after the claims, so a refusal that paid anything would show in the sum.
 */
#include <gtest/gtest.h>

#include "model/messages/leaderboard_messages.h"
#include "model/messages/reward_messages.h"
#include "model/player/hall_of_fame.h"
#include "model/player/player.h"
#include "model/player/quest.h"
#include "standin/guest.h"

namespace tilehaven::test {
namespace {

using namespace model;
using namespace model::request;
using namespace model::response;

TEST(StandinQuests, ACompleteQuestOrAchievementIsPaidOnce) {
  Guest guest;
  guest.LogIn();
  const int64_t gems = guest.Player().playerGems;
  const auto claimed =
      guest.Ask(RequestClaimQuestReward("DAILY", "COLLECT_MYSTERY_GIFT")).As<ResponseClaimQuestReward>();
  ASSERT_TRUE(claimed);
  EXPECT_EQ(claimed->responseStatus, "SUCCESS");
  // The player in the reply already shows the quest as claimed.
  EXPECT_TRUE(
      claimed->responsePlayer->playerQuestGroups->At("DAILY")->quests.At("COLLECT_MYSTERY_GIFT")->questRewardsClaimed);
  EXPECT_EQ(guest.Player().playerGems, gems + 20);

  // A quest is found by group and id together: PLAY_MATCH_1 is known but unfinished under DAILY
  // and unknown under WEEKLY.
  const std::pair<RequestClaimQuestReward, const char*> refusals[] = {
      {{"DAILY", "COLLECT_MYSTERY_GIFT"}, "ERR_QUEST_REWARD_ALREADY_CLAIMED"},
      {{"DAILY", "PLAY_MATCH_1"}, "ERR_QUEST_NOT_COMPLETED"},
      {{"WEEKLY", "PLAY_MATCH_1"}, "ERR_QUEST_NOT_FOUND"}};
  for (const auto& [request, status] : refusals) EXPECT_EQ(guest.StatusOf(request), status) << request.requestQuestID;
  EXPECT_EQ(guest.Player().playerGems, gems + 20);

  // This achievement is complete from the start and has nothing more to claim after one payment,
  // which adds 10 to the quest's 20.
  EXPECT_EQ(guest.StatusOf(RequestClaimAchievementReward(AchievementType::HIGHEST_PLAYER_LEVEL)), "SUCCESS");
  EXPECT_EQ(guest.StatusOf(RequestClaimAchievementReward(AchievementType::HIGHEST_PLAYER_LEVEL)),
            "ERR_ACHIEVEMENT_MAXED");
  EXPECT_EQ(guest.StatusOf(RequestClaimAchievementReward(AchievementType::TOTAL_MATCHES_PLAYED)),
            "ERR_ACHIEVEMENT_NOT_COMPLETED");
  EXPECT_EQ(guest.StatusOf(RequestClaimAchievementReward(AchievementType::BIGGEST_WIN)), "ERR_ACHIEVEMENT_NOT_FOUND");
  EXPECT_EQ(guest.Player().playerGems, gems + 30);
}

TEST(StandinQuests, TheHallsAreMadeOfTheBots) {
  Guest guest;
  guest.LogIn();
  const auto fame = guest.Ask(*request::Create<RequestHallOfFame>()).As<ResponseHallOfFame>();
  ASSERT_TRUE(fame);
  ASSERT_EQ(fame->responseHallOfFame.size(), 1u);
  EXPECT_EQ(fame->responseHallOfFame[0]->players.size(), 3u);
  EXPECT_TRUE(fame->responseHallOfFame[0]->display);
  const auto champions = guest.Ask(*request::Create<RequestHallOfChampion>()).As<ResponseHallOfChampion>();
  ASSERT_TRUE(champions);
  ASSERT_FALSE(champions->responseHallOfChampion.empty());
  // Mei is the bot expected in first place, so a change in the bots' order or names shows here.
  EXPECT_EQ(champions->responseHallOfChampion[0]->playerName, "Mei");
}

}  // namespace
}  // namespace tilehaven::test
