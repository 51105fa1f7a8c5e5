/*
 * Drives the hall of fame screen with scripted server replies and checks its paging, its two
 * lists, its loading and its closing. The fixture registers replies that read the member lists
 * when a request arrives, so a test can still replace a list until it opens the screen.
 * OpenFromGraph starts a small state graph that opens the screen, waits for the controller and
 * lets it settle. Cards, Rows and Page then read back what is on show, so they need that call
 * first.
 */
#include "screens/events/social/hall_of_fame_screen.h"

#include "engine/canvas/controls/toggle.h"
#include "engine/input/input.h"
#include "engine/text/label.h"
#include "model/messages/leaderboard_messages.h"
#include "screens/shell/shell_test.h"
#include "views/badge/player_avatar_frame_view_controller.h"

namespace tilehaven::screens {
namespace {

using model::request::RequestHallOfChampion;
using model::request::RequestHallOfFame;
using model::response::ResponseHallOfChampion;
using model::response::ResponseHallOfFame;
using testing::ElementsAre;

// The season decides the second line of a card: 2 is written as "Season 2", while 0 and -1 are
// both expected as "Tournament". The three players keep this order, so index 1 is "Jun".
Shared<model::HallOfFame> Board(int season, bool display = true) {
  const auto board = model::HallOfFame::Create();
  board->tournamentName = "TOURNAMENT_BLOODBATH";
  board->tournamentSeason = season;
  board->display = display;
  for (const char* name : {"Mei", "Jun", "Lin"}) {
    const auto player = MakeShared<model::HallOfFamePlayer>();
    player->playerName = name;
    player->playerAvatar = "tiger";
    player->playerFrame = "majorrank_3";
    player->playerEquippedBorderLevel = 1;
    board->players.push_back(player);
  }
  return board;
}

// Wins fall as the place grows, 19 for place 1 down to 8 for place 12, so ordering by wins and
// ordering by place agree. The first champion alone has a web picture as avatar; the others name a
// built-in one.
Shared<model::HallOfChampion> Champion(int place) {
  const auto champion = MakeShared<model::HallOfChampion>();
  champion->playerName = Format("Player {0}", place);
  champion->playerAvatar = place == 1 ? "https://graph.facebook.com/7/picture" : "fox";
  champion->playerAvatarLevel = 1;
  champion->playerRank1Count = 20 - place;
  return champion;
}

class HallOfFame : public test::ShellTest {
 protected:
  HallOfFame() {
    // Seven boards at three a page make pages of 3, 3 and 1. Twelve champions at five a page make
    // 5, 5 and 2, so both lists come to three pages and both end on a page that is not full.
    for (int season = 1; season <= 7; ++season) boards.push_back(Board(season));
    for (int place = 1; place <= 12; ++place) champions.push_back(Champion(place));
    server.Answer<RequestHallOfFame, ResponseHallOfFame>(
        [this](const auto&, auto& reply) { reply.responseHallOfFame = boards; });
    server.Answer<RequestHallOfChampion, ResponseHallOfChampion>(
        [this](const auto&, auto& reply) { reply.responseHallOfChampion = champions; });
    LogIn();
  }

  // Emplacing replaces any graph from an earlier call, so a second call in the same test starts
  // again in "Open" and opens the screen anew.
  void OpenFromGraph() {
    graph.emplace(R"(
      <State name="Open"><OpenHallOfFameScreen onClose="closed"/><On event="closed" go="Closed"/></State>
      <State name="Closed"/>)");
    screen = WaitFor<HallOfFameScreenController>();
    Settle();
  }
  std::vector<std::string> Cards() const {
    std::vector<std::string> names;
    for (const auto& card : screen->Child("[Fame Content]")->Children()) {
      names.push_back(card->FindChild("[Tournament Name]")->Get<engine::Label>()->Text());
    }
    return names;
  }
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (const auto& row : screen->Child("[Champion Content]")->Children()) {
      // An unfilled "[No Champion]" row has no name label, so the lookup comes back empty and the
      // row is reported by its object name alone.
      const auto name = row->FindChild("[Name]");
      rows.push_back(row->Name() + (name ? " " + name->Get<engine::Label>()->Text() : ""));
    }
    return rows;
  }
  std::string Page() const { return TextOf("[Page]"); }

