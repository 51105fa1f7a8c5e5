/*
 * Checks the tournament lobby and its info pages: the countdown and play button against the
 * event's schedule, the player's standing, the button reports and the behaviour without config
 * sections. Tests set the schedule, config and the player's row through the tournament fixture,
 * log in, open the screen and run frames of a chosen length. Callbacks are collected by name in a
 * shared list, or drive a graph whose state is then read. The clock moves with the frames, so the
 * time texts are matched as narrow ranges.
 */
#include "core/hub/hub.h"
#include "core/player/player_controller.h"
#include "engine/animation/animator.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "model/config/config_leaderboard.h"
#include "platform/preferences.h"
#include "screens/events/tournament/tournament_info_screen.h"
#include "screens/events/tournament/tournament_screen.h"
#include "screens/events/tournament_test.h"
#include "screens/shell/menu/notify_counter.h"

namespace tilehaven::screens {
namespace {

using test::TestGraph;
using testing::ElementsAre;
using testing::MatchesRegex;

class TournamentLobby : public test::TournamentTest {
 protected:
  // Each callback is recorded under its own word, so a test can check both the order and the
  // number of the reports.
  TournamentScreenOption LobbyOption() {
    return {.lobbyType = EVENT,
            .eventID = EVENT,
            .lobbyId = 1,
            .onLeaderBoardClicked = Hear("leaderboard"),
            .onMatchClicked = Hear("play"),
            .onRewardsClicked = Hear("rewards"),
            .onHelpClicked = Hear("help"),
            .onCloseClicked = Hear("close")};
  }
  Handle<TournamentScreenController> OpenLobby() { return Open<TournamentScreenController>(LobbyOption()); }
  // Lit means drawn in plain white, without a tint. The comparison is exact, so any dimming counts
  // as unlit.
  bool PlayIsLit() const {
    const auto image = TournamentScreenController::Current()->Child("[Action Button]").Get<engine::Image>();
    return image->GetColor() == engine::Color{1, 1, 1, 1};
  }
  int RewardsCounter() const {
    return TournamentScreenController::Current()->Child("[Btn Rewards]").Get<NotifyCounterViewController>()->Counter;
  }
};

// The play button opens and closes with the clock, at 60 frames a second and with frames shorter than a millisecond.
TEST_F(TournamentLobby, CountsDownToTheOpeningAndThenToTheClosing) {
  // Both instants are taken before any frame runs, and match the offsets given to ScheduleEvent:
  // the closing lies 5,000 + 65,000 = 70,000 milliseconds from now.
  const DateTime opening = platform.Clock().Now().AddMilliseconds(5'000);
  const DateTime closing = opening.AddMilliseconds(65'000);
  ScheduleEvent(EVENT, 5'000, 70'000);
  // Stops 0.05 seconds short of the instant, so that a further run of 0.1 seconds ends about 0.05
  // seconds past it. Each change is thus pinned to within a tenth of a second.
  const auto runToJustBefore = [this](DateTime instant) {
    RunSeconds((instant - platform.Clock().Now()).TotalSeconds() - 0.05);
  };
  LogIn();
  OpenLobby();
  // The login and the opening use up part of the 5 seconds, and fractions are dropped, so 4 or 3
  // is shown.
  EXPECT_THAT(TextOf("[End Duration]"), MatchesRegex("0[34]s"));
  EXPECT_EQ(TextOf("[Date Label]"), "Starts in");
  EXPECT_TRUE(person.Sees("[Initializing]"));
  EXPECT_FALSE(person.CanClick("[Btn Maingame]"));
  EXPECT_FALSE(PlayIsLit());
  Screenshot("tournament_lobby_soon");

  runToJustBefore(opening);
  EXPECT_EQ(TextOf("[Date Label]"), "Starts in");
  RunSeconds(0.1);
  EXPECT_EQ(TextOf("[Date Label]"), "Ends in");
  EXPECT_THAT(TextOf("[End Duration]"), MatchesRegex("01m 0[45]s"));
  EXPECT_TRUE(PlayIsLit());
  EXPECT_TRUE(person.Sees("[Play Now]"));
  EXPECT_TRUE(person.Sees("[Animation Container]"));
  person.Click("[Btn Maingame]");
  EXPECT_THAT(heard, ElementsAre("play"));

  // 0.4 seconds in frames of 0.4 milliseconds makes about 1,000 frames. A countdown that cut each
  // frame to whole milliseconds would lose all of that time and still say "Ends in" at the last
  // check, 0.05 seconds after the closing.
  frameSeconds = 0.0004;
  RunSeconds(0.4);
  frameSeconds = 1.0 / 60;
  runToJustBefore(closing);
  EXPECT_EQ(TextOf("[Date Label]"), "Ends in");
  EXPECT_TRUE(person.CanClick("[Btn Maingame]"));
  RunSeconds(0.1);
  EXPECT_EQ(TextOf("[Date Label]"), "Ended");
  EXPECT_TRUE(person.Sees("[Closed]"));
  EXPECT_FALSE(person.Sees("[End Duration]"));
  EXPECT_FALSE(person.CanClick("[Btn Maingame]"));
  EXPECT_FALSE(PlayIsLit());
}

// A stall or a sleep moves game time on by a third of a second, but the opening and the closing are the server's.
TEST_F(TournamentLobby, ALongFrameTakesItsWholeTimeOffTheCounts) {
  ScheduleEvent(EVENT, 5'000, 70'000);
  LogIn();
  OpenLobby();
  // One frame of 20 seconds passes the opening at 5 and leaves at most 50 of the 70 seconds, less
  // what the login, the opening and the short run take.
  frameSeconds = 20;
  RunFrames();
  frameSeconds = 1.0 / 60;
  RunSeconds(0.1);
  EXPECT_EQ(TextOf("[Date Label]"), "Ends in");
  EXPECT_THAT(TextOf("[End Duration]"), MatchesRegex("(4[89]|50)s"));
  EXPECT_TRUE(person.CanClick("[Btn Maingame]"));
  // With at most 50 seconds left, a frame of 60 passes the closing.
  frameSeconds = 60;
  RunFrames();
  frameSeconds = 1.0 / 60;
  RunSeconds(0.1);
  EXPECT_EQ(TextOf("[Date Label]"), "Ended");
}

TEST_F(TournamentLobby, WritesALongWaitInHoursAndDays) {
  // The first wait is 1 hour, 30 minutes and 1.5 seconds, so the opening of the screen may use up
  // to the next whole second. The second is 53 hours and 7.5 minutes; from days on, the seconds
  // are left out.
  const struct {
    int64_t toOpen;
    const char* shown;
  } cases[] = {{90 * 60'000 + 1'500, "01h 30m 0[01]s"},
               {(2 * 24 + 5) * 3'600'000LL + 7 * 60'000 + 30'000, "2D 05h 07m"}};
  LogIn();
  for (const auto& [toOpen, shown] : cases) {
    ScheduleEvent(EVENT, toOpen, toOpen + 3'600'000);
    // The schedule changes after the login here, so the hub's own config is pointed at the new
    // event section before the lobby opens.
    hub->GameConfig()->configEvent = config->configEvent;
    OpenLobby();
    EXPECT_THAT(TextOf("[End Duration]"), MatchesRegex(shown));
    // Each case needs a fresh screen, so the old one is taken down before the next schedule is
    // set.
    TournamentScreenController::Current()->CloseImmediately();
    Settle();
  }
}

TEST_F(TournamentLobby, ShowsTheStandingAndCountsANewMilestoneOnce) {
  // Keys are the winnings at which a tier begins. The player's 7,500 reaches 1,000 and 5,000 but
  // not 20,000, so the tier reached is 2.
  config->configLeaderboard->configLeaderboardScoreRewards[BOARD] = {
      {1'000, {Gems(5)}}, {5'000, {Gems(10)}}, {20'000, {Gems(50)}}};
  player->playerTournamentChipsBloodBath = 123'456;
  own = Row(player->_id, 7, 7'500);
  LogIn();
  // Tier 1 is the last one acknowledged. With tier 2 reached, the counter is expected to read 2,
  // not the difference of 1.
  Use<platform::Preferences>().SetInt("game.previousMilestoneTier", 1);
  OpenLobby();
  Settle();
  EXPECT_EQ(TextOf("[Rank]"), "7");
  EXPECT_EQ(TextOf("[Total Wins]"), "7,500");
  EXPECT_EQ(TextOf("[Wallet]"), "123,456");
  EXPECT_EQ(TextOf("[Stamina Cost]"), "2");
  EXPECT_EQ(TextOf("[Tournament Title]"), "Bloodbath Tournament");
  EXPECT_EQ(RewardsCounter(), 2);
  EXPECT_EQ(TextOf("[Btn Rewards]/[Notify Counter]"), "2");
  Photograph("tournament_lobby", [this] { TournamentScreenController::Open(LobbyOption()); });
  Screenshot("tournament_lobby_21x9", 1680, 720);

  // Once the stored tier equals the tier reached, there is nothing new and the counter drops to 0.
  Use<platform::Preferences>().SetInt("game.previousMilestoneTier", 2);
  OpenLobby();
  Settle();
  EXPECT_EQ(RewardsCounter(), 0);
}

TEST_F(TournamentLobby, ReportsEachButtonToItsGraph) {
  LogIn();
  // The transitions stand outside the states, so an event is taken from any of them and the clicks
  // can follow one another without a reset.
  const TestGraph graph(R"(
    <State name="Lobby">
      <OpenTournamentScreen lobbyType="TOURNAMENT_BLOODBATH" eventID="TOURNAMENT_BLOODBATH" lobbyId="1"
                            onLeaderBoardClicked="standings" onRewardsClicked="rewards" onHelpClicked="help"
                            onMatchClicked="play" onCloseClicked="closed"/>
    </State>
    <State name="Standings"/> <State name="Rewards"/> <State name="Help"/> <State name="Play"/> <State name="Closed"/>
    <On event="standings" go="Standings"/> <On event="rewards" go="Rewards"/> <On event="help" go="Help"/>
    <On event="play" go="Play"/> <On event="closed" go="Closed"/>)");
  WaitFor<TournamentScreenController>();
  // The close button has to come last, because it takes away the screen that the other clicks
  // need.
  for (const auto& [button, state] : {std::pair{"[Btn Leaderboard]", "Standings"},
                                      {"[Btn Rewards]", "Rewards"},
                                      {"[Info Btn]", "Help"},
                                      {"[Btn Maingame]", "Play"},
                                      {"[Close Btn]", "Closed"}}) {
    person.Click(button);
    EXPECT_EQ(graph.State(), state) << button;
  }
  Settle();
  EXPECT_FALSE(TournamentScreenController::Current());
}

// A configuration without its lobby or event section leaves the title, cost and state as the template has them.
TEST_F(TournamentLobby, WithoutItsLobbyOrEventSectionShowsTheWalletAndCloses) {
  // Kept aside because the first pass clears the section and the second needs it back.
  const Shared<model::ConfigLobby> lobbies = config->configLobby;
  for (const bool withoutLobbies : {true, false}) {
    SCOPED_TRACE(withoutLobbies ? "no lobby section" : "no event section");
    config->configLobby = withoutLobbies ? nullptr : lobbies;
    if (!withoutLobbies) config->configEvent = nullptr;
    LogIn();
    // The wallet is set after the login and handed to the hub's player controller, so the lobby
    // shows 4,200 whichever section is absent.
    player->playerTournamentChipsBloodBath = 4200;
    hub->Player()->UpdateController(player);
    OpenLobby();
    Settle();
    EXPECT_EQ(TextOf("[Wallet]"), "4,200");
    if (!withoutLobbies) {
      // The cost comes from the lobby section, so it is still 2 when only the event section is
      // gone.
      EXPECT_EQ(TextOf("[Stamina Cost]"), "2");
      Screenshot("tournament_lobby_without_event");
    }
    person.Click("[Close Btn]");
    Settle();
    EXPECT_FALSE(TournamentScreenController::Current());
  }
  EXPECT_THAT(heard, ElementsAre("close", "close"));
}

// Without a row, with the row of a player who has no place yet, or one numbered before any match.
TEST_F(TournamentLobby, ShowsNoStandingWithoutAPlace) {
  LogIn();
  // The last row has rank 1 but a score of 0: a number alone does not make a place.
  for (const auto& row : {Shared<model::LeaderboardPlayer>(), Row(player->_id, -1, 0, -1), Row(player->_id, 1, 0)}) {
    own = row;
    OpenLobby();
    Settle();
    EXPECT_EQ(TextOf("[Rank]"), "-");
    EXPECT_EQ(TextOf("[Total Wins]"), "0");
    EXPECT_EQ(RewardsCounter(), 0);
    TournamentScreenController::Current()->CloseImmediately();
    Settle();
  }
}

using TournamentInfo = test::TournamentTest;

// With three pages, the first two clicks turn to the second and third, and only the third click
// reports the close.
TEST_F(TournamentInfo, TurnsItsPagesAndClosesAfterTheLast) {
  LogIn();
  Open<TournamentInfoScreenController>(
      {.tournamentLobbyType = EVENT, .libraryName = "Tournament Info", .onClose = Hear("close")});
  EXPECT_EQ(TournamentInfoScreenController::Current()->Child("[Content]")->Children().size(), 3u);
  EXPECT_EQ(TextOf("Title"), "Fight for every tile");
  Photograph("tournament_info", [this] {
    TournamentInfoScreenController::Open(
        {.tournamentLobbyType = EVENT, .libraryName = "Tournament Info", .onClose = Hear("close")}, true);
  });
  // Photograph opens the screen again with the same callback, so anything recorded up to here is
  // dropped before the clicks are counted.
  heard.clear();
  person.Click("[Next Btn]");
  EXPECT_EQ(TextOf("Title"), "Climb the standings");
  person.Click("[Next Btn]");
  EXPECT_TRUE(heard.empty());
  person.Click("[Next Btn]");
  EXPECT_THAT(heard, ElementsAre("close"));
}

TEST_F(TournamentInfo, OpenedAgainShowsItsPagesOnce) {
  LogIn();
  const TournamentInfoScreenOption option{.tournamentLobbyType = EVENT, .libraryName = "Tournament Info"};
  Open<TournamentInfoScreenController>(option);
  person.Click("[Next Btn]");
  // Opened while it shows its second page: the pages and dots must be replaced, not added to,
  // which would give 6, and the first page must be back in front.
  TournamentInfoScreenController::Open(option);
  Settle();
  const auto screen = TournamentInfoScreenController::Current();
  EXPECT_EQ(screen->Child("[Content]")->Children().size(), 3u);
  EXPECT_EQ(screen->Child("[Dots Content]")->Children().size(), 3u);
  EXPECT_EQ(TextOf("Title"), "Fight for every tile");
}

// A boss names no info pages of a tournament, so its only button must still close the screen.
TEST_F(TournamentInfo, WithoutPagesTheNextButtonCloses) {
  // A start of -1000 puts the opening one second in the past, so the event is already running.
  ScheduleEvent("BOSS_BLOODBATH", -1000, 3'600'000);
  LogIn();
  Open<TournamentInfoScreenController>({.tournamentLobbyType = "BOSS_BLOODBATH", .onClose = Hear("close")});
  ASSERT_TRUE(TournamentInfoScreenController::Current());
  EXPECT_TRUE(TournamentInfoScreenController::Current()->Child("[Content]")->Children().empty());
  person.Click("[Next Btn]");
  Settle();
  EXPECT_THAT(heard, ElementsAre("close"));
  EXPECT_FALSE(TournamentInfoScreenController::Current());
}

TEST_F(TournamentInfo, ClosesAtOnceForALobbyThatIsNoTournament) {
  LogIn();
  TournamentInfoScreenController::Open({.tournamentLobbyType = "NORMAL", .onClose = Hear("close")});
  RunSeconds(1);
  EXPECT_FALSE(TournamentInfoScreenController::Current());
}

}  // namespace
}  // namespace tilehaven::screens
