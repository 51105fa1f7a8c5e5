/*
 * Checks the lobby map, the lobby card and the queue screen against a ranked player's chips, rank,
 * exam and events. Most map tests set the player and config first, then call OpenMap, which logs
 * in, opens the map and keeps its controller in `screen`; choices come back as strings in `heard`.
 * Other tests let a graph open the map and read its state to see which events were raised. Once
 * logged in, a change to `player` reaches the screens through UpdatePlayer.
 */
#include "screens/shell/lobby/lobby_screen.h"

#include <gmock/gmock.h>

#include "actions/register.h"
#include "match/register.h"
#include "match_screens/register.h"
#include "model/config/config_event.h"
#include "model/messages/leaderboard_messages.h"
#include "model/player/leaderboard.h"
#include "platform/preferences.h"
#include "screens/shell/lobby/exam_gate.h"
#include "screens/shell/lobby/lobby_gate.h"
#include "screens/shell/lobby/lobby_info.h"
#include "screens/shell/lobby/queue_screen.h"
#include "screens/shell/ranked_test.h"
#include "screens/shop/shop_screen.h"
#include "ui/dialogs/pointer_screen.h"

namespace tilehaven::screens {
namespace {

using testing::ElementsAre;

class LobbyMap : public test::RankedTest {
 protected:
  // Logs in only if no player is there yet, so fields set before the call are part of the login.
  // The lobby type and the selection and close callbacks are overwritten; just the other options
  // of the caller take effect. A second call replaces `screen`, so gates fetched earlier should
  // not be used after it.
  void OpenMap(LobbyScreenOption option = {}) {
    if (!hub->Player()) LogIn();
    option.lobbyType = "NORMAL";
    option.onSelected = HearWith<std::string>("gate");
    option.onExamSelected = HearWith<std::string>("exam");
    option.onClose = Hear("close");
    LobbyScreenController::Open(option, true);
    RunSeconds(2);
    screen = LobbyScreenController::Current();
  }
  void ClickGate(Handle<GateView> gate) {
    person.Click(*gate->Child("[Gate Icon]"));
    Settle();
  }
  // Gates of the next page are clicked right after a turn, so the page gets 1.5 seconds to come to
  // rest.
  void Turn(const char* button) {
    person.Click(button);
    RunSeconds(1.5);
  }
  // Writes each page as name, index, offset of its first gate, plus sign and number of gates, with
  // "exam" on a page that has one: "[A_2] #1 5+5" is the second page, holding five gates from
  // offset 5. An unavailable page is written as its name alone.
  std::vector<std::string> Plan(const std::string& lobbyType) {
    std::vector<std::string> lines;
    for (const LobbyMapStruct& page : MapCache(lobbyType)) {
      lines.push_back(!page.isAvailable ? page.mapName
                                        : Format("{0} #{1} {2}+{3}{4}", page.mapName, page.mapIndex, page.offset,
                                                 page.gatePerMap, page.hasExam ? " exam" : ""));
    }
    return lines;
  }

