#include "standin/setups.h"

#include <gtest/gtest.h>

#include "base/format.h"

#include "model/codec/json_util.h"
#include "model/config/announcement.h"
#include "model/config/config_avatar.h"
#include "model/config/config_boss.h"
#include "model/config/config_event.h"
#include "model/config/config_leaderboard.h"
#include "model/config/config_lobby.h"
#include "model/config/game_config.h"
#include "model/config/lobby.h"
#include "model/config/season_counter.h"
#include "model/messages/leaderboard_messages.h"
#include "model/messages/login_messages.h"
#include "model/messages/profile_messages.h"
#include "model/messages/table_messages.h"
#include "model/player/player.h"
#include "model/time/date_range.h"
#include "standin/guest.h"
#include "standin/seated_guest.h"

namespace tilehaven::test {
namespace {

using namespace model;
using namespace model::request;
using namespace model::response;

struct SetUpGuest : Guest {
  explicit SetUpGuest(const std::string& name) : Guest({.setUps = {name}}) {
    const auto reply = LogIn();
    player = Player::FromData(reply->responsePlayerData);
    config = GameConfig::FromData(reply->responseGameConfigData);
  }
  DateTime Now() const { return world.Clock().Now(); }

  // Both show the state at login. What the server changes later appears in Player() or in a new
  // reply, not here.
  Shared<model::Player> player;
  Shared<GameConfig> config;
};

TEST(StandinSetUps, TheExamIsOfferedAndOneGoodWinPassesIt) {
  SetUpGuest guest("exam");
  EXPECT_TRUE(guest.player->playerCanStartPromotionalExam);
  EXPECT_EQ(guest.StatusOf(*request::Create<RequestStartPromotionalExam>()), "SUCCESS");
  // Read through Player(), since the copy in guest.player was made before the exam began.
  EXPECT_EQ(guest.Player().playerPromotionalExamFanRequired, 5);
  EXPECT_EQ(guest.StatusOf(*request::Create<RequestGiveUpPromotionalExam>()), "SUCCESS");
}

TEST(StandinSetUps, ThePreEventIsATournamentsSubEventOnItsSecondOfThreeDays) {
  for (const char* parent : {"TOURNAMENT_KOM", "TOURNAMENT_BLOODBATH"}) {
    SCOPED_TRACE(parent);
    Guest guest;
    // The pre-event belongs to TOURNAMENT_KOM when the tournaments are set up first, and to the
    // bloodbath when it is applied alone. Both parents are tried, so the order of these two calls
    // matters.
    if (parent == std::string_view("TOURNAMENT_KOM")) standin::SetUp(guest.link.server, "tournaments");
    standin::SetUp(guest.link.server, "pre-event");
    const auto config = GameConfig::FromData(guest.LogIn()->responseGameConfigData);
    EXPECT_EQ(config->configEvent->configEvents.At(parent)->eventSubseasons, 3);
    // A sub-event's day is looked up by its path, parent first, and comes back as a season number:
    // 2 is the second of the three days.
    const auto day = config->seasonCounter->seasons->getCurrentSubseasonDetail({parent, "PREKOM"});
    ASSERT_TRUE(day);
    EXPECT_EQ(day->item1.season, 2);
  }
  SetUpGuest guest("pre-event");
  const auto& events = guest.config->configEvent->configEvents;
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

TEST(StandinSetUps, ShortQualifiersCountTheirDaysAsTheyBeginAndEndAfterTheThird) {
  SetUpGuest guest("short-pre-event");
  // Waits, then fetches a new config, because the count of days changes on the server after login.
  // A day of 0 means that none was found.
  const auto dayAfter = [&](double seconds) {
    guest.Wait(seconds);
    const auto reply = guest.Ask(*request::Create<RequestGameConfig>()).As<ResponseGameConfig>();
    const auto& config = *reply->responseGameConfig;
    const auto day = config.seasonCounter->seasons->getCurrentSubseasonDetail({"TOURNAMENT_BLOODBATH", "PREKOM"});
    const bool on = config.configEvent->configEvents.At("PREKOM")->IsEventOngoing(guest.Now());
    return std::pair(day ? day->item1.season : 0, on);
  };
  // The waits add up to 0, 60, 120 and 180 seconds, so each day lasts a minute. At 180 the count
  // stays at 3, and only the ongoing flag tells that the event is over.
  EXPECT_EQ(dayAfter(0), std::pair(1, true));
  EXPECT_EQ(dayAfter(60), std::pair(2, true));
  EXPECT_EQ(dayAfter(60), std::pair(3, true));
  EXPECT_EQ(dayAfter(60), std::pair(3, false)) << "over";
}

TEST(StandinSetUps, TwoMoreTournamentsAreOpenAndCountTheirWinnings) {
  SetUpGuest guest("tournaments");
  for (const char* type : {"TOURNAMENT_KOM", "TOURNAMENT_TILESWAP"}) {
    SCOPED_TRACE(type);
    EXPECT_TRUE(guest.config->configEvent->IsEventOpen(type, guest.Now()));
    EXPECT_EQ(guest.config->seasonCounter->seasons->getCurrentSeason(type), 1);
    // One string serves as lobby type, event type and, with LEADERBOARD_ in front, as the name of
    // the board, so the three have to be spelled alike.
    const auto lobby = guest.config->configLobby->GetLobby(ParseEnum<LobbyType>(type), 1);
    ASSERT_TRUE(lobby);
    EXPECT_EQ(lobby->lobbyEventType, type);
    EXPECT_FALSE(lobby->lobbyBloodBath);
    // The bloodbath's prizes and milestones, all of them.
    const auto& boards = *guest.config->configLeaderboard;
    const std::string board = Format("LEADERBOARD_{0}", type);
    EXPECT_EQ(JsonUtil::ToJson(boards.configLeaderboardRankRewards.At(board)),
              JsonUtil::ToJson(boards.configLeaderboardRankRewards.At("LEADERBOARD_TOURNAMENT_BLOODBATH")));
    EXPECT_EQ(boards.configLeaderboardScoreRewards.At(board).size(), 3u);
  }
  // Joins the first guest's server under a token of its own, so the set-up made there holds for
  // this player as well.
  SeatedGuest player(guest, "a player's token");
  EXPECT_EQ(player.Start(RequestJoinTable(LobbyType::TOURNAMENT_KOM, 1, 0, 0, false)), "SUCCESS");
  player.WaitForEnd();
  const auto board = player.Ask(RequestLeaderboard(LeaderboardType::LEADERBOARD_TOURNAMENT_KOM, 10, 0, true))
                         .As<ResponseLeaderboard>();
  ASSERT_TRUE(board && board->responseLeaderboardPlayer);
  // The board's score must equal the total in the player's own stats under the same name, whatever
  // the match brought in.
  EXPECT_EQ(board->responseLeaderboardPlayer->leaderboardScore,
            player.Player().playerTotalStats.ValueOr("LEADERBOARD_TOURNAMENT_KOM"));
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
  // If the frenzy is at most five seconds away or already running, there is no room to join before
  // it. Adding 75 to toFrenzy then lands 25 seconds after the close, where the full price applies
  // again.
  for (const auto& [wait, paid] : {std::pair(toFrenzy > 5 ? toFrenzy - 5 : toFrenzy + 75, 10), {toFrenzy + 1, 5}}) {
    // The waits were measured on the first guest's clock but are spent on a new one, so both
    // guests must start at the same point of the window.
    SetUpGuest player("frenzy");
    player.Wait(wait);
    EXPECT_EQ(player.StatusOf(RequestJoinTable(LobbyType::TOURNAMENT_BLOODBATH, 1, 100, 0, false)), "SUCCESS");
    EXPECT_EQ(player.Player().playerGems, 200 - paid) << "after " << wait << " s";
  }
}

TEST(StandinSetUps, TheBossesLastLevelGivesATileBackingThatThePlayerLacks) {
  SetUpGuest guest("boss");
  const auto& levels = guest.config->configBoss->configBossBloodBathProperties;
  // Takes the level under the last key and the first of its rewards.
  const auto& last = *levels.At(levels.Keys().back())->bossRewards.at(0);
  EXPECT_EQ(last.currencyType, "TILE_BACKING");
  EXPECT_FALSE(guest.player->playerMatchEffects.At("TILE_BACKING").Contains(last.currencyTypeDetail));
  EXPECT_TRUE(guest.config->configAvatar->GetMatchEffectProperties("TILE_BACKING", last.currencyTypeDetail));
}

TEST(StandinSetUps, AnnouncementsHaveBannersAndWebAddresses) {
  SetUpGuest guest("announcements");
  ASSERT_EQ(guest.config->announcements.size(), 2u);
  for (const auto& page : guest.config->announcements) {
    EXPECT_TRUE(page->IsValidAnnouncement());
    EXPECT_TRUE(page->announcementTargetUrl.starts_with("https://"));
    // Served from whatever address the stand-in answers.
    const std::string& banner = page->announcementLocBanner.At("loc_en");
    // The path is cut out from /banners/ on, which drops the host. If a banner address lacked that
    // part, find would return npos and substr would throw.
    const auto answer = guest.link.server.ServeHttp(banner.substr(banner.find("/banners/")), false, "");
    EXPECT_EQ(answer.status, 200);
    // A PNG file begins with byte 0x89 and the letters PNG. The escape ends after 89 because P is
    // not a hex digit.
    EXPECT_TRUE(answer.body.starts_with("\x89PNG")) << banner;
  }
  EXPECT_EQ(guest.link.server.ServeHttp("/banners/news-3.png", false, "").status, 404);
}

TEST(StandinSetUps, EverythingSetsUpEachAndAnUnknownNameIsRefused) {
  SetUpGuest guest("everything");
  EXPECT_TRUE(guest.player->playerCanStartPromotionalExam);
  EXPECT_EQ(guest.config->announcements.size(), 2u);
  EXPECT_TRUE(guest.config->configEvent->configEvents.Contains("PREKOM"));
  // The combined set-up brings the exam, the announcements and the pre-event, but leaves out the
  // additional tournaments.
  EXPECT_FALSE(guest.config->configEvent->configEvents.Contains("TOURNAMENT_KOM"));
  EXPECT_THROW(standin::SetUp(guest.link.server, "nothing"), Error);
}

}  // namespace
}  // namespace tilehaven::test
