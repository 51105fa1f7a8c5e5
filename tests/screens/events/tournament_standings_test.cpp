/*
 * Checks the screens around a tournament's standings: the leaderboard with its podium and
 * neighbours, the reward tiers with their milestone tab, and the gallery of avatar frames. Tests
 * put rows into a fake server and tiers into the config, log in, open a screen and read its
 * entries by position, since entries of a list share the names of their children. The last
 * acknowledged milestone is kept in the preferences and decides what the rewards counter shows.
 * Reopening is tried on several screens, because entries added twice would show there.
 */
#include "actions/register.h"
#include "base/run_state_fwd.h"
#include "core/events/event_mode_controller.h"
#include "core/events/leaderboard_controller.h"
#include "engine/text/text_label.h"
#include "match/register.h"
#include "match_screens/register.h"
#include "model/config/config_avatar.h"
#include "model/config/config_leaderboard.h"
#include "platform/preferences.h"
#include "screens/events/tournament/tournament_leaderboard_screen.h"
#include "screens/events/tournament/tournament_reward_screen.h"
#include "screens/events/tournament/tournament_screen.h"
#include "screens/events/tournament/tournament_view_frame_popup_screen.h"
#include "screens/events/tournament_test.h"
#include "screens/shell/menu/notify_counter.h"
#include "views/badge/player_avatar_frame_view_controller.h"

