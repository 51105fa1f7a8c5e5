/*
 * Drives the leaderboard screen with a scripted server and checks which category opens, how places
 * and scores are written, when it asks again, and what refused or late replies leave on show. The
 * fixture's reply logs the category of each request and gives the player's own row a score one
 * higher than the last time, so the number in the bottom panel tells which reply is on show. Tests
 * open the screen through OpenOn, which must come before Label or any use of the handle.
 */
#include "screens/events/social/leaderboard_screen.h"

#include "engine/text/label.h"
#include "model/messages/leaderboard_messages.h"
#include "screens/shell/shell_test.h"

namespace tilehaven::screens {
namespace {

using model::request::RequestLeaderboard;
using model::response::ResponseLeaderboard;
using testing::ElementsAre;

// The tests expect the default playerRank of 302 to be written as "Gold II" and Jun's 201 as
// "Silver I".
Shared<model::LeaderboardPlayer> Row(int rank, std::string name, int64_t score, int64_t playerRank = 302) {
  const auto row = model::LeaderboardPlayer::Create();
  // The id takes its copy before the next line moves the name away; in the other order it could
  // end up empty.
  row->_id = name;
  row->playerName = std::move(name);
  row->playerAvatar = "panda";
  row->leaderboardRank = rank;
  row->leaderboardScore = score;
  row->playerData = {{"playerRank", model::JsonValue::Of(playerRank)}};
  return row;
}

class Leaderboards : public test::ShellTest {
 protected:
  Leaderboards() {
    server.Answer<RequestLeaderboard, ResponseLeaderboard>([this](const auto& request, auto& reply) {
      reply.responseLeaderboard = {Row(1, "Mei", 1'234'567), Row(2, "Jun", 98'000, 201), Row(21, "Guest", 500)};
      // The old value is used before it is raised, so the first reply after the reset carries 500,
      // the second 501 and the third 502. The guest's row in the list above stays at 500.
      reply.responseLeaderboardPlayer = Row(21, "Guest", 500 + answered++);
      asked.push_back(EnumName(request.requestLeaderboardType));
    });
    LogIn();
    // The hub asks for the richest player at its login.
    asked.clear();
    answered = 0;
    // The server's count runs on from the login, so Asked subtracts this starting value to count
    // the screen's own requests.
    before = server.Count<RequestLeaderboard>();
  }
  int Asked() const { return server.Count<RequestLeaderboard>() - before; }

  // "Closed" listens for the same event once more, so a second report from the screen shows as
  // "Closed Again" instead of being lost.
  void OpenOn(std::string type) {
    graph.emplace(Format(R"(
      <State name="Open"><OpenLeaderboardScreen leaderboardType="{0}" onClose="closed"/><On event="closed" go="Closed"/></State>
      <State name="Closed"><On event="closed" go="Closed Again"/></State>
      <State name="Closed Again"/>)",
                         type));
    screen = WaitFor<LeaderboardScreenController>();
    Settle();
  }
  std::string Label(std::string_view container, std::string_view path) const {
    return screen->Child(container)->FindChild(path)->Get<engine::Label>()->Text();
  }

  std::optional<test::TestGraph> graph;
  Handle<LeaderboardScreenController> screen;
  std::vector<std::string> asked;
  int answered = 0;
  int before = 0;
};

TEST_F(Leaderboards, OpensOnTheAskedCategoryOrTheWallet) {
  const struct {
    const char* asked;
    const char* container;
    const char* marker;
  } cases[] = {{"LEADERBOARD_BIGGEST_FAN", "[Win Rate Leaderboard Container]", "[Win Rate Selected]"},
               {"NO_SUCH_BOARD", "[Wallet Leaderboard Container]", "[Wallet Selected]"},
               {"", "[Wallet Leaderboard Container]", "[Wallet Selected]"}};
  for (const auto& [type, container, marker] : cases) {
    OpenOn(type);
    EXPECT_TRUE(person.Sees(container)) << type;
    EXPECT_TRUE(person.Sees(marker)) << type;
    // Seeing the right marker is not enough: the other two must be hidden, so the count has to be
    // exactly one.
    EXPECT_EQ(std::ranges::count_if(std::array{"[Wallet Selected]", "[Rank Selected]", "[Win Rate Selected]"},
                                    [&](const char* name) { return person.Sees(name); }),
              1);
    // The short run gives the close time to take effect before the next round waits for a
    // controller of its own.
    screen->Close(true);
    RunSeconds(0.1);
  }
  EXPECT_THAT(asked, ElementsAre("LEADERBOARD_BIGGEST_FAN", "LEADERBOARD_PLAYER_CHIPS", "LEADERBOARD_PLAYER_CHIPS"));
  EXPECT_EQ(server.Last<RequestLeaderboard>()->requestLeaderboardLength, 50);
}

TEST_F(Leaderboards, WritesPlacesScoresAndRanks) {
  OpenOn("LEADERBOARD_PLAYER_CHIPS");
  const auto wallet = "[Wallet Leaderboard Container]";
  // The player's own panel writes the place as an ordinal, while a row in the list writes the bare
  // number.
  EXPECT_EQ(Label(wallet, "[Your Panel]/[Place Label]"), "21st");
  EXPECT_EQ(Label(wallet, "[Your Panel]/[Wallet Amount]"), "$500");
  const auto rows = screen->Child(wallet)->FindDescendant("[Content]")->Children();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0]->FindChild("[Wallet Amount]")->Get<engine::Label>()->Text(), "$1,234,567");
  // The third row shows 21, so the place comes from the record's rank and not from the row's
  // position.
  EXPECT_EQ(rows[2]->FindChild("[Place Label]")->Get<engine::Label>()->Text(), "21");
  Screenshot("leaderboard_wallet");
  Screenshot("leaderboard_wallet_4x3", 1024, 768);

