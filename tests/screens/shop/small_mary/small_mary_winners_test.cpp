/*
 * Checks the list of the roulette's recent winners, together with the tabs and the rules popup
 * that go with it. The scripted server answers by type, and the tests follow a list from the
 * request through its pages, and on through a change of tab, a kept list and a failed answer. A
 * server script must be in place before the tab that sends its request is turned to.
 */
#include "screens/shop/small_mary/small_mary_winners_screen.h"

#include <map>

#include "engine/canvas/controls/toggle.h"
#include "model/messages/shop_messages.h"
#include "model/player/hall_of_fame.h"
#include "screens/shop/small_mary/small_mary_popups.h"
#include "screens/shop/small_mary/small_mary_test.h"

namespace tilehaven::screens {
namespace {

using model::request::RequestSmallMaryWinners;
using model::response::ResponseSmallMaryWinners;
using testing::ElementsAre;

// Scripts the winners, opens the list and reads its rows. Rows and OpenList share `screen`, which
// a test that opens the list from a graph sets itself.
class SmallMaryWinners : public test::SmallMaryTest {
 protected:
  // The server has that many winners of each type, or of the type named; the first of each is Mei.
  void HaveWinners(int count, std::map<std::string, int> byType = {}) {
    // Captured by copy, since the answers come after this call has returned.
    server.Answer<RequestSmallMaryWinners, ResponseSmallMaryWinners>([=](const auto& request, auto& reply) {
      // A type missing from the map gets `count`: with 7 and {event 3, premium 12}, the normal
      // list has 7 winners. The requested length caps the total, as a server would, so 23 winners
      // for a request of 50 give 23.
      const auto named = byType.find(request.requestSmallMaryType);
      const int total = named == byType.end() ? count : named->second;
      for (int i = 0; i < std::min(total, request.requestLength); ++i) {
        const auto winner = reply.responseSmallMaryWinners.emplace_back(model::SmallMaryWinner::Create());
        winner->playerName = i == 0 ? "Mei" : Format("Player {0}", i + 1);
        winner->playerAvatar = "fox";
        winner->playerAvatarLevel = 1;
        winner->smallMaryID = "CLASSIC_1";
        winner->smallMaryType = request.requestSmallMaryType;
        winner->smallMarySeason = 2;
        winner->smallMaryReward = MakeShared<model::GameCurrency>(model::CurrencyType::CHIPS, "", 3000);
      }
    });
  }
  // Settles, so that the answer for the first tab is in the rows when this returns.
  Handle<SmallMaryWinnersScreenController> OpenList(std::string category) {
    screen =
        Open<SmallMaryWinnersScreenController>({.onClose = Hear("close"), .selectedCategory = std::move(category)});
    Settle();
    return screen;
  }
  // Counts the content's child objects, so a row left over from another page would be counted too.
  int Rows() const { return static_cast<int>(screen->Child("[Small Mary Winners Content]")->Children().size()); }
  // Looks at the latest request, so it also shows that a later change of tab sent none. At least
  // one must have been sent.
  std::string RequestedType() const { return server.Last<RequestSmallMaryWinners>()->requestSmallMaryType; }

