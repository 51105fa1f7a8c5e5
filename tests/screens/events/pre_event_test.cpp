/*
 * Checks the pre-event screen, its note and the way from its play button to the join of a table,
 * by driving the screens against a scripted server. A test shapes the configuration, the player
 * and the standings first, because LogIn hands them to the client; then it opens the screen
 * directly or through a graph and reads its nodes by name. The inherited rows and own feed the
 * server's standings, asked records the season and day that a request named, and heard collects
 * the words of the callbacks.
 */
#include "actions/register.h"
#include "core/hub/game_client.h"
#include "engine/canvas/controls/toggle.h"
#include "engine/text/text_label.h"
#include "match_screens/play_modes/chip_boost_screen.h"
#include "match_screens/register.h"
#include "model/config/config_leaderboard.h"
#include "model/config/season_counter.h"
#include "model/messages/table_messages.h"
#include "screens/events/pre_event/pre_event_prompt_screen.h"
#include "screens/events/pre_event/pre_event_screen.h"
#include "screens/events/tournament_test.h"
#include "sim/doubles/scripted_http_client.h"

namespace tilehaven::screens {
namespace {

using test::TestGraph;
using testing::ElementsAre;

constexpr const char* PRE_EVENT = "PREKOM";

class PreEvent : public test::TournamentTest {
 protected:
  // The tournament's qualifiers last three days, of which the second is on.
  PreEvent() {
    config->configEvent->configEvents.At(EVENT)->eventSubseasons = 3;
    // Offsets from now in milliseconds: begun a second ago and over in an hour, which is why the
    // first test reads 59 minutes and some seconds on the timer.
    ScheduleEvent(PRE_EVENT, -1000, 3'600'000);
    config->seasonCounter->seasons = MakeShared<model::SeasonNames>();
    // The tree runs from the tournament to its season, then to the pre-event, then to its days.
    // The days listed are those that have begun: 1 and 2 of three make the second the current one,
    // and a test that needs the last day adds entry 3.
    const auto tournament = (*config->seasonCounter->seasons)[EVENT] = MakeShared<model::SeasonNums>();
    const auto season = (*tournament)[1] = MakeShared<model::SeasonDetail>();
    season->subseasons = MakeShared<model::SeasonNames>();
    const auto days = (*season->subseasons)[PRE_EVENT] = MakeShared<model::SeasonNums>();
    (*days)[1] = MakeShared<model::SeasonDetail>();
    (*days)[2] = MakeShared<model::SeasonDetail>();
    // A key is the last rank of its tier, and a tier begins after the key before it, so 3 followed
    // by 10 gives the ranks 4 to 10.
    config->configLeaderboard->configLeaderboardRankRewards["LEADERBOARD_PREKOM"] = {
        {1, {Gems(300)}}, {2, {Gems(200)}}, {3, {Gems(100)}}, {10, {Gems(50)}}, {50, {Gems(10), Gems(5)}}};
  }

