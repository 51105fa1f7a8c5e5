/*
 * Drives the player's profile screen by clicks and reads back its texts and the events it reports.
 * The fixture gives the player known figures; a test alters them where it needs to, logs in and
 * then opens the screen. In all but the last test a small state graph does the opening. It has one
 * state for each event, so the state it is in tells which event came, and its variables hold the
 * avatar or frame that was chosen.
 */
#include <map>
#include <string>

#include "core/player/player_controller.h"
#include "engine/canvas/image.h"
#include "model/player/achievement.h"
#include "model/player/player_match_stats.h"
#include "platform/preferences.h"
#include "screens/cosmetics/profile/player_profile_screen.h"
#include "screens/shell/shell_test.h"
#include "support/log_watch.h"

namespace tilehaven::screens {
namespace {

using testing::ElementsAre;

class Profile : public test::ShellTest {
 protected:
  Profile() {
    player->playerName = "Mei Lin";
    player->playerAvatar = "panda";
    player->playerAvatars = {{"panda", 1}, {"tiger", 1}, {"fox", 1}};
    player->playerEquippedBorder = "majorrank_1";
    player->playerBorders = {{"majorrank_1", 1}, {"majorrank_2", 1}};
    player->playerRank = 201;
    player->playerLevel = 6;
    player->playerExp = 40;
    player->playerExpToLevel = 100;
    player->playerHighestChips = 1'234'567;
    player->playerBestLeaderboardRanks["LEADERBOARD_TOURNAMENT_KOM"] = 12;
    // `stats` and the player's own field point at one object, so a test that writes through
    // `stats` changes what the player has.
    stats = player->playerNormalMatchStats = MakeShared<model::PlayerMatchStats>();
    stats->matchesPlayed = 9;
    stats->matchesWon = 7;
    stats->currentWinStreak = 3;
    stats->highestWinStreak = 5;
    stats->biggestWin = 48'000;
    // The map is optional and must exist before the next line dereferences it.
    player->playerAchievements.emplace();
    const auto played = (*player->playerAchievements)["TOTAL_MATCHES_PLAYED"] = MakeShared<model::Achievement>();
    played->achievementType = "TOTAL_MATCHES_PLAYED";
    played->achievementProgress = 9;
  }

  // Each call replaces the graph, so it starts again in Open whatever state the last event led to,
  // and `screen` is looked up afresh.
  void OpenProfile(bool forceReopen = false) {
    graph.emplace(Format(R"(
      <String name="avatar"/><String name="frame"/>
      <State name="Open">
        <OpenPlayerProfileScreen forceReopen="{0}" selectedAvatar="$avatar" selectedFrame="$frame" onClose="closed"
                                 onUsernameEdit="rename" onAvatarEdit="avatar" onFrameEdit="frame"
                                 onPersonalizedBtnClicked="personalise"/>
        <On event="closed" go="Closed"/><On event="rename" go="Rename"/><On event="avatar" go="Avatar"/>
        <On event="frame" go="Frame"/><On event="personalise" go="Personalise"/>
      </State>
      <State name="Closed"/><State name="Rename"/><State name="Avatar"/><State name="Frame"/><State name="Personalise"/>)",
                         forceReopen));
    screen = WaitFor<PlayerProfileScreenController>();
    Settle();
  }

  // Line titles to values, over all groups.
  std::map<std::string, std::string> Statistics() const {
    // The titles are the keys, so two lines with one title would leave a single entry: the size
    // checked in the first test counts different titles.
    std::map<std::string, std::string> lines;
    for (const auto& group : screen->Child("[Stats Data Container]")->Children()) {
      for (const auto& line : ui::Node(group).FindChild("[Stats Data]")->Children()) {
        lines[TextOf(ui::Node(line).FindChild("[Entry Title]"))] = TextOf(ui::Node(line).FindChild("[Entry Value]"));
      }
    }
    return lines;
  }