namespace tilehaven::screens {
namespace {

using test::TestGraph;
using testing::ElementsAre;

using TournamentLeaderboard = test::TournamentTest;

TEST_F(TournamentLeaderboard, PutsTheTopOnThePodiumAndThePlayersNeighboursBelow) {
  // The last number of a row is the score of the next player above, from which the points still to
  // win are worked out. Places 1 and 2 go to the podium; the neighbours make up the list.
  rows = {Row("a", 1, 90'000), Row("b", 2, 40'000, 90'000)};
  nearby = {Row("c", 6, 12'000, 15'500), Row(player->_id, 7, 11'000, 12'000), Row("d", 8, 11'000, 11'000)};
  LogIn();
  Open<TournamentLeaderboardScreenController>(
      {.leaderboardType = BOARD, .onClose = Hear("close"), .framePrefix = "bloodbath"});
  Settle();
  EXPECT_EQ(TextOf("[Leaderboard Title]"), "Bloodbath Standings");
  EXPECT_EQ(TextOf("[Player 1]/[Winnings]"), "90,000");
  EXPECT_EQ(TextOf("[Player 2]/[Rank]"), "2");
  const auto second = TournamentLeaderboardScreenController::Current()->Child("[Player 2]");
  // The prefix from the option and the place make the frame's name: bloodbath and 2 give
  // bloodbath_2nd.
  EXPECT_EQ(second.Get<TournamentPlayerStatsViewController>()->playerFramePath, "bloodbath_2nd");

  // An empty third place.
  EXPECT_EQ(TextOf("[Player 3]/[Rank]"), "-");
  EXPECT_EQ(TextOf("[Player 3]/[Winnings]"), "-");
  EXPECT_FALSE(person.Sees("[Player 3]/[Player Rectangular Frame Avatar]"));
  EXPECT_TRUE(person.Sees("[Player 3]/[Your Highlight]"));

  const auto& list = TournamentLeaderboardScreenController::Current()->Child("[Players List]")->Children();
  ASSERT_EQ(list.size(), 3u);
  // Looks inside one entry only, so the same child name can be read from each row in turn.
  const auto row = [&](int index, std::string_view child) { return ui::Node(list[index]->FindDescendant(child)); };
  // 15,500 - 12,000 = 3,500, written without a separator, unlike the winnings.
  EXPECT_EQ(row(0, "[Next Player Points]").Get<engine::TextLabel>()->Text(), "3500");
  EXPECT_TRUE(row(1, "[Your Highlight]")->IsActive());
  EXPECT_FALSE(row(0, "[Your Highlight]")->IsActive());
  // This row's score equals the one above it, 11,000, so the gap is 0 and a dash is shown.
  EXPECT_EQ(row(2, "[Next Player Points]").Get<engine::TextLabel>()->Text(), "-");
  // Place 6 is off the podium, so it gets the common frame whatever the prefix.
  EXPECT_EQ(list[0]->Get<TournamentPlayerStatsViewController>()->playerFramePath, "majorrank_1");
  Photograph("tournament_leaderboard", [this] {
    TournamentLeaderboardScreenController::Open(
        {.leaderboardType = BOARD, .onClose = Hear("close"), .framePrefix = "bloodbath"}, true);
  });

  Screenshot("tournament_leaderboard_21x9", 1680, 720);

  // Opened again while it shows, it lists each row once.
  TournamentLeaderboardScreenController::Open({.leaderboardType = BOARD, .onClose = Hear("close")});
  Settle();
  EXPECT_EQ(TournamentLeaderboardScreenController::Current()->Child("[Players List]")->Children().size(), 3u);

  // Opening again and taking pictures may have recorded closes of their own, so the list is
  // emptied before the click.
  heard.clear();
  person.Click("[Close Btn]");
  Settle();
  // Its button, and again as it goes.
  EXPECT_THAT(heard, ElementsAre("close", "close"));
  EXPECT_FALSE(TournamentLeaderboardScreenController::Current());
}

// Before any match the rows come numbered all the same, on no winnings: none of them has a place or a podium frame.
TEST_F(TournamentLeaderboard, GivesNoPlaceToRowsThatHaveWonNothing) {
  // The ranks 1 to 3 are filled in on purpose: a score of 0 must outweigh them, for the texts as
  // well as for the frames.
  rows = {Row("a", 1, 0), Row(player->_id, 2, 0), Row("b", 3, 0)};
  LogIn();
  Open<TournamentLeaderboardScreenController>(
      {.leaderboardType = BOARD, .onClose = Hear("close"), .framePrefix = "bloodbath"});
  Settle();
  for (const char* podium : {"[Player 1]", "[Player 2]", "[Player 3]"}) {
    SCOPED_TRACE(podium);
    EXPECT_EQ(TextOf(Format("{0}/[Rank]", podium)), "-");
    EXPECT_EQ(TextOf(Format("{0}/[Winnings]", podium)), "-");
    const auto view = TournamentLeaderboardScreenController::Current()->Child(podium);
    EXPECT_EQ(view.Get<TournamentPlayerStatsViewController>()->playerFramePath, "majorrank_1");
  }
  Screenshot("tournament_leaderboard_before_any_match");
}

// The lobby reads only the podium; the standings that it leads to, within the cache's time, still list the neighbours,
// and a null among them is no row.
TEST_F(TournamentLeaderboard, TheLobbysPodiumDoesNotServeTheStandings) {
  // Four rows are offered, with scores from 99,999 down to 99,996, so a request for three and one
  // for more get different answers.
  for (int place = 1; place <= 4; ++place) rows.push_back(Row(Format("top{0}", place), place, 100'000 - place));
  nearby = {Row("c", 6, 12'000, 15'500), nullptr, Row(player->_id, 7, 11'000, 12'000), Row("d", 8, 11'000, 11'000)};
  // Index 2 is the player's row, because the null takes index 1.
  own = nearby[2];
  server.Answer<model::request::RequestLeaderboard, model::response::ResponseLeaderboard>(
      [this](const auto& request, auto& reply) {
        // Honours the lengths asked for, as the difference between the two requests is the point
        // of the test: 3 gives three rows, 7 gives all four.
        const size_t top = std::min<size_t>(rows.size(), request.requestLeaderboardLength);
        reply.responseLeaderboard.assign(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(top));
        // The list of neighbours is present but empty when none were asked for, so a reply to the
        // lobby must not be taken as proof that the player has no neighbours.
        reply.responseNearbyLeaderboard.emplace();
        if (request.requestNearbyLeaderboardLength > 0) reply.responseNearbyLeaderboard = nearby;
        reply.responseLeaderboardPlayer = own;
      });
  // The graph's own graphs name the table's screens and the actions.
  match::RegisterMatch(registries);
  match_screens::RegisterMatchScreens(registries);
  actions::RegisterActions(registries);
  LogIn();
  // The two global variables are set in Start, before the next state runs the tournament graph
  // that reads them.
  const TestGraph graph(R"(<String name="lobbyType" global="true"/> <Int name="lobbyId" global="true"/>
    <State name="Start" next="Tournament">
      <Set variable="$lobbyType" value="TOURNAMENT_BLOODBATH"/><Set variable="$lobbyId" value="1"/>
    </State>
    <State name="Tournament"><RunGraph graph="graphs/menu/tournament"/></State>)");
  WaitFor<TournamentScreenController>();
  Settle();
  EXPECT_EQ(TextOf("[Rank]"), "7");
  person.Click("[Btn Leaderboard]");
  const auto standings = WaitFor<TournamentLeaderboardScreenController>();
  Settle();
  std::vector<std::pair<int, int>> lengths;
  for (const auto& request : server.Received<model::request::RequestLeaderboard>()) {
    // Requests for other boards are passed over, so they cannot upset the count.
    if (EnumName(request->requestLeaderboardType) != BOARD) continue;
    lengths.emplace_back(request->requestLeaderboardLength, request->requestNearbyLeaderboardLength);
  }
  // The lobby asks for 3 rows and no neighbours, the standings for 7 and 5. A single pair here
  // would mean that the standings were served from the lobby's cached reply.
  EXPECT_THAT(lengths, ElementsAre(std::pair(3, 0), std::pair(7, 5)));
  const auto& list = standings->Child("[Players List]")->Children();
  // Neither the null nor the fourth of the top rows is listed: only the three neighbours remain,
  // with the player in the middle.
  ASSERT_EQ(list.size(), 3u);
  EXPECT_TRUE(list[1]->FindDescendant("[Your Highlight]")->IsActive());
  EXPECT_EQ(TextOf("[Player 3]/[Rank]"), "3");
  person.Click("[Close Btn]");
  Settle();
  EXPECT_FALSE(TournamentLeaderboardScreenController::Current());
  // Closing the standings leads back to the lobby.
  EXPECT_TRUE(TournamentScreenController::Current());
}

TEST_F(TournamentLeaderboard, StaysEmptyForABoardItDoesNotKnow) {
  LogIn();
  // Counted after the login, so that only a request made by the screen could change it.
  const int asked = server.Count<model::request::RequestLeaderboard>();
  for (const std::string type : {"", "LEADERBOARD_OF_NOTHING"}) {
    // The error differs by case: an empty type is reported as null, an unknown one by its name.
    test::AllowErrors(type.empty() ? "LeaderboardType cannot be null!" : "Invalid leaderboard type: " + type);
    Open<TournamentLeaderboardScreenController>({.leaderboardType = type});
    Settle();
    EXPECT_TRUE(TournamentLeaderboardScreenController::Current()->Child("[Players List]")->Children().empty());
    EXPECT_EQ(server.Count<model::request::RequestLeaderboard>(), asked);
    TournamentLeaderboardScreenController::Current()->CloseImmediately();
    Settle();
  }
}

// Needs no server or screen, since the name depends only on the prefix and the rank. Places 1 to 3
// get a frame of the event; 0, -1 and places from 4 on, tried here with 7, share the common one.
TEST(TournamentPlayerStats, NamesThePlacingFrames) {
  TournamentPlayerStatsViewController row;
  row.eventFramePrefix = "p";
  const std::pair<int, const char*> cases[] = {{1, "p_1st"},       {2, "p_2nd"},        {3, "p_3rd"},
                                               {0, "majorrank_1"}, {-1, "majorrank_1"}, {7, "majorrank_1"}};
  for (const auto& [rank, frame] : cases) EXPECT_EQ(row.GetPlayerFrameName(rank), frame) << rank;
}

class TournamentRewards : public test::TournamentTest {
 protected:
  TournamentRewards() {
    const auto frame = [](const char* id) {
      return MakeShared<model::GameCurrency>(model::CurrencyType::BORDER, id, 1);
    };
    auto& tiers = config->configLeaderboard->configLeaderboardRankRewards[BOARD];
    // Each key is the last place of its tier, and a tier begins one after the key before it: 10
    // follows 3 and so covers places 4 to 10. The first tier holds two frames, to see which of
    // them is drawn.
    tiers = {{1, {Gems(500), frame("bloodbath_1st"), frame("bloodbath_2nd")}},
             {2, {Gems(300), frame("bloodbath_2nd")}},
             {3, {Gems(200), frame("bloodbath_3rd")}},
             {10, {Gems(100)}},
             {25, {Gems(50), MakeShared<model::GameCurrency>(model::CurrencyType::CHIPS, "", 20'000)}},
             {100, {Gems(20)}}};
    // Here the keys are lower bounds: a tier begins at its score and runs up to the next key.
    config->configLeaderboard->configLeaderboardScoreRewards[BOARD] = {
        {1'000, {Gems(5)}}, {5'000, {Gems(10)}}, {20'000, {Gems(50)}}};
  }

  // Settles before returning, so the standings have come and the tiers are laid out when a test
  // reads them.
  Handle<TournamentRewardScreenController> OpenRewards() {
    Open<TournamentRewardScreenController>(
        {.tournamentLobbyType = EVENT,
         .numOnLeftTier = 5,
         .onClose = Hear("close"),
         .onClickFrame = {NO_OWNER, [this](const std::string& id) { heard.push_back(id); }}});
    Settle();
    return TournamentRewardScreenController::Current();
  }
  // Gives the place texts in the order of the entries, so a comparison checks the order and the
  // count together.
  static std::vector<std::string> Column(std::string_view name) {
    std::vector<std::string> places;
    for (const auto& entry : TournamentRewardScreenController::Current()->Child(name)->Children()) {
      places.push_back(entry->FindDescendant("[Place]")->Get<engine::TextLabel>()->Text());
    }
    return places;
  }
  static bool Lit(const Handle<engine::SceneObject>& entry) { return entry->FindDescendant("[Highlight]")->IsActive(); }
};

TEST_F(TournamentRewards, LaysTheTiersOutAndLightsThePlayersOwn) {
  // Place 7 falls into the tier of places 4 to 10, the first entry of the left column.
  own = Row(player->_id, 7, 7'000);
  LogIn();
  const auto screen = OpenRewards();
  EXPECT_THAT(Column("[Left Column]"), ElementsAre("4th-10th", "11th-25th"));
  EXPECT_THAT(Column("[Right Column]"), ElementsAre("26th-100th"));
  EXPECT_TRUE(Lit(screen->Child("[Left Column]")->ChildAt(0)));
  EXPECT_FALSE(Lit(screen->Child("[Left Column]")->ChildAt(1)));
  EXPECT_FALSE(Lit(*screen->Child("[Top 1]")));
  EXPECT_TRUE(person.Sees("[Left Column]/[CHIPS]"));
  EXPECT_EQ(TextOf("[Top 1]/[GEMS]/[Amount]"), "500");
  Photograph("tournament_rewards", [this] { OpenRewards(); });
  // Read once more after the screen was opened again, since tiers added a second time would show
  // here.
  EXPECT_THAT(Column("[Right Column]"), ElementsAre("26th-100th"));

  // Of two frames, the first alone is drawn, and opens the gallery.
  person.Click("[Top 1]/[BORDER]");
  EXPECT_EQ(heard.back(), "bloodbath_1st");
}

// Without a row, or with the row of a player who has no place yet.
TEST_F(TournamentRewards, LightsNoTierForAPlayerWithoutAPlace) {
  LogIn();
  for (const auto& row : {Shared<model::LeaderboardPlayer>(), Row(player->_id, -1, 0)}) {
    own = row;
    // The row has changed since the login, so the standings are read again before the screen
    // opens; otherwise the second pass could still see the reply of the first.
    hub->Leaderboard()->GetLeaderboardData(model::LeaderboardType::LEADERBOARD_TOURNAMENT_BLOODBATH, 7, 0, {}, {}, true,
                                           true, false, true);
    Settle();
    const auto screen = OpenRewards();
    for (const std::string name : {"[Top 1]", "[Top 2]", "[Top 3]"}) EXPECT_FALSE(Lit(*screen->Child(name))) << name;
    for (const auto& entry : screen->Child("[Left Column]")->Children()) EXPECT_FALSE(Lit(entry));
    screen->CloseImmediately();
    Settle();
  }
}

TEST_F(TournamentRewards, TheMilestoneTabAcknowledgesTheTierReached) {
  // 7,000 lies between 5,000 and 20,000, so two of the three tiers are reached.
  own = Row(player->_id, 7, 7'000);
  LogIn();
  Use<platform::Preferences>().SetInt("game.previousMilestoneTier", 1);
  const auto screen = OpenRewards();
  // Opening the screen alone acknowledges nothing: the counter stands until the milestone tab is
  // clicked.
  EXPECT_EQ(screen->Child("[Rewards Btn]").Get<NotifyCounterViewController>()->Counter, 2);

  person.Click("[Rewards Btn]");
  Settle();
  // The tab stores the tier it has shown, which is what clears the counter here and in the lobby.
  EXPECT_EQ(Use<platform::Preferences>().GetInt("game.previousMilestoneTier"), 2);
  EXPECT_EQ(screen->Child("[Rewards Btn]").Get<NotifyCounterViewController>()->Counter, 0);
  EXPECT_EQ(TextOf("[Total Wins Amount]"), "7000");
  // The highest tier comes first, so row 0 is the one from 20,000 and row 2 the one from 1,000.
  const auto& tiers = (*screen->Child("[Milestone Rewards Container]")->FindDescendant("[Tiers Container]")).Children();
  ASSERT_EQ(tiers.size(), 3u);
  const auto text = [&](int row, std::string_view child) -> std::string {
    return tiers[row]->FindDescendant(child)->Get<engine::TextLabel>()->Text();
  };
  const auto shown = [&](int row, std::string_view child) { return tiers[row]->FindDescendant(child)->IsActive(); };
  // The top tier has no upper bound. Thousands are shortened from 5K on, while 1000 is written
  // out.
  EXPECT_EQ(text(0, "[Points]"), "Above 20K");
  EXPECT_EQ(text(1, "[Points]"), "5K - 20K");
  EXPECT_EQ(text(2, "[Points]"), "1000 - 5K");
  EXPECT_TRUE(shown(0, "[Unlock Details]"));
  // 20,000 - 7,000 = 13,000 are still to be won. A tier already reached hides these details.
  EXPECT_EQ(text(0, "[Points Left]"), "13000");
  EXPECT_FALSE(shown(1, "[Unlock Details]"));
  // Only the tier that the player stands in is lit, not the lower one that was passed on the way.
  EXPECT_THAT((std::array{shown(0, "[Highlight]"), shown(1, "[Highlight]"), shown(2, "[Highlight]")}),
              ElementsAre(false, true, false));
  EXPECT_EQ(text(1, "[Amount]"), "x 10");
  Photograph("tournament_milestones", [this] {
    OpenRewards();
    person.Click("[Rewards Btn]");
  });
}

// The player opens the milestone tab before the standings come: the tab waits for them to acknowledge a tier, and
// the rank tab, hidden meanwhile, is filled all the same.
TEST_F(TournamentRewards, TheTabsWaitForTheStandings) {
  own = Row(player->_id, 7, 25'000);
  LogIn();
  Use<platform::Preferences>().SetInt("game.previousMilestoneTier", 2);
  // Set after the login, so that only the replies asked for from here on take two seconds.
  platform.Http().latency = TimeSpan::FromSeconds(2);
  // Opened without OpenRewards, whose Settle might let the reply arrive before the click.
  Open<TournamentRewardScreenController>({.tournamentLobbyType = EVENT, .numOnLeftTier = 5});
  person.Click("[Rewards Btn]");
  // Nothing may be stored yet: without the standings the tier reached is not known.
  EXPECT_EQ(Use<platform::Preferences>().GetInt("game.previousMilestoneTier"), 2);

  RunSeconds(3);
  // After 3 seconds the reply is in. 25,000 reaches all three tiers, so tier 3 is stored without
  // another click.
  EXPECT_EQ(Use<platform::Preferences>().GetInt("game.previousMilestoneTier"), 3);
  const auto screen = TournamentRewardScreenController::Current();
  EXPECT_EQ(screen->Child("[Rewards Btn]").Get<NotifyCounterViewController>()->Counter, 0);
  EXPECT_EQ(TextOf("[Total Wins Amount]"), "25000");
  person.Click("[Leaderboard Btn]");
  EXPECT_THAT(Column("[Left Column]"), ElementsAre("4th-10th", "11th-25th"));
  EXPECT_TRUE(Lit(screen->Child("[Left Column]")->ChildAt(0)));
}

TEST_F(TournamentRewards, ClosesWithoutRankRewards) {
  // Only the rank rewards go; the milestone rewards remain, and they alone do not keep the screen
  // open.
  config->configLeaderboard->configLeaderboardRankRewards.clear();
  LogIn();
  test::AllowErrors("No rank rewards can be found for LEADERBOARD_TOURNAMENT_BLOODBATH");
  const TestGraph graph(R"(
    <State name="Rewards"><OpenTournamentRewardScreen tournamentLobbyType="TOURNAMENT_BLOODBATH" onClose="->Closed"/></State>
    <State name="Closed"/>)");
  RunSeconds(2);
  // The screen must report its closing as well as go, or the graph would be stuck in Rewards.
  EXPECT_EQ(graph.State(), "Closed");
  EXPECT_FALSE(TournamentRewardScreenController::Current());
}

class TournamentFrames : public test::TournamentTest {
 protected:
  TournamentFrames() {
    // Each tier names the frame that follows it. No tier is made for bloodbath_1st, so the chain
    // ends there.
    const auto tier = [this](const char* frame, const char* next) {
      auto& properties = config->configAvatar->configBorderTiers[frame];
      properties = MakeShared<model::ConfigAvatar::BorderTierProperties>();
      properties->maxLevel = 1;
      properties->nextTierBorder = next;
    };
    tier("bloodbath_3rd", "bloodbath_2nd");
    tier("bloodbath_2nd", "bloodbath_1st");
  }
};

TEST_F(TournamentFrames, GivesEachFrameOfTheChainItsOwnPage) {
  LogIn();
  const TestGraph graph(R"(
    <String name="frame" value="bloodbath_3rd"/>
    <State name="Gallery"><OpenTournamentViewFramePopupScreen frameID="$frame" onClose="->Closing"/></State>
    <State name="Closing"><CloseTournamentViewFramePopupScreen/></State>)");
  WaitFor<TournamentViewFramePopupScreenController>();
  // Starting from the third frame the chain is bloodbath_3rd, bloodbath_2nd, bloodbath_1st, hence
  // three pages.
  EXPECT_EQ(TextOf("[Page]"), "1/3");
  EXPECT_FALSE(person.Sees("[Page Left]"));
  // Counts the frames in the container: turning a page must replace the frame, not add one beside
  // it.
  const auto framesShown = [] {
    return TournamentViewFramePopupScreenController::Current()->Child("[Frames Container]")->Children().size();
  };
  EXPECT_EQ(framesShown(), 1u);
  Photograph("tournament_frames");
  person.Click("[Page Right]");
  person.Click("[Page Right]");
  EXPECT_EQ(TextOf("[Page]"), "3/3");
  EXPECT_FALSE(person.Sees("[Page Right]"));
  EXPECT_EQ(framesShown(), 1u);
  person.Click("[Page Left]");
  EXPECT_EQ(TextOf("[Page]"), "2/3");

  person.Click("[Close Btn]");
  Settle();
  // The close button takes the graph to Closing, whose action closes the gallery.
  EXPECT_EQ(graph.State(), "Closing");
  EXPECT_FALSE(TournamentViewFramePopupScreenController::Current());
}

TEST_F(TournamentFrames, OpenedAgainStartsOnTheNewFrame) {
  LogIn();
  Open<TournamentViewFramePopupScreenController>({.frameID = "bloodbath_3rd"});
  // The new chain starts at bloodbath_2nd and has only bloodbath_1st after it. Pages left over
  // from the first opening would make the total greater than 2.
  TournamentViewFramePopupScreenController::Open({.frameID = "bloodbath_2nd"});
  Settle();
  EXPECT_EQ(TextOf("[Page]"), "1/2");
  person.Click("[Page Right]");
  EXPECT_EQ(TextOf("[Page]"), "2/2");
  EXPECT_FALSE(person.Sees("[Page Right]"));
}

}  // namespace
}  // namespace tilehaven::screens