  person.Click("[Rank Btn]");
  Settle();
  EXPECT_FALSE(person.Sees(wallet));
  const auto rank = "[Rank Leaderboard Container]";
  EXPECT_EQ(screen->Child(rank)
                ->FindDescendant("[Content]")
                ->ChildAt(1)
                .FindDescendant("[Rank Category]")
                ->Get<engine::Label>()
                ->Text(),
            "Silver I");
  EXPECT_EQ(Label(rank, "[Your Panel]/Rank/[Rank Category]"), "Gold II");
  SetLanguage("loc_cn");
  person.Click("[Biggest Fan Btn]");
  Settle();
  Screenshot("leaderboard_fan_cn", 1024, 768);
  // This is the third reply since the reset, after the wallet and the rank, hence 500 + 2. The fan
  // count is written without a currency sign.
  EXPECT_EQ(Label("[Win Rate Leaderboard Container]", "[Your Panel]/[Biggest Fan]"), "502");
}

TEST_F(Leaderboards, RefreshesEveryTwoMinutesAndKeepsItsRowsWhenThatFails) {
  OpenOn("LEADERBOARD_PLAYER_CHIPS");
  // At 100 seconds only the opening request has gone out; at 130 the two-minute mark has passed,
  // and the panel shows the second reply's 501.
  RunSeconds(100);
  EXPECT_EQ(Asked(), 1);
  RunSeconds(30);
  EXPECT_EQ(Asked(), 2);
  EXPECT_EQ(Label("[Wallet Leaderboard Container]", "[Your Panel]/[Wallet Amount]"), "$501");

  server.Refuse<RequestLeaderboard, ResponseLeaderboard>("ERR_LEADERBOARD_NOT_FOUND");
  test::AllowErrors("RequestLeaderboardData Failed");
  // This runs past the next two-minute mark. The refused request still counts as asked, but the
  // panel keeps 501 and no loading sign stays behind.
  RunSeconds(125);
  EXPECT_EQ(Asked(), 3);
  EXPECT_FALSE(person.Sees("[Loading]"));
  EXPECT_EQ(Label("[Wallet Leaderboard Container]", "[Your Panel]/[Wallet Amount]"), "$501");
}

// A late reply for a category that the player has left shows nothing beside the chosen one.
TEST_F(Leaderboards, ALateReplyForACategoryLeftShowsNothing) {
  OpenOn("LEADERBOARD_PLAYER_CHIPS");
  // The delay is set after the opening, so the first list is already in. Both clicks then happen
  // within the second that a reply takes, and the rank reply lands when the winnings are already
  // chosen.
  platform.Http().latency = TimeSpan::FromSeconds(1);
  person.Click("[Rank Btn]");
  person.Click("[Total Winnings Btn]");
  RunSeconds(3);
  EXPECT_THAT(asked, ElementsAre("LEADERBOARD_PLAYER_CHIPS", "LEADERBOARD_PLAYER_RANK", "LEADERBOARD_CHIPS_WON"));
  EXPECT_TRUE(person.Sees("[Total Winnings Leaderboard Container]"));
  EXPECT_FALSE(person.Sees("[Rank Leaderboard Container]"));
  EXPECT_FALSE(person.Sees("[Loading]"));

  // The passive refresh goes out for the winnings; the player moves on before it lands.
  const size_t sent = platform.Http().requests.size();
  // Stops as soon as the refresh has been sent, which leaves its second of delay for the next
  // click to fall into.
  ASSERT_TRUE(RunUntil([&] { return platform.Http().requests.size() > sent; }, 125));
  // The refresh is still on its way and the server has not counted it; the three are the opening
  // and the two clicks.
  EXPECT_EQ(Asked(), 3);
  person.Click("[Wallet Btn]");
  RunSeconds(3);
  EXPECT_TRUE(person.Sees("[Wallet Leaderboard Container]"));
  EXPECT_FALSE(person.Sees("[Total Winnings Leaderboard Container]"));
  // And the refreshes go on.
  RunSeconds(125);
  EXPECT_EQ(asked.back(), "LEADERBOARD_PLAYER_CHIPS");
  // The opening, two clicks, the overtaken refresh and the wallet click make five, so a sixth
  // proves that the refresh timer outlived the late reply.
  EXPECT_GE(Asked(), 6);
}

TEST_F(Leaderboards, TellsOfTheCloseButtonAndAgainWhenDestroyed) {
  OpenOn("LEADERBOARD_PLAYER_CHIPS");
  person.Click("[Close Btn]");
  EXPECT_EQ(graph->State(), "Closed");
  // The button only reports; the screen stays until something closes it, and that closing raises
  // the event a second time.
  EXPECT_TRUE(LeaderboardScreenController::Current());
  screen->Close();
  Settle();
  EXPECT_EQ(graph->State(), "Closed Again");
}

}  // namespace
}  // namespace tilehaven::screens
