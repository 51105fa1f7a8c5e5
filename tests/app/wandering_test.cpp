// A few wanderings through the menus; `make sim` plays many more.
#include "sim/player/wanderings/wandering.h"

#include "engine/canvas/controls/button.h"
#include "engine/input/input.h"
#include "match/driver/game_network.h"
#include "model/messages/login_messages.h"
#include "model/messages/match_messages.h"
#include "model/messages/profile_messages.h"
#include "model/messages/reward_messages.h"
#include "model/messages/shop_messages.h"
#include "model/messages/table_messages.h"
#include "model/player/player.h"
#include "sim/player/game.h"
#include "sim/player/matches/saboteur.h"
#include "sim/player/script.h"
#include "sim/player/wanderings/inspector.h"
#include "sim/player/wanderings/wanderer.h"
#include "standin/link/variation.h"
#include "standin/setups.h"
#include "support/log_watch.h"
#include "support/paths.h"
#include "support/process/child_process.h"
#include "ui/dialogs/notification_screen.h"
#include "ui/scene/tween_presets.h"
#include "ui/screen/screen.h"
#include "ui/screen/screen_stack.h"

namespace tilehaven::sim {
namespace {

struct Wandering {
  std::string name;
  WanderingOptions options;
};

const Wandering WANDERINGS[] = {
    {"Calm", {.seed = 1}},
    {"Faulted", {.seed = 3, .faults = true}},
    // These have failed.
    {"TournamentInfoClosedByItsButton", {.seed = 1017}},
    {"WinnersPagedPastTheirEnds", {.seed = 1029}},
    {"NameSubmittedEmpty", {.seed = 1055}},
    {"RewardOfABossBoardBandPressed", {.seed = 1039}},
    {"HallOfFamePagedBeforeItsLists", {.seed = 2067, .faults = true}},
    {"RoomsAskedOfASlowServer", {.seed = 4096, .faults = true}},
    {"BossInfoPagedWhileItSlides", {.seed = 5176}},
    {"RoomCodeFieldFull", {.seed = 7175}},
    {"MailboxClosedDuringASlowClaimOfAll", {.seed = 12777, .faults = true}},
    {"SetPreviewPressedAgain", {.seed = 13281}},
    {"RouletteClosedDuringASlowSpin", {.seed = 203785, .faults = true}},
    {"SetEquippedAgainWhileItsFirstWaits", {.seed = 201681, .faults = true}},
    {"ShopOpenedByOneBalanceAfterAnother", {.seed = 200791, .faults = true}},
    {"MatchEndedInASnapshot", {.seed = 98400084, .faults = true}},
    {"RoomWinnersTappedOn", {.seed = 41200173}},
    {"RoomLeftWhileItsWaitingRoomIsPressed", {.seed = 42200133}},
    {"QueueLeftAfterItsMatchBegan", {.seed = 45000540}},
    {"MailCollectedJustAfterAClaimWasAnswered", {.seed = 46500035, .faults = true}},
    {"EnergyFilledAsItsButtonWasPressed", {.seed = 55002487}},
    {"QueueLeftAsItsJoinTimedOut", {.seed = 56002172, .faults = true}},
    {"QueueLeftAsItsJoinWasRefused", {.seed = 56012455, .faults = true}},
    {"QueueLeftAsALoginBroughtItsMatch", {.seed = 95900490, .faults = true}},
    {"MatchEndedUnheardAfterTheTableGaveUp", {.seed = 88000825, .faults = true}},
    {"RecordReadThroughALongOutage", {.seed = 93300024, .faults = true}},
    {"MatchEndedUnheardAfterTheSessionWasSentAway", {.seed = 93300331, .faults = true}},
    {"MailCollectedWhileItsClaimOfAllIsUnanswered", {.seed = 7370186, .faults = true}},
    {"RoomsListedAfterAMatchEndedUnheard", {.seed = 96260164, .faults = true}},
    {"RecordReadAgainAsAMatchEndedUnheard", {.seed = 96270805, .faults = true}},
    {"RecordOfASnapshotEndRefused", {.seed = 123600223, .faults = true}},
    {"RoomEnteredAfterAQueueLeftBeforeItsLogin", {.seed = 123602244, .faults = true}},
    {"QuestClaimedAgainWithTheLeaveOfARenewedLogin", {.seed = 123603465, .faults = true}},
    {"ModeCardMovedAsItWasPressed", {.seed = 123704127, .faults = true}},
    {"ClaimAnsweredUnauthorizedAfterItsLostAnswer", {.seed = 123705357, .faults = true}},
    {"QualifierCardGoneAsItWasPressed", {.seed = 123705547, .faults = true}},
    {"NameAnsweredUnreadablyAndItsRereadRefused", {.seed = 99001464, .faults = true}},
    {"EnergyCountedAfterAnOldAnswerGivenAgain", {.seed = 99001197, .faults = true}},
    {"RecordLostAfterAResultFromASnapshot", {.seed = 99001552, .faults = true}},
    {"MailCollectedDuringASlowClaimOfAll", {.seed = 96280695, .faults = true}},
    {"MailCollectedDuringAnotherSlowClaimOfAll", {.seed = 96281148, .faults = true}},
    {"MailCollectedDuringAThirdSlowClaimOfAll", {.seed = 96281437, .faults = true}},
    {"GemsAndAQuestMarkAfterTheMailbox", {.seed = 96300685, .faults = true}},
    {"MailClaimedInTheFrameOfAnAchievementsRepeat", {.seed = 116002826, .faults = true}},
    {"MatchLeftByTheNoticeOfItsLateJoin", {.seed = 116001530, .faults = true}},
    {"EscapePressedAsTheNoticeOfASavedScreenshotOpens", {.seed = 122001023}},
    {"MailCollectedAsItsRowSlidDuringAClaimOfAll", {.seed = 122252022, .faults = true}},
    {"AvatarSetInTheInstantOfALeaveAnsweredAgain", {.seed = 122253310, .faults = true}},
    {"FiguresJudgedAsTheNoticeOfAFailedLoginQuit", {.seed = 122254578, .faults = true}},
    {"RoomsRoundBroughtByALogin", {.seed = 107000003}},
    {"RoomsWinnerLeftBeforeItsScores", {.seed = 122500177}},
    {"RoomEndedUnheardWithTheLink", {.seed = 122530145, .faults = true}},
    {"RoomsRoundBegunUnheard", {.seed = 122610761, .faults = true}},
    {"RoomsVoteEndedUnheard", {.seed = 122710185, .faults = true}},
    {"HistoryEscapedAsANoticeCameOverIt", {.seed = 115000893, .vary = standin::ParseVariationKinds("all")}},
    {"NameKeptFromASlowRenewedLogin", {.seed = 99700438, .faults = true, .vary = standin::ParseVariationKinds("all")}},
    {"CardPressedAsTheQualifiersEnded",
     {.seed = 168000327, .faults = true, .vary = standin::ParseVariationKinds("reorder")}},
    {"ExamStartedAfterALoginWithoutRanks",
     {.seed = 121770039, .faults = true, .vary = {standin::VariationKind::Section}}},
    {"TileBackingClosedByItsCross", {.seed = 124002343, .faults = true}},
    {"QueueLeftAfterAPlayAgainWhoseMatchWasLost",
     {.seed = 201000205, .faults = true, .vary = standin::ParseVariationKinds("section")}},
};

using Wanderings = testing::TestWithParam<Wandering>;

TEST_P(Wanderings, FindNoDeadPressAndNoDeadEnd) {
  const WanderingOptions& options = GetParam().options;
  if (options.faults || !options.vary.empty()) test::AllowErrors("");
  const WanderingTally tally = Wander(options);
  EXPECT_THAT(tally.failures, testing::IsEmpty());
  EXPECT_GT(tally.presses, 10);
  EXPECT_GT(tally.homecomings, 0);
  EXPECT_EQ(tally.faults > 0, options.faults);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Wanderings, testing::ValuesIn(WANDERINGS),
                         [](const auto& info) { return info.param.name; });

class Inspection : public testing::Test {
 protected:
  Inspection() { game.LogIn(); }

