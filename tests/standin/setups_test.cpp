#include "standin/setups.h"

#include <gtest/gtest.h>

#include "model/config/announcement.h"
#include "model/config/config_event.h"
#include "model/config/config_lobby.h"
#include "model/config/game_config.h"
#include "model/config/lobby.h"
#include "model/config/season_counter.h"
#include "model/messages/leaderboard_messages.h"
#include "model/messages/profile_messages.h"
#include "model/messages/table_messages.h"
#include "model/player/player.h"
#include "model/time/date_range.h"
#include "standin/guest.h"

namespace tilehaven::test {
namespace {

using namespace model;
using namespace model::request;

struct SetUpGuest : Guest {
  explicit SetUpGuest(const std::string& name) : Guest({.setUps = {name}}) {
    const auto reply = LogIn();
    player = Player::FromData(reply->responsePlayerData);
    config = GameConfig::FromData(reply->responseGameConfigData);
  }
  DateTime Now() const { return world.Clock().Now(); }

  Shared<model::Player> player;
  Shared<GameConfig> config;
};

TEST(StandinSetUps, TheExamIsOfferedAndOneGoodWinPassesIt) {
  SetUpGuest guest("exam");
  EXPECT_TRUE(guest.player->playerCanStartPromotionalExam);
  EXPECT_EQ(guest.StatusOf(*request::Create<RequestStartPromotionalExam>()), "SUCCESS");
  EXPECT_EQ(guest.Player().playerPromotionalExamFanRequired, 5);
  EXPECT_EQ(guest.StatusOf(*request::Create<RequestGiveUpPromotionalExam>()), "SUCCESS");
}

TEST(StandinSetUps, ThePreEventIsTheTournamentsSubEventOnItsSecondOfThreeDays) {
  SetUpGuest guest("pre-event");
  const auto& events = guest.config->configEvent->configEvents;
  EXPECT_EQ(events.At("TOURNAMENT_BLOODBATH")->eventSubseasons, 3);
  const auto day = guest.config->seasonCounter->seasons->getCurrentSubseasonDetail({"TOURNAMENT_BLOODBATH", "PREKOM"});
  ASSERT_TRUE(day);
  EXPECT_EQ(day->item1.season, 2);
  // Each day is ongoing, and open but for its last two hours.
  const auto window = events.At("PREKOM")->GetNextEventDateRange(guest.Now());
  ASSERT_TRUE(window && window->close);
  EXPECT_EQ((*window->end - *window->close).TotalHours(), 2);
  EXPECT_TRUE(events.At("PREKOM")->IsEventOngoing(guest.Now()));
  for (const auto& [type, lobbies] : guest.config->configLobby->configLobbyMap) {
    for (const auto& [number, lobby] : lobbies)
      EXPECT_NE(lobby->lobbyEventType, "PREKOM") << "its button opens the days";
  }
  const auto board = guest.Ask(RequestLeaderboard(LeaderboardType::LEADERBOARD_PREKOM, 100, 0, true));
  EXPECT_EQ(board->responseStatus, "SUCCESS");
}

TEST(StandinSetUps, TheFrenzyOpensWithinAWindowOfTheTournament) {
  SetUpGuest guest("frenzy");
  const auto& event = *guest.config->configEvent->configEvents.At("TOURNAMENT_BLOODBATH");
  const auto& lobby = *guest.config->configLobby->GetLobbyByID("TOURNAMENT_BLOODBATH_1");
  const auto window = event.GetNextEventDateRange(guest.Now());
  ASSERT_TRUE(window && window->close);
  EXPECT_LE((*window->close - guest.Now()).TotalMinutes(), 2);
  EXPECT_EQ(lobby.lobbyFrenzyMillisBeforeClose, 50'000);
  EXPECT_EQ(lobby.lobbyFrenzyChipBoostGemCosts.At(100), 5);
  // Always open, so that a table can always be joined.
  for (int seconds = 0; seconds < 300; seconds += 7) EXPECT_TRUE(event.IsEventOpen(guest.Now().AddSeconds(seconds)));

  // The largest boost costs 10 gems, and 5 in the frenzy.
  const double toFrenzy = (*window->close - guest.Now()).TotalSeconds() - 50;
  for (const auto& [wait, paid] : {std::pair(toFrenzy > 5 ? toFrenzy - 5 : toFrenzy + 75, 10), {toFrenzy + 1, 5}}) {
    SetUpGuest player("frenzy");
    player.Wait(wait);
    EXPECT_EQ(player.StatusOf(RequestJoinTable(LobbyType::TOURNAMENT_BLOODBATH, 1, 100, 0, false)), "SUCCESS");
    EXPECT_EQ(player.Player().playerGems, 200 - paid) << "after " << wait << " s";
  }
}

TEST(StandinSetUps, AnnouncementsHaveBannersAndWebAddresses) {
  SetUpGuest guest("announcements");
  ASSERT_EQ(guest.config->announcements.size(), 2u);
  for (const auto& page : guest.config->announcements) {
    EXPECT_TRUE(page->IsValidAnnouncement());
    EXPECT_TRUE(page->announcementTargetUrl.starts_with("https://"));
  }
}

TEST(StandinSetUps, EverythingSetsUpEachAndAnUnknownNameIsRefused) {
  SetUpGuest guest("everything");
  EXPECT_TRUE(guest.player->playerCanStartPromotionalExam);
  EXPECT_EQ(guest.config->announcements.size(), 2u);
  EXPECT_TRUE(guest.config->configEvent->configEvents.Contains("PREKOM"));
  EXPECT_THROW(standin::SetUp(guest.link.server, "nothing"), Error);
}

}  // namespace
}  // namespace tilehaven::test