  void OpenPreEvent() {
    Open<PreEventScreenController>({.PreEventID = PRE_EVENT, .onClose = Hear("close"), .onPlay = Hear("play")});
    Settle();
  }
  // Needs the screen to be open, since the search starts from the current controller.
  static ui::Node Find(std::string_view name) { return PreEventScreenController::Current()->Child(name); }
  static Handle<engine::Toggle> Day(int day) {
    return Find("[Days Toggle]")->FindDescendant(Format("[Btn Day {0}]", day))->Get<engine::Toggle>();
  }
  // Positions here match those in LitRewards, as both walk the same children in the same order.
  static std::vector<std::string> RewardRanges() {
    std::vector<std::string> ranges;
    for (const auto& entry : Find("[Rewards List]")->Children()) {
      ranges.push_back(entry->FindDescendant("[Rank]")->Get<engine::TextLabel>()->Text());
    }
    return ranges;
  }
  static std::vector<bool> LitRewards() {
    std::vector<bool> lit;
    for (const auto& entry : Find("[Rewards List]")->Children())
      lit.push_back(entry->FindDescendant("[Highlight]")->IsActive());
    return lit;
  }
  // Counts active rows only, since the list keeps the ones it no longer needs: after a change from
  // five players to three it still has five children.
  static int RowsShown() {
    int shown = 0;
    for (const auto& row : Find("[Players List]")->Children()) shown += row->IsActive() ? 1 : 0;
    return shown;
  }
};

TEST_F(PreEvent, ShowsTheDayThatIsOnWithItsStandingsAndPrizes) {
  rows = {Row("a", 1, 50'000), Row("b", 2, 20'000), Row(player->_id, 7, 7'000)};
  // Rank 7 falls in the tier 4-10, so the fourth reward is the one expected to be lit.
  own = rows.back();
  LogIn();
  OpenPreEvent();
  EXPECT_TRUE(Day(2)->IsOn());
  EXPECT_FALSE(Day(1)->IsOn());
  EXPECT_TRUE(Day(1)->IsInteractable());
  EXPECT_FALSE(Day(3)->IsInteractable());
  EXPECT_EQ(TextOf("[Btn Day 3]/[Day Label]"), "Day 3");
  EXPECT_EQ(TextOf("[Timer Label]"), "Ends in");
  EXPECT_THAT(TextOf("[Timer]"), testing::MatchesRegex("59:[0-9]{2}"));
  EXPECT_EQ(TextOf("[Rewards Label]"), "Day 2 Rewards");
  EXPECT_TRUE(person.Sees("[Play Btn]"));
  ASSERT_FALSE(asked.empty());
  // The request names the season first and the day after it: season 1, day 2.
  EXPECT_EQ(asked.back(), (std::vector<int>{1, 2}));

  EXPECT_EQ(RowsShown(), 3);
  EXPECT_EQ(TextOf("[Place Label]"), "7");
  EXPECT_EQ(TextOf("[Your Panel]/[Wallet Amount]"), "$7,000");
  EXPECT_THAT(RewardRanges(), ElementsAre("1", "2", "3", "4-10", "11-50"));
  EXPECT_THAT(LitRewards(), ElementsAre(false, false, false, true, false));
  Photograph("pre_event",
             [this] { PreEventScreenController::Open({.PreEventID = PRE_EVENT, .onPlay = Hear("play")}, true); });
  // The picture is taken of a screen opened anew, so the list is emptied to leave only what the
  // coming click reports.
  heard.clear();
  person.Click("[Play Btn]");
  EXPECT_THAT(heard, ElementsAre("play"));
}

// A null among the rows is no player, and takes no row.
TEST_F(PreEvent, APastDayHasEndedAndItsOwnStandings) {
  rows = {Row("a", 1, 50'000), Row("b", 2, 20'000), nullptr, Row("c", 3, 100), Row("d", 4, 90), Row("e", 5, 80)};
  LogIn();
  OpenPreEvent();
  EXPECT_EQ(RowsShown(), 5);
  // This test sets no row of the player's own, so the panel stays hidden and no tier is lit.
  EXPECT_FALSE(person.Sees("[Your Panel]"));
  EXPECT_THAT(LitRewards(), ElementsAre(false, false, false, false, false));

  // Keeps a, b, the null and c, which makes three players out of four entries.
  rows.resize(4);
  person.Click("[Btn Day 1]");
  Settle();
  EXPECT_EQ(asked.back(), (std::vector<int>{1, 1}));
  EXPECT_EQ(TextOf("[Timer Label]"), "Ended");
  EXPECT_FALSE(person.Sees("[Timer]"));
  EXPECT_EQ(TextOf("[Rewards Label]"), "Day 1 Rewards");
  EXPECT_EQ(RowsShown(), 3);
  EXPECT_EQ(Find("[Players List]")->Children().size(), 5u);
}

TEST_F(PreEvent, ALateReplyForADayLeftFillsNothing) {
  LogIn();
  OpenPreEvent();
  // Replaces the standings after the screen has opened, with replies that tell the days apart: day
  // 1 has five rows and day 2 has two.
  server.Answer<model::request::RequestLeaderboard, model::response::ResponseLeaderboard>(
      [](const auto& request, auto& reply) {
        const int day = request.requestSeasonAndSubseasons->back();
        for (int rank = 1; rank <= (day == 1 ? 5 : 2); ++rank) {
          reply.responseLeaderboard.push_back(Row(Format("day{0}-{1}", day, rank), rank, day * 1000 - rank));
        }
      });
  // The first day's standings take longer to come than the second's.
  const auto gameServer = platform.Http().handler;
  // Goes down by one with each request, so the first one, for day 1, is held back two seconds more
  // and the later ones pass unchanged.
  int slowOnes = 1;
  platform.Http().handler = [&](const platform::HttpRequest& request) {
    sim::HttpReply reply = gameServer(request);
    if (slowOnes-- > 0) reply.delay = reply.delay + TimeSpan::FromSeconds(2);
    return reply;
  };
  person.Click("[Btn Day 1]");
  person.Click("[Btn Day 2]");
  RunSeconds(3);
  // The wrapper refers to locals of this test, so the former handler is put back before they are
  // gone.
  platform.Http().handler = gameServer;
  EXPECT_TRUE(Day(2)->IsOn());
  EXPECT_EQ(RowsShown(), 2);
  // Rank 1 of day 2 scores 2 * 1000 - 1 = 1999. Had the late reply for day 1 been taken, there
  // would be five rows and $999 here.
  EXPECT_EQ(TextOf("[Players List]/[Player 1]/[Wallet Amount]"), "$1,999");
}

TEST_F(PreEvent, AFirstTierOfManyRanksReachesDownToTheFirst) {
  // With no key before 10 the first tier counts from rank 1, and a player at rank 1 lights it
  // although no tier ends there.
  config->configLeaderboard->configLeaderboardRankRewards["LEADERBOARD_PREKOM"] = {{10, {Gems(50)}}, {50, {Gems(10)}}};
  own = Row(player->_id, 1, 900);
  LogIn();
  OpenPreEvent();
  EXPECT_THAT(RewardRanges(), ElementsAre("1-10", "11-50"));
  EXPECT_THAT(LitRewards(), ElementsAre(true, false));
}

TEST_F(PreEvent, TheNextDayOpensToAVisitOnceTheDayIsOver) {
  // The day began two hours ago and ended a second ago, while the season still lists only days 1
  // and 2 as begun.
  ScheduleEvent(PRE_EVENT, -7'200'000, -1'000);
  LogIn();
  OpenPreEvent();
  EXPECT_FALSE(person.Sees("[Play Btn]"));
  EXPECT_EQ(TextOf("[Timer Label]"), "Ended");
  RunSeconds(0.5);
  ASSERT_TRUE(Day(3)->IsInteractable());
  person.Click("[Btn Day 3]");
  RunSeconds(0.5);
  EXPECT_EQ(TextOf("[Timer Label]"), "Ready in");
  EXPECT_TRUE(person.Sees("[Timer]"));
  EXPECT_TRUE(person.Sees("[Starting Soon Label]"));
  Screenshot("pre_event_next_day");
}

TEST_F(PreEvent, ReportsItsButtonsToTheGraph) {
  LogIn();
  // $main names a graph variable that the screen fills with the tournament's event. The event
  // handlers stand outside the states, so a button is heard whichever state the graph is in, and
  // the screen stays open from one click to the next.
  const TestGraph graph(R"(
    <String name="main"/>
    <State name="Open">
      <OpenPreEventScreen eventId="PREKOM" onLeaderboardClicked="standings" mainEventType="$main" onInfoClicked="info"
                          onClose="closed"/>
    </State>
    <State name="Standings"/> <State name="Info"/> <State name="Closed"/>
    <On event="standings" go="Standings"/> <On event="info" go="Info"/> <On event="closed" go="Closed"/>)");
  WaitFor<PreEventScreenController>();
  person.Click("[Leaderboard Btn]");
  EXPECT_EQ(graph.State(), "Standings");
  EXPECT_EQ(graph.Get<std::string>("main"), EVENT);
  person.Click("[Info Btn]");
  EXPECT_EQ(graph.State(), "Info");
  person.Click("[Close Btn]");
  EXPECT_EQ(graph.State(), "Closed");
}

// The last day ends while the note is open: the screen closes itself, and the flow that opened it returns.
TEST_F(PreEvent, EndingUnderItsNoteHandsTheMenuBack) {
  const auto days = (*(*(*config->seasonCounter->seasons)[EVENT])[1]->subseasons)[PRE_EVENT];
  (*days)[3] = MakeShared<model::SeasonDetail>();
  // Day 3 of three has one second left, so the four seconds run below go past its end.
  ScheduleEvent(PRE_EVENT, -82'798'000, 1000);
  // Both registrations come before the graph, since it runs the menu's own pre-event graph instead
  // of states written out here.
  actions::RegisterActions(registries);
  match_screens::RegisterMatchScreens(registries);
  LogIn();
  const TestGraph graph(R"(<String name="preEventType" global="true" value="PREKOM"/>
    <State name="Pre Event" next="Back"><RunGraph graph="graphs/menu/pre_event"/></State><State name="Back"/>)");
  WaitFor<PreEventScreenController>();
  person.Click("[Info Btn]");
  WaitFor<PreEventPromptScreenController>();
  RunSeconds(4);
  EXPECT_FALSE(PreEventScreenController::Current());
  // Reached through next, which the outer state follows when the nested graph ends.
  EXPECT_EQ(graph.State(), "Back");
  EXPECT_FALSE(PreEventPromptScreenController::Current());
}

// Its Play leads to the boosts and the queue of the tournament's lobby, and caches the join of that lobby.
TEST_F(PreEvent, ADayIsPlayedInTheLobbyOfItsTournament) {
  player->playerStamina = 10;
  actions::RegisterActions(registries);
  match_screens::RegisterMatchScreens(registries);
  LogIn();
  const TestGraph graph(R"(<String name="preEventType" global="true" value="PREKOM"/>
    <State name="Pre Event" next="Back"><RunGraph graph="graphs/menu/pre_event"/></State><State name="Back"/>)");
  WaitFor<PreEventScreenController>();
  person.Click("[Play Btn]");
  WaitFor<match_screens::ChipBoostScreenController>();
  Settle();
  // The path names the screen as well, because the pre-event screen has a play button of the same
  // name.
  person.Click("Chip Boost Screen/[Play Btn]");
  const auto join = gameClient->CachedRequestJoinTable();
  ASSERT_TRUE(join);
  EXPECT_EQ(EnumName(join->requestLobbyType), EVENT);
  EXPECT_EQ(join->requestLobbyNum, 1);
}

TEST_F(PreEvent, ClosesForAnEventItDoesNotKnow) {
  LogIn();
  PreEventScreenController::Open({.PreEventID = "PRENOTHING", .onClose = Hear("close")});
  RunSeconds(1);
  EXPECT_FALSE(PreEventScreenController::Current());
}

using PreEventPrompt = test::TournamentTest;

// The alias gives this test a suite name of its own on the tournament fixture, without the days
// and prizes that PreEvent sets up; the note shows only the words it is given.
TEST_F(PreEventPrompt, ShowsItsWordsAndReportsTheClose) {
  Open<PreEventPromptScreenController>({.title = "Qualifiers",
                                        .subtitle = "A few days to earn your seat",
                                        .message = "Each day has its own standings.",
                                        .onClose = Hear("close")});
  EXPECT_EQ(TextOf("[Title Label]"), "Qualifiers");
  EXPECT_EQ(TextOf("[Subtitle]"), "A few days to earn your seat");
  EXPECT_EQ(TextOf("[Message]"), "Each day has its own standings.");
  Screenshot("pre_event_prompt");
  person.Click("[Close Btn]");
  Settle();
  EXPECT_THAT(heard, ElementsAre("close"));
}

}  // namespace
}  // namespace tilehaven::screens