  Handle<engine::SceneObject> Feature(std::string_view name) {
    const Handle<engine::SceneObject> button = game.person.FindVisible(Format("Main Menu Screen/{0}", name));
    EXPECT_TRUE(button) << name;
    return button;
  }
  void Press(const Handle<engine::SceneObject>& button) {
    inspector.Judge(button, [&] { game.person.Click(button); });
  }

  Game game;
  Saboteur saboteur{game.StandIn(), 1, false};
  WanderingInspector inspector{game, saboteur, {}};
};

TEST_F(Inspection, CountsAPressThatNothingHears) {
  const Handle<engine::SceneObject> quests = Feature("[Event 2]");
  quests->Get<engine::Button>()->onClick.Clear();
  Press(quests);
  EXPECT_EQ(inspector.Tally().deadPresses, 1);
  ASSERT_THAT(inspector.Tally().failures, testing::SizeIs(1));
  EXPECT_THAT(inspector.Tally().failures[0], testing::HasSubstr("[Event 2] changes nothing"));

  Press(Feature("[Event 4]"));
  EXPECT_TRUE(game.person.Sees("Leaderboard Screen"));
  EXPECT_EQ(inspector.Tally().presses, 2);
  EXPECT_EQ(inspector.Tally().deadPresses, 1);
}

// The leaderboard opens on the players' chips, whose tab then has nothing to add.
TEST_F(Inspection, LetsATabThatIsShownAlone) {
  Press(Feature("[Event 4]"));
  Press(game.person.FindVisible("Leaderboard Screen/[Wallet Btn]"));
  EXPECT_EQ(inspector.Tally().presses, 2);
  EXPECT_EQ(inspector.Tally().deadPresses, 0);
}

TEST_F(Inspection, CountsAnEscapeThatLeavesItsScreenOpen) {
  const auto escape = [&] {
    inspector.JudgeEscape([&] {
      game.person.PressKey(engine::Key::Escape);
      game.RunSeconds(1);
    });
  };
  Press(Feature("[Event 4]"));
  game.RunSeconds(1);
  escape();
  EXPECT_FALSE(game.person.Sees("Leaderboard Screen"));
  EXPECT_EQ(inspector.Tally().deadEscapes, 0);

  Press(Feature("[Event 4]"));
  game.RunSeconds(1);
  const Handle<ui::UIScreenController> leaderboard = ui::UIScreenStack::Top();
  ASSERT_TRUE(leaderboard && leaderboard->closeOnEscape);
  // As a screen that no longer hears its frames.
  leaderboard->SetEnabled(false);
  escape();
  EXPECT_EQ(inspector.Tally().deadEscapes, 1);
  ASSERT_THAT(inspector.Tally().failures, testing::SizeIs(1));
  EXPECT_THAT(inspector.Tally().failures[0], testing::HasSubstr("leaves Leaderboard Screen open"));
}

// A row that slides as the one above it goes, and whose button greys when pressed: the greying is the press's.
TEST_F(Inspection, HearsTheGreyingOfAButtonThatSlidJustBefore) {
  game.Click("[Mail Btn]");
  game.RunSeconds(1);
  const Handle<engine::SceneObject> button = game.person.FindVisible("[Mail Item]/[Collect Btn]");
  ASSERT_TRUE(button);
  const auto slid = [&](const std::function<void()>& press) {
    ui::TweenPresets::FlyOutHorizontal(button->Parent().Get(), 40, 5);
    inspector.Judge(button, press);
  };
  slid([&] { button->Get<engine::Button>()->SetInteractable(false); });
  EXPECT_EQ(inspector.Tally().deadPresses, 0);
  button->Get<engine::Button>()->SetInteractable(true);
  slid([] {});
  EXPECT_EQ(inspector.Tally().deadPresses, 1);
  EXPECT_EQ(inspector.Tally().presses, 2);
}

// A notice that comes over the screen in the frame of the Escape is the top that the Escape closes.
TEST_F(Inspection, HearsAnEscapeTakenByANoticeThatCameOverInItsFrame) {
  Press(Feature("[Event 4]"));
  game.RunSeconds(1);
  inspector.JudgeEscape([&] {
    ui::NotificationScreenController::Open({.title = "Saved", .message = "Saved", .showAcceptBtn = true}, true,
                                           ui::SetCloseOnEscape(true));
    game.person.PressKey(engine::Key::Escape);
    game.RunSeconds(1);
  });
  EXPECT_FALSE(game.person.Sees("Confirm Screen"));
  EXPECT_TRUE(game.person.Sees("Leaderboard Screen"));
  EXPECT_EQ(inspector.Tally().deadEscapes, 0);
}

TEST_F(Inspection, CountsTheFiguresThatDifferFromTheAccount) {
  game.RunSeconds(2);
  inspector.JudgeFigures();
  EXPECT_EQ(inspector.Tally().wrongFigures, 0);

  // Changed on the server alone: nothing tells the client.
  game.StandIn().server.Player()->playerChips += 100;
  game.StandIn().server.Player()->playerName = "Quinn";
  inspector.JudgeFigures();
  EXPECT_EQ(inspector.Tally().wrongFigures, 2);
  EXPECT_THAT(inspector.Tally().failures,
              testing::ElementsAre(testing::HasSubstr("shows chips"), testing::HasSubstr("shows name \"Robin\"")));
}

// No answer to a claim comes, not even to its repeat, yet the server has paid it out: the figures follow the server.
TEST_F(Inspection, FiguresFollowAClaimWhoseAnswersAreLost) {
  test::AllowErrors("");
  int dropped = 0;
  game.StandIn().onMessage = [&](const standin::Message& message) {
    if (!message.As<model::response::ResponseClaimMail>()) return standin::Fate::Deliver;
    ++dropped;
    return standin::Fate::Drop;
  };
  game.Click("[Mail Btn]");
  game.Click("[Collect Btn]");
  game.RunSeconds(40);
  Wanderer wanderer(game, inspector, saboteur, 1);
  EXPECT_TRUE(wanderer.GoHome());
  inspector.JudgeFigures();
  EXPECT_THAT(inspector.Tally().failures, testing::IsEmpty());
  EXPECT_GT(dropped, 0);
}

// The answer to a claim is lost, and the server is out of reach for a minute after paying it out: the record is read
// once it answers again.
TEST_F(Inspection, FiguresFollowAClaimPaidOutBeforeALongOutage) {
  test::AllowErrors("");
  bool lost = false;
  game.StandIn().onMessage = [&](const standin::Message& message) {
    if (!message.As<model::response::ResponseClaimMail>() || std::exchange(lost, true)) return standin::Fate::Deliver;
    game.StandIn().reachable = false;
    return standin::Fate::Drop;
  };
  game.Click("[Mail Btn]");
  game.Click("[Collect Btn]");
  game.RunSeconds(60);
  game.StandIn().reachable = true;
  Wanderer wanderer(game, inspector, saboteur, 1);
  EXPECT_TRUE(wanderer.GoHome());
  inspector.JudgeFigures();
  EXPECT_THAT(inspector.Tally().failures, testing::IsEmpty());
  EXPECT_TRUE(lost);
}

// Sent away from the table, the player is in the menus when the match ends without them. The menus hear no push, so
// their figures are those of the last record until the next one comes; from then on they must agree again.
TEST_F(Inspection, FiguresOfAMatchEndedUnheardWaitForTheNextRecord) {
  const int64_t chips = game.StandIn().server.Player()->playerChips;
  game.ChooseHall();
  game.Click("[Play Btn]");
  ASSERT_TRUE(game.RunUntil([] {
    const auto driver = match::GameNetwork::KnownInstance();
    return driver && driver->match;
  }));
  game.StandIn().Kick();
  ASSERT_TRUE(game.RunUntil([&] { return game.StandIn().server.UnheardSettlements() > 0; }, 1800));
  Wanderer wanderer(game, inspector, saboteur, 1);
  EXPECT_TRUE(wanderer.GoHome());
  inspector.JudgeFigures();
  EXPECT_THAT(inspector.Tally().failures, testing::IsEmpty());
  EXPECT_NE(game.StandIn().server.Player()->playerChips, chips);
  // The private rooms' list brings a record that the client does not apply.
  game.Click("[Private Room]");
  game.Click("Private Room Lobby/[Screen Container]/Bar/[Close Btn]");
  EXPECT_TRUE(wanderer.GoHome());
  inspector.JudgeFigures();
  EXPECT_THAT(inspector.Tally().failures, testing::IsEmpty());

  game.Click("[Chip Balance]");
  game.Click("Shop Screen/[Screen Container]/[CloseBtn]");
  EXPECT_TRUE(wanderer.GoHome());
  game.StandIn().server.Player()->playerGems += 5;
  inspector.JudgeFigures();
  EXPECT_EQ(inspector.Tally().wrongFigures, 1);
}

// The claim is refused for want of a login, and after the new login its repeat is carried out but its answer is lost;
// the transport asks once more, and that is refused for want of a login again. The server has paid out all the same,
// and the notice that the login failed quits: the player comes home to the figures of a new start.
TEST_F(Inspection, ComesHomeFromTheQuitOfAClaimWhoseRepeatAfterANewLoginIsRefused) {
  test::AllowErrors("");
  int tries = 0;
  game.StandIn().onMessage = [&](const standin::Message& message) {
    if (message.As<model::request::RequestClaimQuestReward>()) {
      return ++tries == 2 ? standin::Fate::Deliver : standin::Fate::Unauthorized;
    }
    return message.As<model::response::ResponseClaimQuestReward>() ? standin::Fate::Drop : standin::Fate::Deliver;
  };
  game.Click("Main Menu Screen/Features/[Event 2]");
  game.Click("[Quest Item]/[Collect Btn]");
  game.RunSeconds(1);
  game.person.PressKey(engine::Key::Escape);
  game.RunSeconds(30);
  game.Click("Confirm Screen/[Ok btn]");
  game.RunSeconds(1);
  ASSERT_TRUE(game.world.QuitRequested());
  Wanderer wanderer(game, inspector, saboteur, 1);
  EXPECT_TRUE(wanderer.GoHome());
  inspector.JudgeFigures();
  EXPECT_THAT(inspector.Tally().failures, testing::IsEmpty());
  EXPECT_EQ(tries, 3);
}

// The answer to a claim arrives unreadable, yet the server has paid it out: the record is read again.
TEST_F(Inspection, FiguresFollowAClaimWhoseAnswerCannotBeRead) {
  test::AllowErrors("exception : ");
  test::AllowErrors("Error decompressing bytes");
  bool corrupted = false;
  game.StandIn().onMessage = [&](const standin::Message& message) {
    if (!message.As<model::response::ResponseClaimMail>() || std::exchange(corrupted, true)) {
      return standin::Fate::Deliver;
    }
    return standin::Fate::Corrupt;
  };
  game.Click("[Mail Btn]");
  game.Click("[Collect Btn]");
  game.RunSeconds(15);
  Wanderer wanderer(game, inspector, saboteur, 1);
  EXPECT_TRUE(wanderer.GoHome());
  inspector.JudgeFigures();
  EXPECT_EQ(inspector.Tally().wrongFigures, 0);
  EXPECT_TRUE(corrupted);
}

// The first answer to a new avatar is lost, and the private rooms' list, whose record is not applied, is answered
// before its repeat: the repeat, older than that record, must not undo the avatar.
TEST_F(Inspection, FiguresKeepAnAvatarWhoseAnswerCameAfterTheRoomsList) {
  bool lost = false;
  game.StandIn().onMessage = [&](const standin::Message& message) {
    if (!message.As<model::response::ResponseSetAvatar>() || std::exchange(lost, true)) return standin::Fate::Deliver;
    return standin::Fate::Drop;
  };
  sim::RunScript(game, R"(click Main Menu Header Screen/[Player Avatar]
wait [Stats Container]
click [Avatars Btn]
click tiger
seconds 1
key escape
gone Player Profile Screen
click [Private Room]
wait Private Room Lobby/[Screen Container]/Bar/[Close Btn]
click Private Room Lobby/[Screen Container]/Bar/[Close Btn]
gone Private Room Lobby
seconds 15
)");
  Wanderer wanderer(game, inspector, saboteur, 1);
  EXPECT_TRUE(wanderer.GoHome());
  inspector.JudgeFigures();
  EXPECT_THAT(inspector.Tally().failures, testing::IsEmpty());
  EXPECT_TRUE(lost);
}

// The shop's list is asked for again once its answer is lost, and the server answers as it did the first time, with
// the record of then: a claim answered meanwhile must not be undone.
TEST_F(Inspection, FiguresKeepAClaimAnsweredBeforeARepeatedRequest) {
  bool lost = false;
  game.StandIn().onMessage = [&](const standin::Message& message) {
    if (!message.As<model::response::ResponsePlayerCurrencyExchanges>() || std::exchange(lost, true)) {
      return standin::Fate::Deliver;
    }
    return standin::Fate::Drop;
  };
  game.Click("[Chip Balance]");
  game.Await("the lost answer", [&] { return lost; });
  game.Click("Shop Screen/[Screen Container]/[CloseBtn]");
  game.Click("[Mail Btn]");
  game.Click("[Collect Btn]");
  game.RunSeconds(15);
  Wanderer wanderer(game, inspector, saboteur, 1);
  EXPECT_TRUE(wanderer.GoHome());
  inspector.JudgeFigures();
  EXPECT_THAT(inspector.Tally().failures, testing::IsEmpty());
}

// Sent away from a result, the player is still seated. A claim answered as unauthorized logs in again, which leaves
// that table, and the claim goes again in the same moment: the leave's answer, as old as the claim's and slower, must
// not undo the claim.
TEST_F(Inspection, FiguresKeepAClaimSentWithALeaveWhoseAnswerIsSlower) {
  game.Play();
  game.StandIn().Kick();
  game.Click("[Ok btn]");
  game.Await("the menu", [&] { return game.person.CanClick("[Quick Play Btn]"); });
  game.RunSeconds(15);
  bool refused = false;
  bool held = false;
  game.StandIn().faults.duration = TimeSpan::FromSeconds(4);
  game.StandIn().onMessage = [&](const standin::Message& message) {
    if (!refused && message.As<model::request::RequestClaimQuestReward>()) {
      refused = true;
      return standin::Fate::Unauthorized;
    }
    if (held || !message.As<model::response::ResponseLeaveTable>()) return standin::Fate::Deliver;
    held = true;
    return standin::Fate::Delay;
  };
  game.Click("[Event 2]");
  game.Click(
      "Daily Quest Screen/[Screen Container]/Body/[Quests Container]/Rows/Scroll View/[QuestItemList]/[Quest "
      "Item]/[Collect Btn]");
  game.Await("the slow leave", [&] { return held; });
  game.RunSeconds(10);
  Wanderer wanderer(game, inspector, saboteur, 1);
  EXPECT_TRUE(wanderer.GoHome());
  inspector.JudgeFigures();
  EXPECT_THAT(inspector.Tally().failures, testing::IsEmpty());
}

// The hints are switched at the table as the match begins, and their answer comes after the match's end: its record,
// from before the end, must not undo the winnings.
TEST_F(Inspection, FiguresKeepTheWinningsOfAnEndBeforeASlowAnswer) {
  sim::RunScript(game, "deal RED RED RED GREEN GREEN GREEN WHITE WHITE WHITE EAST EAST EAST SOUTH SOUTH\n");
  game.StandIn().faults.duration = TimeSpan::FromSeconds(9);
  bool held = false;
  game.StandIn().onMessage = [&](const standin::Message& message) {
    if (held || !message.As<model::response::ResponseSetShowHints>()) return standin::Fate::Deliver;
    held = true;
    return standin::Fate::Delay;
  };
  game.ChooseHall();
  game.Click("[Play Btn]");
  game.Await("the match", [] {
    const auto driver = match::GameNetwork::KnownInstance();
    return driver && driver->matchStarted;
  });
  game.Click("Settings Btn");
  game.Click("[Hu Hint Btn]");
  game.person.PressKey(engine::Key::Escape);
  game.PlayToResult();
  game.RunSeconds(12);
  ASSERT_TRUE(held);
  Wanderer wanderer(game, inspector, saboteur, 1);
  EXPECT_TRUE(wanderer.GoHome());
  inspector.JudgeFigures();
  EXPECT_THAT(inspector.Tally().failures, testing::IsEmpty());
}

// The claim is done, but its answer is lost with the link, and the transport's second attempt meets a session that the
// server no longer takes: the login that this calls for goes unanswered, and the record must tell what the claim did.
TEST_F(Inspection, FiguresKeepAClaimWhoseRenewedLoginGoesUnanswered) {
  int cut = 0;
  game.StandIn().onMessage = [&](const standin::Message& message) {
    if (message.As<model::response::ResponseClaimQuestReward>() && cut++ == 0) return standin::Fate::Cut;
    if (message.As<model::request::RequestClaimQuestReward>() && cut == 1) {
      ++cut;
      return standin::Fate::Unauthorized;
    }
    const bool renewal =
        cut == 2 && message.toClient && !message.overSocket && message.As<model::response::ResponseLogin>();
    return renewal ? standin::Fate::Drop : standin::Fate::Deliver;
  };
  game.Click("[Event 2]");
  game.Click(
      "Daily Quest Screen/[Screen Container]/Body/[Quests Container]/Rows/Scroll View/[QuestItemList]/"
      "[Quest Item]/[Collect Btn]");
  game.Await("the renewed login given up", [] { return test::Logged("Reauthenticate failed"); }, 60);
  game.StandIn().onMessage = nullptr;
  game.RunSeconds(5);
  Wanderer wanderer(game, inspector, saboteur, 1);
  EXPECT_TRUE(wanderer.GoHome());
  inspector.JudgeFigures();
  EXPECT_THAT(inspector.Tally().failures, testing::IsEmpty());
}

// The winners of a room that has ended answer no Escape: a tap anywhere goes on.
TEST_F(Inspection, GoesHomeFromTheWinnersOfARoom) {
  sim::RunScript(game, R"(click [Private Room]
wait [Create Room]
click [Create Room]
wait Private Room Create Screen/[Create Room]
click Private Room Create Screen/[Create Room]
wait [Add Bot Btn]
seconds 2
click [Add Bot Btn]
seconds 1
click [Ready Btn]
finish
seconds 3
key escape
gone Private Room Results
click Main Menu Btn
wait [Ready Btn]
seconds 2
click Private Room Waiting/[Close Btn]
wait [Abandon btn]
seconds 1
click [Abandon btn]
wait Private Room Winner Screen
seconds 2)");
  Wanderer wanderer(game, inspector, saboteur, 1);
  EXPECT_TRUE(wanderer.GoHome());
  EXPECT_THAT(inspector.Tally().failures, testing::IsEmpty());
  EXPECT_TRUE(game.person.Sees("[Quick Play Btn]"));
}

// Its end's message lost, the match ends for the player by the snapshot that the client then asks for, and the record
// that the message would have brought is read, though the first read be refused.
class SnapshotEnd : public Inspection, public testing::WithParamInterface<bool> {};

TEST_P(SnapshotEnd, LeavesTheMatchWithItsRecord) {
  int dropped = 0;
  bool refuse = GetParam();
  game.StandIn().onMessage = [&](const standin::Message& message) {
    if (refuse && !message.toClient && message.As<model::request::RequestPlayerGameData>()) {
      refuse = false;
      return standin::Fate::Refuse;
    }
    if (!message.As<model::response::ResponseMatchEnd>()) return standin::Fate::Deliver;
    ++dropped;
    return standin::Fate::Drop;
  };
  game.ChooseHall();
  game.Click("[Play Btn]");
  ASSERT_TRUE(game.RunUntil([] {
    const auto driver = match::GameNetwork::KnownInstance();
    return driver && driver->match;
  }));
  Wanderer wanderer(game, inspector, saboteur, 1);
  EXPECT_TRUE(wanderer.GoHome());
  // The lost message would have brought the new balances.
  inspector.JudgeFigures();
  EXPECT_THAT(inspector.Tally().failures, testing::IsEmpty());
  EXPECT_EQ(inspector.Tally().matches, 1);
  EXPECT_GT(dropped, 0);
  EXPECT_FALSE(refuse);
}

INSTANTIATE_TEST_SUITE_P(Reads, SnapshotEnd, testing::Bool(),
                         [](const auto& info) { return info.param ? "RefusedOnce" : "Answered"; });

// Sent away from the table, the player misses the replies that would have brought the record: the menu asks for it.
TEST_F(Inspection, ReadsTheRecordWhenSentAwayFromTheTable) {
  int reads = 0;
  game.StandIn().onMessage = [&](const standin::Message& message) {
    reads += !message.toClient && message.As<model::request::RequestPlayerGameData>() != nullptr;
    return standin::Fate::Deliver;
  };
  game.ChooseHall();
  game.Click("[Play Btn]");
  ASSERT_TRUE(game.RunUntil([] {
    const auto driver = match::GameNetwork::KnownInstance();
    return driver && driver->match;
  }));
  const int before = reads;
  game.StandIn().Kick();
  ASSERT_TRUE(game.RunUntil([&] { return game.person.Sees("[Quick Play Btn]"); }));
  game.RunSeconds(2);
  EXPECT_EQ(reads, before + 1);
}

// With the two other tournaments the mode cards overflow their strip: the private rooms and the lucky spin lie beyond
// its edge, and a homecoming scrolls to them as a player does.
TEST(Homecoming, OpensTheModesBeyondTheStripsEdge) {
  Game game;
  standin::SetUp(game.StandIn().server, "tournaments");
  standin::SetUp(game.StandIn().server, "everything");
  game.LogIn();
  game.RunSeconds(2);
  ASSERT_FALSE(game.person.CanClick("[Private Room]"));
  Saboteur saboteur{game.StandIn(), 1, false};
  WanderingInspector inspector{game, saboteur, {}};
  Wanderer wanderer(game, inspector, saboteur, 1);
  EXPECT_TRUE(wanderer.ComeHome());
  EXPECT_THAT(inspector.Tally().failures, testing::IsEmpty());
  EXPECT_THAT(inspector.Tally().states, testing::IsSupersetOf({"menu: Private Room", "menu: Small Mary"}));
}

TEST(WanderingProgram, RepeatsASeedExactly) {
  const auto wander = [] {
    const auto run = test::RunProcess(
        {test::BinaryDir() / "bin/tilehaven-sim", "--wanderings", "1", "--seed", "5", "--faults", "--verbose"});
    EXPECT_EQ(run.exitStatus, 0);
    return run.output.substr(0, run.output.rfind(" wall_seconds="));
  };
  const std::string first = wander();
  EXPECT_THAT(first, testing::ContainsRegex("\nwanderings=1 presses=[0-9]+ .* dead_presses=0 dead_ends=0 errors=[0-9]+ "
                                            "faults=[0-9]+ clock_shifts=[0-9]+ .* screen_errors=0 (.* )?"
                                            "game_seconds=[0-9]+$"));
  EXPECT_EQ(first, wander());
}

}  // namespace
}  // namespace tilehaven::sim