  // Set by OpenMap only. Tests whose graph opens the map go through
  // LobbyScreenController::Current().
  Handle<LobbyScreenController> screen;
};

TEST_F(LobbyMap, OpensAtThePlayersGateAndReportsTheChoice) {
  Photograph("lobby", [&] { OpenMap(); });
  // Leaves in the list just the choices made below, whatever was reported while the map was opened
  // for the pictures.
  heard.clear();
  const std::pair<const char*, const char*> texts[] = {{"[Rank Label]", "Silver Hall"},
                                                       {"[Rank Name]", "Silver II"},
                                                       {"[Bet Amount]", "x50"},
                                                       {"[Win Amount]", "+20"},
                                                       {"[Lose Amount 1]", "-10 / -5 / -2"},
                                                       {"[Table Limit Amount]", "6K-7K"},
                                                       {"[Rating]", "120/ 200"},
                                                       {"[Chips]", "6.5K/7K"}};
  for (const auto& [label, text] : texts) EXPECT_EQ(TextOf(label), text);
  // The player is at rank 202, so the third gate of hall 2 is still out of reach and so is that
  // hall's exam, while the exam of hall 1 lies behind them.
  EXPECT_FALSE(person.CanClick(*screen->GetGate(2, 3)->Child("[Gate Icon]")));
  EXPECT_TRUE(screen->GetExam(2)->IsLocked());
  EXPECT_FALSE(screen->GetExam(1)->IsLocked());
  // No gate has been clicked yet: entering reports the lobby of the gate selected by default.
  person.Click("[Enter Btn]");

  // That gate was already selected, so this click deselects it and the enter button goes away.
  ClickGate(screen->GetGate(2, 2));
  EXPECT_FALSE(person.Sees("[Enter Btn]"));
  Turn("Previous Btn");
  EXPECT_FALSE(person.CanClick("Previous Btn"));
  EXPECT_EQ(TextOf("[Rank Label]"), "Bronze Hall");
  ClickGate(screen->GetGate(1, 3));
  // A gate below the player's own rank can be entered but shows no amount to win.
  EXPECT_EQ(TextOf("[Win Amount]"), "-");
  person.Click("[Enter Btn]");
  person.Click("[Back Btn]");
  EXPECT_THAT(heard, ElementsAre("gate NORMAL 2", "gate NORMAL 1", "close"));
}

TEST_F(LobbyMap, TheDefaultGateFollowsTheChipsUpToTheRank) {
  LogIn();
  // A rank is the hall times 100 plus the gate, so 103 is gate 3 of hall 1. 900'000 chips would
  // pay for more but stop at the player's rank 202, 3000 lead to 103, and 10 still give the lowest
  // gate.
  for (const auto [chips, rank] : {std::pair{900'000, 202}, {3000, 103}, {10, 101}}) {
    player->playerChips = chips;
    UpdatePlayer();
    OpenMap();
    EXPECT_EQ(screen->defaultLobbyGateController, screen->GetGate(rank / 100, rank % 100)) << chips;
    EXPECT_TRUE(screen->defaultLobbyGateController->Selected);
  }
}

TEST_F(LobbyMap, AGateSaysWhyItCannotBeEntered) {
  // With 5500 chips the player falls between the two tables: below the 6K that gate 2 of hall 2
  // asks for, and above the 5000 now allowed in hall 1.
  config->configLobby->configLobbyMap["NORMAL"][1]->lobbyChipRequirements->max = 5000;
  player->playerChips = 5500;
  OpenMap();
  ClickGate(screen->GetGate(2, 2));
  EXPECT_EQ(TextOf("[Error]"), "You need more chips for this table");
  EXPECT_FALSE(person.CanClick("[Enter Btn]"));
  Screenshot("lobby_restricted");
  Turn("Previous Btn");
  ClickGate(screen->GetGate(1, 1));
  EXPECT_EQ(TextOf("[Error]"), "You have too many chips for this table");
}

TEST_F(LobbyMap, TheTopRankHasNoChipLimitAndItsLossesAreExplainedOnScreen) {
  AddHall(6, "royal", 5);
  // A value of -1 marks a rank with nothing above it: the chips are shown without a target, and
  // the table limit as a minimum instead of a range.
  config->configRank->configRankProperties[605]->chipsToRankUp = -1;
  player->playerRank = 605;
  player->playerChips = 2'500'000;
  OpenMap();
  EXPECT_EQ(TextOf("[Rank Label]"), "Royal Hall");
  EXPECT_EQ(TextOf("[Chips]"), "2.5M");
  EXPECT_EQ(TextOf("[Table Limit Amount]"), "> 25K");

  person.Click("[Lose Amount Info Button]");
  Settle();
  EXPECT_EQ(TextOf("[Info Lose Amount 2]"), "-5");
  // A negative x places the popup to the left of its anchor, which keeps it inside the screen.
  EXPECT_LT(person.FindVisible("[Lose Info Popup Container]")->LocalPosition().x, 0);
  Screenshot("lobby_losses");
  RunSeconds(5);
  // Nobody closes the popup; it goes away by itself within the five seconds.
  EXPECT_FALSE(person.Sees("[Lose Info Popup Container]"));
}

TEST_F(LobbyMap, AnExamTakesTheSelectionAndClosesTheOtherGates) {
  // Open exam matches make the exam the selected entry, so there is no default gate and entering
  // reports "exam" instead of "gate".
  player->playerPromotionalExamMatches = 5;
  Photograph("lobby_exam", [&] { OpenMap(); });
  heard.clear();
  EXPECT_FALSE(screen->defaultLobbyGateController);
  person.Click("[Enter Btn]");
  EXPECT_THAT(heard, ElementsAre("exam NORMAL 2"));
  // A gate can still be picked during an exam and takes the selection from it, but it only
  // explains why it is closed.
  ClickGate(screen->GetGate(2, 2));
  EXPECT_FALSE(screen->GetExam(2)->Selected);
  EXPECT_EQ(TextOf("[Error]"), "Finish your exam first");
}

TEST_F(LobbyMap, AfterAnExamAHandLeadsToTheNewGate) {
  player->playerRank = 201;
  // The player already has rank 201, yet after an exam the map opens on the hall just left. The
  // hand appears only once the page has been turned to the new gate.
  OpenMap({.isExamRebuild = true});
  EXPECT_EQ(TextOf("[Rank Label]"), "Bronze Hall");
  EXPECT_FALSE(ui::PointerScreenController::Current());
  Turn("Next Btn");
  const auto gate = screen->GetGate(2, 1);
  // Asks for the current pointer each time, because the hand moves from the gate to the enter
  // button after the click.
  const auto distanceTo = [&](const char* name) {
    const auto hand = ui::PointerScreenController::Current()->Child("[Screen Container]");
    return glm::distance(hand->Position(), gate->Child(name)->Position());
  };
  EXPECT_NEAR(distanceTo("[Gate Icon]"), 10, 0.1);
  Screenshot("lobby_promoted");
  ClickGate(gate);
  EXPECT_NEAR(distanceTo("[Enter Btn]"), 0, 0.1);
}

TEST_F(LobbyMap, RanksAreSharedOutOverPagesForEachLobbyType) {
  AddHall(1, "bronze", 15);
  AddHall(2, "silver", 9);
  // BOSS shares the lobbies of NORMAL, so the two plans differ only through their map records.
  config->configLobby->configLobbyMap["BOSS"] = config->configLobby->configLobbyMap.ValueOr("NORMAL");
  catalog.AddFile("boss_map.xml", R"(<LobbyAssetRecord resident="true" lobbyType="BOSS">
      <Items majorRank="1" mapType="A" variance="2"/><Items majorRank="9" mapType="B" variance="2"/>
      <Items majorRank="2" mapType="C" variance="0"/></LobbyAssetRecord>)");
  catalog.Load<engine::Asset>("boss_map");
  LogIn();
  EXPECT_EQ(Plan("NORMAL").at(0), "[Bronze_1] #0 0+5");
  // The 15 ranks of hall 1 fill three pages of five. Its variance of 2 makes the pictures
  // alternate, so the third page is A_1 again, and the exam sits on the last page. Hall 9 has no
  // ranks: its pages are unavailable and take no index, which is why C starts at #3. Pages follow
  // the order of the items, not of the halls.
  EXPECT_THAT(Plan("BOSS"), ElementsAre("[A_1] #0 0+5", "[A_2] #1 5+5", "[A_1] #2 10+5 exam", "[B_1]", "[B_2]",
                                        "[C_1] #3 0+4", "[C_1] #4 4+4 exam"));
  EXPECT_THAT(Plan("PRIVATE_ROOM"), testing::IsEmpty());
  EXPECT_THAT(Plan("OTHER"), testing::IsEmpty());
  // A type without lobbies gives an empty plan and also logs an error, which is taken here.
  EXPECT_TRUE(test::TakeError("Cannot find lobby config OTHER in ConfigLobbyMap"));
}

TEST_F(LobbyMap, AGraphHearsOfAStoredLobbyAndOfNewChips) {
  LogIn();
  // A stored lobby is reported as soon as the map opens, so the graph receives 3 and moves to
  // Chosen without a click.
  Use<platform::Preferences>().SetInt("lobby.lobbyId", 3);
  const test::TestGraph graph(R"(<Int name="id"/><SceneObject name="button"/>
      <State name="Open"><OpenLobbyScreen lobbyType="NORMAL" selectedLobbyId="$id" onSelected="->Chosen"/></State>
      <State name="Chosen"><On event="LOBBY_REFRESH" go="Stale"/></State>
      <State name="Stale"><GetDefaultLobby result="$button"/></State>)");
  RunSeconds(2);
  EXPECT_EQ(graph.Get<int>("id"), 3);
  // The player is sent again with the same chips, which raises no refresh; one chip more does.
  UpdatePlayer();
  EXPECT_EQ(graph.State(), "Chosen");
  player->playerChips += 1;
  UpdatePlayer();
  EXPECT_EQ(graph.State(), "Stale");
  EXPECT_EQ(graph.Get<Handle<engine::SceneObject>>("button"), person.FindVisible("[Enter Btn]"));
}

TEST_F(LobbyMap, NewChipsWhileTheShopIsOpenWaitForItToClose) {
  LogIn();
  // The two events lead to different states with no way out, so the final state tells which came
  // first: the postponed refresh, not the immediate one.
  const test::TestGraph graph(R"(<Int name="id"/>
      <State name="Open"><OpenLobbyScreen lobbyType="NORMAL" selectedLobbyId="$id"/>
        <On event="SET_LOBBY_REFRESH_BOOL" go="Later"/><On event="LOBBY_REFRESH" go="Now"/></State>
      <State name="Later"/><State name="Now"/>)");
  RunSeconds(2);
  ShopScreenController::Open({.shopCategories = ShopSettings::GetAllShopCategories()});
  Settle();
  ASSERT_TRUE(ShopScreenController::Current());
  player->playerChips += 1;
  UpdatePlayer();
  EXPECT_EQ(graph.State(), "Later");
}

TEST_F(LobbyMap, TheHallsDrawTheMapAgainOnceTheShopOverItHasClosed) {
  // The graph's own graphs name the table's screens and the actions.
  match::RegisterMatch(registries);
  match_screens::RegisterMatchScreens(registries);
  actions::RegisterActions(registries);
  player->playerChips = 10;
  LogIn();
  const test::TestGraph graph(R"(<State name="Halls"><RunGraph graph="graphs/menu/halls"/></State>)");
  RunSeconds(2);
  // Reads the current controller at each call, since drawing the map again may replace it.
  const auto gate = [] { return LobbyScreenController::Current()->defaultLobbyGateController; };
  ASSERT_EQ(gate(), LobbyScreenController::Current()->GetGate(1, 1));
  ShopScreenController::Open({.shopCategories = ShopSettings::GetAllShopCategories()});
  Settle();
  // 3000 chips would move the default gate to the third of hall 1, but the map under the shop
  // keeps the first until the shop has closed.
  player->playerChips = 3000;
  UpdatePlayer();
  RunSeconds(2);
  EXPECT_EQ(gate(), LobbyScreenController::Current()->GetGate(1, 1));

  ShopScreenController::Current()->Close();
  RunSeconds(3);
  EXPECT_EQ(gate(), LobbyScreenController::Current()->GetGate(1, 3));
}

TEST_F(LobbyMap, AnEventsBannerCountsDownToItsClose) {
  const auto event = config->configEvent->configEvents["BOSS"] = MakeShared<model::Event>();
  event->eventType = "BOSS";
  event->eventDates = MakeShared<model::MultiEventCountdown>();
  // The event lasts an hour and began 3588 seconds ago, so 12 seconds are left. OpenMap uses up
  // two of them, and the 12 run at the end pass the close.
  const DateTime start = platform.Clock().UtcNow() - TimeSpan::FromSeconds(3600 - 12);
  event->eventDates->countdowns = {
      MakeShared<model::EventCountdown>(start, model::DurationType::HOURS, 1, model::RecurType::WEEKLY, 1, 1)};
  server.Answer<model::request::RequestLeaderboard, model::response::ResponseLeaderboard>([](const auto&, auto& reply) {
    (reply.responseLeaderboardPlayer = model::LeaderboardPlayer::Create())->leaderboardRank = 17;
  });
  // OpenMap leaves these two options alone, so the banner's click arrives in `heard` as the bare
  // event type.
  OpenMap({.timerBannerEvents = {"PREKOM", "BOSS"},
           .onEventTimerClicked = {NO_OWNER, [this](const std::string& type) { heard.push_back(type); }}});
  const ui::Node banner = screen->Child("[BOSS Event]");
  EXPECT_EQ(TextOf(*banner.FindChild("[Label]")), "Ends in");
  EXPECT_EQ(TextOf(*banner.FindChild("[Rank]")), "17");
  person.Click(*banner);
  EXPECT_THAT(heard, ElementsAre("BOSS"));
  Screenshot("lobby_banner");
  RunSeconds(12);
  EXPECT_FALSE(person.Sees("[Timer]"));
}

using Queue = test::RankedTest;

TEST_F(Queue, ShowsTheLobbyTheWaitAndTips) {
  LogIn();
  Photograph("queue", [] { QueueScreenController::Open({.lobbyType = "NORMAL", .lobbyId = 2}, true); });
  EXPECT_EQ(TextOf("[Lobby Name]"), "Silver Hall");
  EXPECT_EQ(TextOf("[Restriction Label]"), "> 5K");
  EXPECT_EQ(TextOf("[Elapsed Time]"), "Queue Time: 0:00");
  EXPECT_FALSE(person.Sees("[Boss Title Container]"));
  // Plants a text that is not a tip, so that any tip shown later proves a change, whichever one
  // comes up.
  ui::Node(person.FindVisible("Tip Text")).SetText("old");
  RunSeconds(10);
  // Ten seconds of frames can end just short of the tenth full second, so both readings are
  // accepted.
  EXPECT_THAT(TextOf("[Elapsed Time]"), testing::AnyOf("Queue Time: 0:09", "Queue Time: 0:10"));
  EXPECT_NE(TextOf("Tip Text"), "old");

  // Opened over the first queue with a boss lobby type, the screen swaps the normal title for the
  // boss one.
  QueueScreenController::Open({.lobbyType = "BOSS_BLOODBATH", .lobbyId = 1, .onClose = Hear("close")});
  EXPECT_TRUE(person.Sees("[Boss Title Container]"));
  EXPECT_FALSE(person.Sees("[Title Container]"));
  QueueScreenController::Current()->Close();
  EXPECT_THAT(heard, ElementsAre("close"));
}

TEST_F(Queue, ALobbyCardIsDisabledOutsideItsChipLimits) {
  LogIn();
  const auto card = Spawn(R"(<Object size="400"><Button/><Object name="[Disabled]" size="400"><Image/></Object>
      <Object name="[Restriction Label]" size="400"><Label/></Object>
      <LobbyInfoViewController lobbyType="NORMAL" lobbyId="3" majorRank="3" minorRank="1"/></Object>)")
                        ->Get<LobbyInfoViewController>();
  Settle();
  EXPECT_EQ(TextOf("[Restriction Label]"), "9K required");
  // While updates are held back, the change to lobby 2 leaves the card disabled. Lifting the hold
  // brings it up to date, and the player's 6.5K chips meet that lobby's 5K minimum.
  card->SetRestrictUpdate(true);
  card->SetLobbyId(2);
  EXPECT_TRUE(person.Sees("[Disabled]"));
  card->SetRestrictUpdate(false);
  EXPECT_FALSE(person.Sees("[Disabled]"));
}

}  // namespace
}  // namespace tilehaven::screens
