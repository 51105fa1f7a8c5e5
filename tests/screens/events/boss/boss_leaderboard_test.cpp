/*
 * Checks the boss leaderboard and the information cards of the boss event against a scripted
 * server. A leaderboard test first sets the server's reply, or its failure, and then opens the
 * board, which asks for its data as it opens. The reply carries separate lists for the top places
 * and for the player's neighbours. Their scores differ for the same place, so a figure on the
 * screen shows which list it came from.
 */
#include "engine/canvas/controls/button.h"
#include "engine/text/text_label.h"
#include "platform/net/http_client.h"
#include "screens/events/boss/boss_leaderboard_screen.h"
#include "screens/events/boss/boss_milestone.h"
#include "screens/events/boss/boss_test.h"

namespace tilehaven::screens {
namespace {

using model::LeaderboardPlayer;
using model::request::RequestLeaderboard;
using model::response::ResponseLeaderboard;
using testing::ElementsAre;
using ui::Node;

Shared<LeaderboardPlayer> Row(int rank, int64_t score) {
  const auto row = LeaderboardPlayer::Create();
  row->_id = Format("player-{0}", rank);
  row->playerName = Format("Player {0}", rank);
  row->playerAvatar = "panda";
  row->leaderboardRank = rank;
  row->leaderboardScore = score;
  return row;
}

class BossLeaderboard : public test::BossTest {
 protected:
  // Each key is the last rank of its band, and a band starts right after the key before it: 10
  // stands for ranks 4 to 10, 11 for itself alone and 50 for ranks 12 to 50.
  BossLeaderboard() {
    config->configLeaderboard->configLeaderboardRankRewards["LEADERBOARD_BOSS"] = {
        {1, {Gems(9000), Currency("AVATAR", "tiger", 1)}},
        {2, {Gems(6000)}},
        {3, {Gems(4000)}},
        {10, {Gems(2000)}},
        {11, {Gems(1500)}},
        {50, {Gems(500)}}};
  }

  // The player is `rank`, with `score`; 0 sends no row of theirs, and a rank below 0 a row without a place.
  void Answer(int rank, int64_t score) {
    // The lambda copies rank and score, since it runs only when a request arrives, after this
    // method has returned. The top six score from 2700 down to 1200.
    server.Answer<RequestLeaderboard, ResponseLeaderboard>([=](const auto&, auto& reply) {
      for (int place = 1; place <= 6; ++place) reply.responseLeaderboard.push_back(Row(place, 3000 - 300 * place));
      if (rank == 0) return;
      if (rank < 0) {
        reply.responseLeaderboardPlayer = Row(rank, score);
        return;
      }
      reply.responseNearbyLeaderboard.emplace();
      // The neighbours are one place above and one below. The leader has nobody above, so the list
      // starts at 1 and never asks for a place 0.
      for (int place = std::max(1, rank - 1); place <= rank + 1; ++place) {
        reply.responseNearbyLeaderboard->push_back(place == rank ? Row(rank, score) : Row(place, 1500 - 10 * place));
      }
      reply.responseLeaderboardPlayer = Row(rank, score);
      reply.responseLeaderboardPlayer->playerName = "Mei";
    });
  }
  void OpenBoard() {
    screen = Open<BossLeaderboardScreenController>({.onClose = Hear("close")});
    Settle();
  }
  std::vector<std::string> Places() const {
    std::vector<std::string> places;
    for (const auto& row : screen->Child("[Rewards Container]")->Children()) {
      // Rows that are switched off stay among the children and must not be counted.
      if (row->IsActive()) places.push_back(Node(row).FindChild("[Rank]")->Get<engine::TextLabel>()->Text());
    }
    return places;
  }
  std::vector<std::string> Players() const {
    std::vector<std::string> names;
    for (const auto& row : screen->Child("[Players List]")->Children()) {
      if (row->IsActive()) names.push_back(TextOf(*Node(row).FindChild("[Place Label]")));
    }
    return names;
  }