  Handle<SmallMaryWinnersScreenController> screen;
};

// 23 winners at 5 to a page make 5 pages, the last with 3 rows.
TEST_F(SmallMaryWinners, PagesTheListToFitItsView) {
  HaveWinners(23);
  LogIn();
  OpenList("normal");
  EXPECT_EQ(screen->PlayerEntriesPerPage(), 5);
  EXPECT_EQ(RequestedType(), "normal");
  EXPECT_EQ(server.Last<RequestSmallMaryWinners>()->requestLength, 50);
  EXPECT_EQ(TextOf("[Page Counter]"), "1/5");
  EXPECT_EQ(Rows(), 5);
  EXPECT_FALSE(person.Sees("[Loading]"));
  EXPECT_EQ(TextOf("[Details]"), "Mei won 3,000 × Chips on the Classic Spin, season 2");
  // Turning to a tab fills its rows anew, in the language of the moment.
  Photograph("small_mary_winners", [this] {
    // The normal tab is already on, and setting it again would change nothing, so the event tab
    // comes first.
    screen->Child("[Event Btn]").Get<engine::Toggle>()->SetOn(true);
    screen->Child("[Common Btn]").Get<engine::Toggle>()->SetOn(true);
  });

  // Each page button is there only where it leads.
  EXPECT_FALSE(person.Sees("[Prev Btn]"));
  for (int i = 0; i < 4; ++i) person.Click("[Next Btn]");
  EXPECT_EQ(TextOf("[Page Counter]"), "5/5");
  EXPECT_EQ(Rows(), 3);
  EXPECT_FALSE(person.Sees("[Next Btn]"));
  // Page 4 is full, so coming back to page 5 must take away two of its 5 rows.
  person.Click("[Prev Btn]");
  EXPECT_EQ(TextOf("[Page Counter]"), "4/5");
  person.Click("[Next Btn]");
  RunSeconds(0.1);
  EXPECT_EQ(Rows(), 3);
}

// With no winners there is still one page, 1/1, and no rows.
TEST_F(SmallMaryWinners, OpensOnTheAskedTypeAndFetchesEachTypeOnce) {
  HaveWinners(0);
  LogIn();
  const test::TestGraph graph(R"(
    <State name="List"><OpenSmallMaryWinnersScreen selectedCategory="event" onClose="->Closed"/></State>
    <State name="Closed"/>)");
  screen = WaitFor<SmallMaryWinnersScreenController>();
  EXPECT_EQ(RequestedType(), "event");
  EXPECT_TRUE(screen->Child("[Event Btn]").Get<engine::Toggle>()->IsOn());
  EXPECT_EQ(TextOf("[Page Counter]"), "1/1");
  EXPECT_EQ(Rows(), 0);

  // Premium needs a request of its own, while the first return to the event tab uses the kept
  // list. The second click on that tab must not switch it off.
  person.Click("[Premium Btn]");
  person.Click("[Event Btn]");
  person.Click("[Event Btn]");
  Settle();
  EXPECT_TRUE(screen->Child("[Event Btn]").Get<engine::Toggle>()->IsOn()) << "one tab stays chosen";
  EXPECT_EQ(server.Count<RequestSmallMaryWinners>(), 2) << "the list of a type is kept for two minutes";
  person.Click("[Close Btn]");
  Settle();
  EXPECT_EQ(graph.State(), "Closed");
}

// Starts from the 3 event rows, which both failures must leave as they are while the loading sign
// goes away.
TEST_F(SmallMaryWinners, AFailedOrEmptyAnswerEndsTheLoadingAndKeepsTheRowsAndALeftTabIsIgnored) {
  HaveWinners(7, {{"event", 3}, {"premium", 12}});
  LogIn();
  OpenList("event");
  EXPECT_EQ(Rows(), 3);

  // A refusal reaches the screen as a failure; a success that carries no list, as an answer without data.
  test::AllowErrors("ERR_SMALL_MARY_UNAVAILABLE");
  test::AllowErrors("the server sent no premium winners");
  const struct {
    const char* tab;
    std::function<void()> script;
  } cases[] = {
      {"[Premium Btn]",
       [this] {
         server.On<RequestSmallMaryWinners>(
             [](const auto&) { return model::response::Create<model::ResponseMessage>("SUCCESS"); });
       }},
      {"[Common Btn]",
       [this] { server.Refuse<RequestSmallMaryWinners, ResponseSmallMaryWinners>("ERR_SMALL_MARY_UNAVAILABLE"); }},
  };
  // Each script is set just before its click, and each tab differs from the one before, so both
  // clicks send a request.
  for (const auto& [tab, script] : cases) {
    script();
    person.Click(tab);
    Settle();
    EXPECT_FALSE(person.Sees("[Loading]")) << tab;
    EXPECT_EQ(Rows(), 3) << tab << ": the rows of the last list stay";
  }

  // The event winners are at hand, and the premium ones on their way when the player turns back.
  HaveWinners(7, {{"event", 3}, {"premium", 12}});
  // The failed answer was not kept, so premium is requested again. No time passes before the turn
  // back to event, so the answer arrives for a tab already left. Were its 12 winners shown, the
  // page would read 1/3 with 5 rows.
  screen->Child("[Premium Btn]").Get<engine::Toggle>()->SetOn(true);
  EXPECT_TRUE(person.Sees("[Loading]"));
  screen->Child("[Event Btn]").Get<engine::Toggle>()->SetOn(true);
  Settle();
  EXPECT_EQ(RequestedType(), "premium");
  EXPECT_EQ(TextOf("[Page Counter]"), "1/1");
  EXPECT_EQ(Rows(), 3);
  EXPECT_FALSE(person.Sees("[Loading]"));
}

// The tabs raise events and stay open while the graph moves on, so the next button still works in
// the Premium state and the test has to close them itself. The popup's close leads its graph
// straight to Done.
TEST_F(SmallMaryWinners, TheTabsAndTheRulesOnlyReport) {
  LogIn();
  const test::TestGraph graph(R"(
    <State name="Tabs">
      <OpenSmallMaryLeaderboard onPremium="premium" onNext="next"/>
      <On event="premium" go="Premium"/>
    </State>
    <State name="Premium"><On event="next" go="Next"/></State>
    <State name="Next"/>)");
  WaitFor<SmallMaryLeaderboardController>();
  Screenshot("small_mary_tabs");
  person.Click("[Premium Btn]");
  EXPECT_EQ(graph.State(), "Premium");
  person.Click("[Next Btn]");
  EXPECT_EQ(graph.State(), "Next");
  SmallMaryLeaderboardController::Current()->Close();
  Settle();
  EXPECT_FALSE(SmallMaryLeaderboardController::Current());

  const test::TestGraph rules(R"(
    <State name="Rules"><OpenSmallMaryInfoPopup onClose="->Done"/></State>
    <State name="Done"/>)");
  WaitFor<SmallMaryInfoPopupController>();
  Photograph("small_mary_info");
  person.Click("[Close Btn]");
  Settle();
  EXPECT_EQ(rules.State(), "Done");
  EXPECT_FALSE(SmallMaryInfoPopupController::Current());
}

}  // namespace
}  // namespace tilehaven::screens