  Shared<model::PlayerMatchStats> stats;
  std::optional<test::TestGraph> graph;
  Handle<PlayerProfileScreenController> screen;
};

TEST_F(Profile, OpensOnItsStatisticsWithTheBadgeAndTheLevel) {
  LogIn();
  OpenProfile();
  EXPECT_TRUE(person.Sees("[Statistics Btn]/Toggled"));
  EXPECT_FALSE(person.Sees("[Avatars Btn]/Toggled"));
  EXPECT_TRUE(person.Sees("[Stats Container]"));
  EXPECT_FALSE(person.Sees("[Avatar Container]"));
  EXPECT_EQ(TextOf("[Player Level Label]"), "6");
  EXPECT_EQ(TextOf("[Exp]"), "40 / 100");
  EXPECT_FLOAT_EQ(screen->Child("[Exp Bar Fill]").Get<engine::Image>()->FillAmount(), 0.4f);
  EXPECT_EQ(TextOf("[Player Rectangular Frame Avatar Main]/[Name]"), "Mei Lin");

  const auto lines = Statistics();
  EXPECT_EQ(lines.size(), 16u);
  EXPECT_EQ(lines.at("Current rank"), "Silver I");
  EXPECT_EQ(lines.at("Most chips held"), "1,234,567");
  EXPECT_EQ(lines.at("Best tournament rank"), "12");
  EXPECT_EQ(lines.at("Best tile swap rank"), "-");
  EXPECT_EQ(lines.at("Matches played"), "9");
  // 7 wins in 9 matches are 77.777...%, rounded to two decimals.
  EXPECT_EQ(lines.at("Win rate"), "77.78%");
  EXPECT_EQ(lines.at("Biggest win"), "48,000");
  EXPECT_EQ(lines.at("Top ten finishes"), "-");
  Photograph("player_profile");
}

TEST_F(Profile, ATournamentRankThatIsNotThereIsADashAndNoMatchIsNoWin) {
  // A stored rank of 0 and no stored rank must both give a dash. The rates include 1 of 8, which
  // is written without a closing zero (12.5%), and 0 of 0, which must give 0% although there is
  // nothing to divide by.
  const struct {
    std::optional<int32_t> komRank;
    int played, won;
    const char* rank;
    const char* rate;
  } cases[] = {
      {0, 9, 7, "-", "77.78%"}, {std::nullopt, 8, 1, "-", "12.5%"}, {3, 0, 0, "3", "0%"}, {1, 3, 3, "1", "100%"}};
  for (const auto& [komRank, played, won, rank, rate] : cases) {
    // Without this the first case's entry would still be there in the second, which is about
    // having none.
    player->playerBestLeaderboardRanks.clear();
    if (komRank) player->playerBestLeaderboardRanks["LEADERBOARD_TOURNAMENT_KOM"] = *komRank;
    stats->matchesPlayed = played;
    stats->matchesWon = won;
    LogIn();
    // The pass before left its screen open, so this one forces a reopening to have the new figures
    // shown.
    OpenProfile(true);
    EXPECT_EQ(Statistics().at("Best tournament rank"), rank) << played;
    EXPECT_EQ(Statistics().at("Win rate"), rate) << played;
    if (played == 0) Photograph("player_profile_no_match");
  }
}

// "Matches played" comes from the achievement and not from `stats`: with the achievement gone it
// is 0, while the win rate is still worked out from the 7 wins in 9 matches that `stats` holds.
TEST_F(Profile, MatchesPlayedWithoutItsAchievementIsNone) {
  player->playerAchievements->clear();
  // With no points needed for the next level there is nothing to divide the 40 by, and the bar
  // must be full.
  player->playerExpToLevel = 0;
  LogIn();
  OpenProfile();
  EXPECT_EQ(Statistics().at("Matches played"), "0");
  EXPECT_EQ(Statistics().at("Win rate"), "77.78%");
  EXPECT_FLOAT_EQ(screen->Child("[Exp Bar Fill]").Get<engine::Image>()->FillAmount(), 1);
}

TEST_F(Profile, ShowingItCountsTheOwnedFramesAsSeen) {
  // Five frames join the fixture's two, which makes the 7 expected below. The stored count starts
  // at 5, so a screen that left it alone would be noticed.
  for (int frame = 3; frame <= 7; ++frame) player->playerBorders[Format("majorrank_{0}", frame)] = 1;
  Use<platform::Preferences>().SetInt(PlayerProfileScreenController::BORDER_COUNT_KEY, 5);
  LogIn();
  OpenProfile();
  EXPECT_EQ(Use<platform::Preferences>().GetInt(PlayerProfileScreenController::BORDER_COUNT_KEY), 7);
}

TEST_F(Profile, OnlyAnotherAvatarOrFrameIsReported) {
  LogIn();
  OpenProfile();
  person.Click("[Avatars Btn]");
  EXPECT_TRUE(person.Sees("[Avatars Btn]/Toggled"));
  EXPECT_FALSE(person.Sees("[Statistics Btn]/Toggled"));
  EXPECT_EQ(screen->Child("[Avatar Content]")->ChildCount(), 3);
  person.Click("panda");
  EXPECT_EQ(graph->State(), "Open");
  Photograph("player_profile_avatars");
  // The choice is compared with the avatar of the moment, which a reply may have changed since the list was made.
  const auto changed = PlayerCopy();
  changed->playerAvatar = "tiger";
  // Makes tiger the current avatar while the list on show dates from the time of panda. A tap on
  // tiger must now be silent, and fox is a real change.
  hub->Player()->UpdateController(changed);
  person.Click("tiger");
  EXPECT_EQ(graph->State(), "Open");
  person.Click("fox");
  EXPECT_EQ(graph->State(), "Avatar");
  EXPECT_EQ(graph->Get<std::string>("avatar"), "fox");

  // A list is built once, however often its tab is shown.
  OpenProfile();
  person.Click("[Frames Btn]");
  person.Click("[Statistics Btn]");
  person.Click("[Frames Btn]");
  // One cell for each of the two owned frames; filling the list again on the second visit would
  // have made it four.
  EXPECT_EQ(screen->Child("[Frame Content]")->ChildCount(), 2);
  person.Click("majorrank_1");
  EXPECT_EQ(graph->State(), "Open");
  person.Click("majorrank_2/[Info Btn]");
  EXPECT_EQ(TextOf("majorrank_2/[Source Text]"), "Reach the Silver rank");
  Photograph("player_profile_frames");
  person.Click("majorrank_2");
  EXPECT_EQ(graph->State(), "Frame");
  EXPECT_EQ(graph->Get<std::string>("frame"), "majorrank_2");
}

TEST_F(Profile, ItsButtonsReportAndItsBackgroundCloses) {
  LogIn();
  for (const auto& [button, state] : {std::pair("[Rename Btn]", "Rename"), {"[Personalized Btn]", "Personalise"}}) {
    // The button before left the graph in another state, so each one needs a graph that is back in
    // Open.
    OpenProfile();
    person.Click(button);
    EXPECT_EQ(graph->State(), state);
  }
  OpenProfile();
  // A point this near the corner hits the background and not the panel.
  person.ClickAt({12, 12});
  RunSeconds(1);
  EXPECT_EQ(graph->State(), "Closed");
  EXPECT_FALSE(PlayerProfileScreenController::Current());
}

TEST_F(Profile, AMissingTemplateIsLoggedAndOpensNothing) {
  LogIn();
  PlayerProfileScreenController::Open("No Profile", {.onClose = Hear("closed")});
  RunFrames(3);
  EXPECT_TRUE(test::TakeError("no template has the address \"No Profile\""));
  EXPECT_TRUE(test::TakeError("Cannot load PlayerProfileScreen from catalog bundle No Profile"));
  EXPECT_FALSE(PlayerProfileScreenController::Current());
  // No screen came up, so there is none to close and onClose must stay silent.
  EXPECT_TRUE(heard.empty());
}

}  // namespace
}  // namespace tilehaven::screens