  Handle<BossLeaderboardScreenController> screen;
};

TEST_F(BossLeaderboard, ListsTheBandsAndWhatThePlayerNeedsToPassTheNextPlace) {
  Answer(5, 1200);
  LogIn();
  OpenBoard();
  // The first three places have a row but no text in the rank label.
  EXPECT_THAT(Places(), ElementsAre("", "", "", "4th-10th", "11th", "12th-50th"));
  EXPECT_THAT(Players(), ElementsAre("1", "2", "3", "4", "5", "6"));
  // A band's rewards only show what it gives, unlike a level's, and take no press.
  int shown = 0;
  for (const auto& icon : screen->Child("[Rewards Container]")->FindAllInChildren<BossRewardViewController>()) {
    if (!person.Sees(icon->Owner())) continue;
    ++shown;
    EXPECT_FALSE(person.CanClick(icon->Owner())) << icon->Owner().Path();
  }
  // Guards the loop above: had no icon been visible, it would have passed without checking one.
  EXPECT_GT(shown, 0);
  EXPECT_EQ(TextOf("[Your Panel]/[Place Label]"), "5");
  // The player above has 1,460 points.
  EXPECT_EQ(TextOf("[Next Rank Requirement]"), "261");
  // The button of the list on show takes no press; the two buttons change roles when the list
  // does.
  EXPECT_FALSE(person.CanClick("[Leaderboard Category Btn]"));

  person.Click("[Top Rank Btn]");
  Settle();
  // The neighbours of place 5, the player included.
  EXPECT_THAT(Players(), ElementsAre("4", "5", "6"));
  EXPECT_TRUE(person.CanClick("[Leaderboard Category Btn]"));
  EXPECT_FALSE(person.CanClick("[Top Rank Btn]"));
  person.Click("[Leaderboard Category Btn]");
  Settle();
  EXPECT_EQ(Players().size(), 6u);

  heard.clear();
  person.Click("[Close Btn]");
  EXPECT_TRUE(heard.empty());  // Only once it is gone.
  Settle();
  EXPECT_THAT(heard, ElementsAre("close"));
  Photograph("boss_leaderboard", [] { BossLeaderboardScreenController::Open({}, true); });
}

TEST_F(BossLeaderboard, TheLeaderAndTheUnrankedSeeAWordInsteadOfANumber) {
  // Rank 0 stands for a reply without a row for the player and -1 for a row without a place; both
  // must read the same. Place 7 with no points has a panel but no button to the neighbours' list.
  const struct {
    int rank;
    int64_t score;
    const char* said;
    bool panel, mine;
  } cases[] = {
      {1, 2000, "You lead the leaderboard!", true, true},
      {0, 0, "Play a boss match to take a place.", false, false},
      {-1, 0, "Play a boss match to take a place.", false, false},
      {7, 0, "", true, false},
  };
  LogIn();
  for (const auto& c : cases) {
    Answer(c.rank, c.score);
    OpenBoard();
    // An empty text means that the label is not checked in that case.
    if (*c.said) EXPECT_EQ(TextOf("[No Requirements Label]"), c.said);
    EXPECT_EQ(person.Sees("[Your Panel]"), c.panel) << c.rank;
    EXPECT_EQ(person.Sees("[Top Rank Btn]"), c.mine) << c.rank;
    EXPECT_EQ(person.Sees("[Hint]"), c.rank > 0) << c.rank;
    if (c.rank == 0) Screenshot("boss_leaderboard_unranked");
    // Closed at once so that the next pass opens a new board, which asks the server again and gets
    // that pass's reply.
    screen->Close(true);
    Settle();
  }
}

TEST_F(BossLeaderboard, AFailedRequestUnlocksTheButtons) {
  // Two ways to fail are tried: here the server answers with a refusal, and further down the
  // connection itself times out. Neither may leave the board loading or its buttons locked.
  server.Refuse<RequestLeaderboard, ResponseLeaderboard>("ERR_PROCESSING_ERROR");
  LogIn();
  OpenBoard();
  // A refusal brings no data: nothing loads any more, and the buttons answer again.
  EXPECT_TRUE(test::Logged(log::Level::Warning, "No leaderboard data for leaderboardType: LEADERBOARD_BOSS"));
  EXPECT_FALSE(person.Sees("[Loading]"));
  EXPECT_TRUE(screen->Child("[Top Rank Btn]").Get<engine::Button>()->IsInteractable());

  screen->Close(true);
  Settle();
  test::AllowErrors("RequestLeaderboard failed");
  server.httpFailure = platform::HttpResponse::TimedOut();
  OpenBoard();
  // Long enough for the request to be given up.
  RunSeconds(100);
  EXPECT_FALSE(person.Sees("[Loading]"));
  EXPECT_TRUE(screen->Child("[Top Rank Btn]").Get<engine::Button>()->IsInteractable());
  // This one stays off because its own list is on show, not because something is still loading.
  EXPECT_FALSE(screen->Child("[Leaderboard Category Btn]").Get<engine::Button>()->IsInteractable());
}

TEST_F(BossLeaderboard, TheInfoCardsComeFromTheEventsLibrary) {
  LogIn();
  const test::TestGraph graph(R"(
    <State name="Open"><OpenBossInfoScreen eventID="BOSS" onClose="->Closed"/></State>
    <State name="Closed"/>)");
  const auto info = WaitFor<BossInfoScreenController>();
  ASSERT_EQ(info->Child("[Content]")->ChildCount(), 3);
  EXPECT_EQ(info->Child("[Dots Content]")->ChildCount(), 3);
  EXPECT_EQ(TextOf("[Title Message]"), "Meet the boss");
  // Two presses go from the first of the three cards to the last. Only the press after that closes
  // the screen, so the graph must still be in Open here.
  for (int page = 1; page <= 2; ++page) {
    person.Click("[Next Btn]");
    Settle();
  }
  EXPECT_EQ(graph.State(), "Open");
  EXPECT_EQ(TextOf("[Title Message]"), "Race for the top");
  person.Click("[Next Btn]");
  Settle();
  EXPECT_EQ(graph.State(), "Closed");
  Photograph("boss_info", [] { BossInfoScreenController::Open({.eventID = "BOSS"}, true); });
}

// With no cards at all the first press already counts as the one after the last, so the player is
// not stuck on an empty screen.
TEST_F(BossLeaderboard, InfoWithoutCardsStillClosesOnNext) {
  test::AllowErrors("there is no sprite library");
  LogIn();
  const auto info = Open<BossInfoScreenController>({.onClose = Hear("close"), .eventID = "BOSS", .themed = true});
  EXPECT_EQ(info->Child("[Content]")->ChildCount(), 0);
  person.Click("[Next Btn]");
  Settle();
  EXPECT_THAT(heard, ElementsAre("close"));
  EXPECT_FALSE(BossInfoScreenController::Current());
}

}  // namespace
}  // namespace tilehaven::screens
