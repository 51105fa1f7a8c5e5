/*
 * Checks how winners are cached per machine type and which machine's special rewards are listed as
 * countdowns run out. Both tests script the server or the configuration before logging in, then
 * move the platform clock to make cached data or machines expire.
 */
#include "core/events/small_mary_controller.h"

#include "fixtures/core/core_test.h"

namespace tilehaven::core {
namespace {

using model::ConfigSmallMary;
using model::request::RequestSmallMaryWinners;
using model::response::ResponseSmallMaryWinners;
using SmallMaryTest = test::CoreTest;

TEST_F(SmallMaryTest, CachesTheWinnersOfEachTypeForTwoMinutes) {
  server.Answer<RequestSmallMaryWinners, ResponseSmallMaryWinners>();
  LogIn();
  Shared<SmallMaryController::SmallMaryWinnersData> entry;
  // Returns the running total of requests, not the number this call caused, so an unchanged total
  // means the cache answered.
  const auto requestsAfter = [&](const std::string& type, bool force = false) {
    hub->SmallMary()->GetSmallMaryWinners(type, 50, {hub.Get(), [&](const auto& read) { entry = read; }}, {}, force);
    Settle();
    return server.Count<RequestSmallMaryWinners>();
  };
  EXPECT_EQ(requestsAfter("normal"), 1);
  EXPECT_EQ(requestsAfter("normal"), 1);
  EXPECT_EQ(requestsAfter("event"), 2);
  platform.Step(TimeSpan::FromSeconds(121));
  EXPECT_EQ(requestsAfter("normal"), 3);

  server.Refuse<RequestSmallMaryWinners, ResponseSmallMaryWinners>("ERR_SMALL_MARY_UNAVAILABLE");
  EXPECT_EQ(requestsAfter("normal", true), 4);
  EXPECT_FALSE(entry);
  // The forced read gave the callback null but left the older normal entry, which still answers
  // without a fifth request.
  EXPECT_EQ(requestsAfter("normal"), 4);
  EXPECT_EQ(entry->smallMaryType, "normal");
}

TEST_F(SmallMaryTest, ListsTheSpecialRewardsOfTheBestMachineThatRuns) {
  for (const auto& [type, minutes] : {std::pair{"normal", 2}, {"event", 1}}) {
    const auto machine = MakeShared<ConfigSmallMary::SmallMaryProperties>();
    config->configSmallMary->configSmallMaryProperties[type] = machine;
    machine->smallMaryType = type;
    machine->smallMaryCountdown = MakeShared<model::MultiCountdown<model::Countdown>>();
    machine->smallMaryCountdown->countdowns = {
        MakeShared<model::Countdown>(platform.Clock().Now(), model::DurationType::MINUTES, minutes)};
    // Slot 1 has no special reward, so the list must hold slot 2 alone.
    machine->smallMarySlots[1] = MakeShared<ConfigSmallMary::SlotProperties>();
    const auto special = machine->smallMarySlots[2] = MakeShared<ConfigSmallMary::SlotProperties>();
    special->specialDisplayID = type;
    special->specialReward = MakeShared<model::GameCurrency>();
  }
  LogIn();
  // Both machines run at first and event is chosen; after one minute its countdown ends and normal
  // takes over, and after two neither runs.
  for (const std::string type : {"event", "normal"}) {
    const auto rewards = hub->SmallMary()->GetSmallMarySpecialRewards();
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0]->displayID, type);
    platform.Step(TimeSpan::FromMinutes(1));
  }
  EXPECT_TRUE(hub->SmallMary()->GetSmallMarySpecialRewards().empty());
}

}  // namespace
}  // namespace tilehaven::core
