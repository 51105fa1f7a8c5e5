/*
 * Plays a bloodbath to its end and compares the result screen and its history of wins with the
 * server's record, or with figures that the test puts into the client's match. EndMatch stops
 * before the screen opens, so changes to the match belong between it and AwaitButtons, which waits
 * for the screen and then for its rows. OpenHistory comes after that, as it clicks a button of the
 * finished screen.
 */
#include "bloodbath_test.h"
#include "core/hub/game_client.h"
#include "core/player/player_controller.h"
#include "match/tiles/tile_row.h"
#include "match_screens/bloodbath/match_history_screen.h"
#include "match_screens/bloodbath/result_screen.h"

namespace tilehaven::match_screens {
namespace {

using model::Wind;
using model::response::ResponseMatchAction;
using History = BloodBathMatchHistoryScreenController;
using Result = BloodBathResultScreenController;

// Groups the thousands, so 1200 becomes "1,200".
std::string Grouped(int64_t amount) { return FormatNumber(amount, "N0"); }

class BloodbathResult : public test::BloodbathTest {
 public:
  // Stops in the pause before the screen, where a test can still change what it will show.
  void EndMatch(Wind mine = Wind::EAST, int chipBoost = 0) {
    // The join request is made by hand here, instead of through SitAs, so that it can carry a chip
    // boost.
    model::request::RequestJoinTable request = standin::JoinRequest(Mode::Bloodbath);
    request.requestChipBoost = chipBoost;
    Join(request, WonByEast(mine));
    PlayUntil([] { return Driver()->matchEnded; });
    RunSeconds(0.2);
  }
  void AwaitButtons() {
    WaitForScreen();
    // Well before the graph would give up on the rows.
    if (!RunUntil([this] { return person.CanClick("[Exit Btn]"); }, 3)) throw Error("the buttons stayed away");
    Settle();
  }
  void WaitForScreen() {
    if (!RunUntil([] { return bool(Result::Current()); }, 30)) throw Error("no result came");
    RunFrames(2);
  }
  void OpenHistory() {
    person.Click("[History Btn]");
    WaitFor<History>();
  }
  // The client's own match, not the server's record: a change made through this shows on the
  // screen, while FullView keeps the server's figures.
  static model::MatchPlayer& At(int seat) { return *Driver()->match->matchPlayers.At(seat); }
};

TEST_F(BloodbathResult, ShowsTheServersFiguresAndEveryWinThenPlaysAgain) {
  EndMatch(Wind::EAST, 20);
  WaitForScreen();
  const int matchCount = gameClient->CurrentSessionMatchCount;
  // Called directly while the rows are still being counted, both must do nothing. A new game begun
  // here would show in the session's match count.
  Result::Current()->PlayAgain();
  Result::Current()->GoToMainMenu();
  EXPECT_EQ(gameClient->CurrentSessionMatchCount, matchCount);
  AwaitButtons();

  const auto record = link.server.FullView();
  int losers = 0;
  int winners = 0;
  // The person sits at seat 1, which gets the first row; the other two follow in order of seat.
  for (const auto& [row, seat] : {std::pair("Your Row", 1), {"Second Row", 0}, {"Third Row", 2}}) {
    const auto server = record->matchPlayers.At(seat);
    const auto in = [&](const char* child) { return Format("{0}/{1}", row, child); };
    EXPECT_EQ(TextOf(in("[Name]")), server->matchPlayerName);
    EXPECT_EQ(TextOf(in("[Fan Winnings]")), Grouped(server->matchPlayerScore->matchPlayerFanWinnings));
    EXPECT_EQ(TextOf(in("[Kong Winnings]")), Grouped(server->matchPlayerScore->matchPlayerKongWinnings));
    EXPECT_EQ(TextOf(in("[Total Winnings]")), Grouped(server->matchPlayerScore->matchPlayerTotalWinnings));
    EXPECT_EQ(person.Sees(in("[Forfeit Container]")), server->matchPlayerBloodBathResigned);
    // As on the normal result: a loss is red, a gain gold, in the winner's row and the others'.
    for (const auto& [child, amount] : {std::pair("[Fan Winnings]", server->matchPlayerScore->matchPlayerFanWinnings),
                                        {"[Total Winnings]", server->matchPlayerScore->matchPlayerTotalWinnings}}) {
      // An amount of zero is neither a loss nor a gain, so its colour is not checked.
      const engine::Color color = ui::Node(person.FindVisible(in(child))).GetColor();
      if (amount < 0) EXPECT_TRUE(color.r > 0.8f && color.g < 0.5f) << in(child);
      if (amount > 0) EXPECT_TRUE(color.r > 0.9f && color.g > 0.85f && color.b < 0.7f) << in(child);
    }
    ++(server->matchPlayerScore->matchPlayerTotalWinnings < 0 ? losers : winners);
  }
  // Makes sure that the rows included a loss, since the check for red would otherwise pass without
  // having run.
  EXPECT_GT(losers, 0);
  EXPECT_GT(winners, 0);
  // 20 is the boost handed to EndMatch, and the 7% below is the lobby's tax of 0.07 from the
  // fixture.
  EXPECT_EQ(TextOf("Your Row/[Chip Boost Label]"), "20%");
  EXPECT_EQ(TextOf("Your Row/[Tax Label]"), "Table fee 7%");
  // The label ends in the last five characters of the match's id: an id ending in 12345 shows as
  // 070612345. An id shorter than five would make substr throw.
  EXPECT_EQ(TextOf("[MatchID]"), "0706" + record->_id.substr(record->_id.size() - 5));
  ScreenshotBothShapes("bloodbath_result");

  size_t wins = 0;
  for (const auto& [seat, server] : record->matchPlayers) wins += server->matchPlayerBloodBathWinPrompts.size();
  // The paging below needs at least two wins to have a page to turn to.
  ASSERT_GT(wins, 1u);
  OpenHistory();
  const auto first = record->matchPlayers.At(1)->matchPlayerBloodBathWinPrompts.at(0);
  EXPECT_EQ(TextOf("[Fan Count Label]"), ToText(first->promptTotalFan));
  EXPECT_EQ(TextOf("[Self Win Label]"), "2x");
  EXPECT_EQ(TextOf("[Player 1 Results]/[Win Amount]"), Grouped(first->promptPayout));
  // A win by one's own draw is paid by both others in equal parts: a payout of 1,200 costs each
  // 600.
  EXPECT_EQ(TextOf("[Player 3 Results]/[Win Amount]"), Grouped(-first->promptPayout / 2));
  EXPECT_EQ(person.FindVisible("[Winning Tiles]")->ChildCount(), 14 + 4);
  EXPECT_FALSE(person.CanClick("[Previous Btn]"));
  ScreenshotBothShapes("bloodbath_history");
  // Counts from 1 because the first page is already open: three wins take two clicks.
  for (size_t page = 1; page < wins; ++page) person.Click("[Next Btn]");
  EXPECT_EQ(TextOf("[Page Label]"), Format("Win {0} of {0}", wins));
  EXPECT_FALSE(person.CanClick("[Next Btn]"));
  person.Click("BB Match History/[Exit Btn]");

  // Set before the buttons are clicked, since the new table is dealt as soon as it is joined.
  link.server.SetNextDeal(WonByEast(Wind::EAST));
  person.ClickWhenReady("[Play Again Btn]");
  person.ClickWhenReady("[Play Btn]");
  // The id has to differ as well, because the finished match may still count as started.
  ASSERT_TRUE(RunUntil([&] { return Driver()->match->_id != record->_id && Driver()->matchStarted; }, 60));
  EXPECT_FALSE(Result::Current());
  EXPECT_FALSE(person.Sees("Forfeit Container"));
  for (const int seat : {0, 1, 2}) {
    // The table is used again, so nothing of the last match may remain: blood is back at the
    // fixture's starting 5, and the marks for reviving and a ready hand are off.
    EXPECT_EQ(Seat(seat)->bloodMeter, 5);
    EXPECT_FALSE(Seat(seat)->PlayerBloodMeter->Get("@Reviving")->IsActive());
    EXPECT_FALSE(Seat(seat)->PlayerBloodMeter->Get("Ready Hand")->IsActive());
  }
  EXPECT_EQ(Seat(0)->SwordPanelTileRow->Count(), 0);
}

TEST_F(BloodbathResult, WhoResignedPaysThePenaltyAndCanViewTheTable) {
  UseLanguage("loc_cn");
  // Together with South's seat, which loses to the deal, this makes the person resign instead of
  // paying to go on.
  player.habits.revive = 0;
  EndMatch(Wind::SOUTH);
  model::MatchPlayerScore& score = *Me().matchPlayerScore;
  score.matchPlayerFanWinnings = 123'456'789;
  score.matchPlayerKongWinnings = -4'000;
  // In keeping with the two above: 123,456,789 - 4,000 = 123,452,789, and taking off the 30%
  // penalty and the 7% fee leaves 63% of it, 77,775,257. The screen shows the number it is given.
  score.matchPlayerTotalWinnings = 77'775'257;
  AwaitButtons();
  EXPECT_EQ(TextOf("Your Row/[Penalty]"), "罚金 30%");
  EXPECT_EQ(TextOf("Your Row/[Total Winnings]"), "77,775,257");
  EXPECT_LT(ui::Node(person.FindVisible("Your Row/[Kong Winnings]")).GetColor().g, 0.5f);
  Screenshot("bloodbath_result_cn");

  person.Click("[View Table Btn]");
  RunSeconds(2);
  // Once the table is revealed, each tile of that hand has to carry an id above 0.
  EXPECT_THAT(Seat(1)->HandRow->GetTileListIDs(), testing::Each(testing::Gt(0)));
  Screenshot("bloodbath_revealed");

  // Leaves the record one tile short of the row on the table. Revealing again must report the
  // mismatch, with both sides in the log, and leave the screen usable.
  Seat(1)->FindMatchPlayer()->matchPlayerInhand.pop_back();
  Result::Current()->RevealTiles();
  for (const char* line : {"Reveal tiles error", "Match player:", "matchPlayerInhand:", "Participant:", "HandRow"}) {
    EXPECT_TRUE(test::TakeError(line)) << line;
  }
  person.Click("Way Back");
  EXPECT_FALSE(person.Sees("[Exit Btn]"));
  Settle();
  person.Click("Way Back");
  OpenHistory();
  Screenshot("bloodbath_history_cn");
}

TEST_F(BloodbathResult, TheHistoryMarksASeatFromTheWinThatRuinedIt) {
  EndMatch();
  AwaitButtons();
  auto& steps = Driver()->match->matchActions;
  // The played steps go, so that the history is made of nothing but the ones added below.
  steps.clear();
  // Appends a step numbered by its place, the first being 1, and returns the update for the given
  // seat. The step shares that update, so filling it in afterwards changes the step.
  const auto add = [&](int updatedSeat) {
    steps.push_back(ResponseMatchAction::Create());
    steps.back()->responseSequence = static_cast<int>(steps.size());
    return steps.back()->responseMatchPlayerUpdates[updatedSeat] = MakeShared<ResponseMatchAction::MatchPlayerUpdate>();
  };
  for (const char* criteria : {"WIN", "ROBKONGWIN"}) {
    const auto winner = add(1);
    winner->bloodBathWinnings = 1200;
    // One prompt under two names: what is set through win below is set in the winner's update too.
    const auto win = winner->bloodBathWinPrompt = model::MatchActionPrompt::Create();
    win->promptPlayerSeat = 1;
    win->promptDiscarderSeat = 2;
    win->promptMeldCriteria = criteria;
  }
  const auto resign = model::MatchActionPrompt::Create();
  resign->promptAction = "RESIGN";
  // Added to the step of the second win, so seat 2 should be marked from page two on and not on
  // page one.
  const auto loser = steps.back()->responseMatchPlayerUpdates[2] = MakeShared<ResponseMatchAction::MatchPlayerUpdate>();
  loser->matchActionPrompts = model::PromptList{resign};
  // The last two name a seat or a step that the match does not have.
  for (const auto& [seat, sequence] : {std::pair(2, 3), {7, 900}, {0, 900}}) {
    add(seat);
    steps.back()->responseActionAction = "RESIGN";
    steps.back()->responseActionPlayerSeat = seat;
    // Replaces the number that add gave: 3, 4 and 5 become 3, 900 and 900.
    steps.back()->responseSequence = sequence;
  }

  OpenHistory();
  EXPECT_EQ(TextOf("[Player 1 Results]/[Win Amount]"), "1,200");
  EXPECT_EQ(TextOf("[Player 2 Results]/[Win Amount]"), "0");
  // Seat 2 discarded the winning tile and pays the whole 1,200, where a win by one's own draw
  // would be split between both losers.
  EXPECT_EQ(TextOf("[Player 3 Results]/[Win Amount]"), "-1,200");
  EXPECT_EQ(TextOf("[Steal Kong Label]"), "-");
  EXPECT_FALSE(person.Sees("[Player 3 Results]/[Forfeit Container]"));
  person.Click("[Next Btn]");
  // The second win has the criteria ROBKONGWIN, which brings the 2x; the plain WIN before it
  // showed a dash.
  EXPECT_EQ(TextOf("[Steal Kong Label]"), "2x");
  EXPECT_TRUE(person.Sees("[Player 3 Results]/[Forfeit Container]"));
  // Player 2 is seat 0, whose resignation carries the unmatched number 900, so it must leave no
  // mark.
  EXPECT_FALSE(person.Sees("[Player 2 Results]/[Forfeit Container]"));

  // Opening the history while it is open keeps the page it was on, and the callback given here is
  // not heard when Escape closes it.
  History::Open({.onClose = Hear("closed")});
  EXPECT_EQ(TextOf("[Page Label]"), "Win 2 of 2");
  person.PressKey(engine::Key::Escape);
  Settle();
  EXPECT_FALSE(History::Current());
  EXPECT_THAT(heard, testing::IsEmpty());
}

// A server may put a null among the match's steps: the result and its history pass over it.
TEST_F(BloodbathResult, ANullAmongTheStepsIsPassedOver) {
  EndMatch();
  auto& steps = Driver()->match->matchActions;
  steps.insert(steps.begin(), nullptr);
  // Counted with the first null already in front, so the list reads null, first, second, null,
  // third. It takes at least two real steps for this position to exist.
  steps.insert(steps.begin() + 3, nullptr);
  AwaitButtons();
  const auto record = link.server.FullView();
  EXPECT_EQ(TextOf("Your Row/[Fan Winnings]"),
            Grouped(record->matchPlayers.At(1)->matchPlayerScore->matchPlayerFanWinnings));
  OpenHistory();
  const auto first = record->matchPlayers.At(1)->matchPlayerBloodBathWinPrompts.at(0);
  EXPECT_EQ(TextOf("[Fan Count Label]"), ToText(first->promptTotalFan));
  person.Click("BB Match History/[Exit Btn]");
  // Leaving the history has to give the result its buttons back.
  EXPECT_TRUE(RunUntil([this] { return person.CanClick("[Exit Btn]"); }, 3));
}

TEST_F(BloodbathResult, AnEndWithoutScoresOrStepsCanBeLeft) {
  EndMatch();
  Driver()->match->matchActions.clear();
  // The scores are removed during the pause, so the screen meets the nulls when it first fills its
  // rows, and shows them as 0.
  for (const int seat : {0, 1, 2}) At(seat).matchPlayerScore = nullptr;
  Seat(0)->SetBadge(Driver()->GetMatchPlayerMe());
  ++hub->Player()->Model()->playerLevel;
  AwaitButtons();
  EXPECT_EQ(TextOf("Your Row/[Total Winnings]"), "0");
  // Without steps there are no wins to page through, so the button for them stays away.
  EXPECT_FALSE(person.Sees("[History Btn]"));
  EXPECT_FALSE(person.Sees("[Play Again Btn]"));

  // Neither a seat without a row nor rows that were cut short may upset the count.
  At(2).matchPlayerSeat = 9;
  Result::Open();
  // Opened twice in a row, so the second call interrupts the rows of the first. The callback must
  // still come, and just once.
  Result::Open({.onAnimationComplete = Hear("counted")});
  RunSeconds(2);
  EXPECT_THAT(heard, testing::ElementsAre("counted"));
}

TEST_F(BloodbathResult, APrivateRoomLeadsToItsScoresOnceAndCanBeLeftWithoutItsTable) {
  EndMatch();
  // Changed before the screen opens, as the lobby's type decides which buttons and labels it
  // shows.
  Driver()->lobby->lobbyType = "PRIVATE_ROOM";
  AwaitButtons();
  EXPECT_FALSE(person.Sees("[Tax Label]"));
  EXPECT_FALSE(person.Sees("[Play Again Btn]"));
  EXPECT_TRUE(person.CanClick("[Result Btn]"));

  // The variable shown outlives the state, so the second visit can tell that the scores have been
  // shown: the first goes on to Scores, the second stays in Show.
  const test::TestGraph graph(R"(<Bool name="shown"/>
    <State name="Show">
      <ShowBloodBathResultScreen hasPrivateRoomResultShown="$shown" showPrivateRoomResult="->Scores"/>
    </State>
    <State name="Scores"/><State name="Room"/>
    <On event="again" go="Show"/><On event="TRIGGER_PRIVATE_ROOM_CONTINUE" go="Room"/>)");
  RunSeconds(1.1);
  EXPECT_EQ(graph.State(), "Scores");
  graph.Raise("again");
  RunSeconds(1.1);
  EXPECT_EQ(graph.State(), "Show");

  // In a private room this raises the event that takes the graph to Room, and the screen starts to
  // close.
  Result::Current()->GoToMainMenu();
  EXPECT_EQ(graph.State(), "Room");
  EXPECT_TRUE(Result::Current()->Closing());
}

}  // namespace
}  // namespace tilehaven::match_screens