  std::vector<Shared<model::HallOfFame>> boards;
  std::vector<Shared<model::HallOfChampion>> champions;
  std::optional<test::TestGraph> graph;
  Handle<HallOfFameScreenController> screen;
};

TEST_F(HallOfFame, PagesThroughTheSeasonsThreeCardsAtATime) {
  OpenFromGraph();
  EXPECT_THAT(Cards(), ElementsAre("Bloodbath\nSeason 1", "Bloodbath\nSeason 2", "Bloodbath\nSeason 3"));
  EXPECT_EQ(Page(), "1 / 3");
  EXPECT_FALSE(person.Sees("[Prev Btn]"));
  Screenshot("hall_of_fame");
  person.Click("[Next Btn]");
  person.Click("[Next Btn]");
  // Two steps skip six boards and leave one. The matcher compares the whole list, so a card left
  // over from an earlier page would fail here.
  EXPECT_THAT(Cards(), ElementsAre("Bloodbath\nSeason 7"));
  EXPECT_EQ(Page(), "3 / 3");
  EXPECT_FALSE(person.Sees("[Next Btn]"));
  person.Click("[Prev Btn]");
  EXPECT_EQ(Page(), "2 / 3");
  EXPECT_TRUE(person.Sees("[Next Btn]"));
  // Turning pages sends no request: the pages are cut from the one list that has already arrived.
  EXPECT_EQ(server.Count<RequestHallOfFame>(), 1);
}

// A hidden board has no card and takes no place on a page, so the next page starts where the last one ended.
TEST_F(HallOfFame, AHiddenBoardMakesNoCardAndTakesNoPlaceOnAPage) {
  // Four of the five boards are visible, so seasons 0, -1 and 2 fill the first page and 5 is left
  // for the second. Five boards would make two pages as well, so the card names, not the page
  // count, prove that the hidden one is skipped: had it taken a place, "Season 2" would have moved
  // to the second page.
  boards = {Board(4, false), Board(0), Board(-1), Board(2), Board(5)};
  OpenFromGraph();
  EXPECT_THAT(Cards(), ElementsAre("Bloodbath\nTournament", "Bloodbath\nTournament", "Bloodbath\nSeason 2"));
  EXPECT_EQ(Page(), "1 / 2");
  const auto players = screen->Child("[Fame Content]")->ChildAt(0).FindChild("[Players]")->Children();
  ASSERT_EQ(players.size(), 3u);
  EXPECT_EQ(players[1]->FindDescendant("[Name]")->Get<engine::Label>()->Text(), "Jun");
  person.Click("[Next Btn]");
  EXPECT_THAT(Cards(), ElementsAre("Bloodbath\nSeason 5"));
  EXPECT_EQ(Page(), "2 / 2");
  EXPECT_FALSE(person.Sees("[Next Btn]"));
}

TEST_F(HallOfFame, ChampionsFillFiveRowsAPageWithThePodiumFirst) {
  // The scripted server knows no picture, so the download of the social-network one fails.
  test::AllowErrors("Invalid JSON");
  SetLanguage("loc_cn");
  OpenFromGraph();
  person.Click("[Hall of Champions Toggle]");
  EXPECT_TRUE(person.Sees("[Hall of Champions Title]"));
  EXPECT_FALSE(person.Sees("[Fame Container]"));
  // The first three places each have a row object of their own; from the fourth on they share one
  // kind.
  EXPECT_THAT(Rows(), ElementsAre("[First Champion] Player 1", "[Sec Champion] Player 2", "[Third Champion] Player 3",
                                  "[Fourth Champion] Player 4", "[Fourth Champion] Player 5"));
  const auto first = screen->Child("[Champion Content]")->ChildAt(0).Get<HallOfFameEntryViewController>();
  // The avatar view holds the address from the record with a size query added to it.
  EXPECT_EQ(first->Child("[Player Avatar]").Get<views::PlayerAvatarFrameViewController>()->Avatar(),
            "https://graph.facebook.com/7/picture?type=normal");
  EXPECT_EQ(first->Child("[Wins]")->Get<engine::Label>()->Text(), "19x");
  Screenshot("hall_of_champions_cn", 1024, 768);

  person.Click("[Next Btn]");
  person.Click("[Next Btn]");
  // Ten champions fill the first two pages. The last two are followed by three placeholder rows,
  // which keep the page at five.
  EXPECT_THAT(Rows(), ElementsAre("[Fourth Champion] Player 11", "[Fourth Champion] Player 12", "[No Champion]",
                                  "[No Champion]", "[No Champion]"));
  EXPECT_EQ(Page(), "3 / 3");

  person.Click("[Hall of Fame Toggle]");
  // The champions were left on page 3, yet changing lists starts at the first page, and so does
  // changing back.
  EXPECT_EQ(Page(), "1 / 3");
  person.Click("[Hall of Champions Toggle]");
  EXPECT_EQ(Page(), "1 / 3");
  EXPECT_EQ(Rows().front(), "[First Champion] Player 1");
}

TEST_F(HallOfFame, WaitsForBothListsAndAsksAgainOnlyForAMissingOne) {
  // This replaces the reply set up by the fixture, so the champions' request stays unanswered
  // while the boards still arrive.
  server.Ignore<RequestHallOfChampion>();
  OpenFromGraph();
  EXPECT_TRUE(Cards().empty());
  // Nothing to page through yet.
  EXPECT_FALSE(person.Sees("[Next Btn]"));
  // Long enough for the unanswered request to be given up and logged as failed.
  RunSeconds(35);
  EXPECT_TRUE(test::Logged("RequestHallOfChampion failed"));
  EXPECT_FALSE(screen->initialized);

  server.Answer<RequestHallOfChampion, ResponseHallOfChampion>(
      [this](const auto&, auto& reply) { reply.responseHallOfChampion = champions; });
  HallOfFameScreenController::Open();
  RunSeconds(1);
  // The boards from the first opening are kept, so the second opening asks for the champions
  // alone. The cards are read through the handle from the first opening, so they must appear in
  // that same controller.
  EXPECT_EQ(server.Count<RequestHallOfFame>(), 1);
  EXPECT_EQ(Cards().size(), 3u);
}

TEST_F(HallOfFame, EveryCloseTellsTheGraph) {
  OpenFromGraph();
  screen->closeOnEscape = true;
  person.PressKey(engine::Key::Escape);
  Settle();
  EXPECT_EQ(graph->State(), "Closed");
  // The first closing went by the Escape key, this one goes by the button; both have to raise the
  // event that takes the graph to "Closed".
  OpenFromGraph();
  person.Click("[Close Btn]");
  Settle();
  EXPECT_EQ(graph->State(), "Closed");
  EXPECT_FALSE(HallOfFameScreenController::Current());
}

}  // namespace
}  // namespace tilehaven::screens
