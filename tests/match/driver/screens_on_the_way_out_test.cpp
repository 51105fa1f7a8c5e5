// Whatever takes the player away from the table, no screen is left behind that nothing answers.
#include "core/session/network_controller.h"
#include "engine/canvas/rectangle.h"
#include "engine/graph/graph.h"
#include "engine/text/text_label.h"
#include "match/driver/game_network.h"
#include "model/match/table.h"
#include "model/messages/table_messages.h"
#include "model/player/player.h"
#include "screens/shell/entry/transition_screens.h"
#include "services/localization/localizable.h"
#include "sim/player/game.h"
#include "support/log_watch.h"

namespace tilehaven::sim {
namespace {

using testing::Contains;
using testing::Not;

class WayOut : public testing::Test {
 public:
  WayOut() { game.LogIn(); }

  engine::Vec2 CentreOf(const std::string& name) {
    game.WaitFor(name);
    return engine::Rectangle::Of(*game.person.FindVisible(name))->ScreenRect().Center();
  }

  // Of the confirm dialog, or empty when none is to be seen.
  std::string DialogTitle() const {
    const Handle<engine::SceneObject> title = game.person.FindVisible("Confirm Screen/[Title]");
    return title ? title->Get<engine::TextLabel>()->Text() : "";
  }

  void AwaitMenu() {
    game.Await("the menu", [this] { return game.person.CanClick("[Quick Play Btn]"); });
    game.RunSeconds(2);
  }

  // As the session does when the server sends the player away.
  static void Redirect() { match::GameNetwork::GoToMainMenu(); }

  Game game;
};

// The driver may offer another match in the frame in which it leaves.
TEST_F(WayOut, BoostsOfferedAsTheTableIsLeftAreNotOpenedOverTheMenu) {
  game.Play();
  Redirect();
  engine::Graph::Broadcast("SPAWN_PLAY_AGAIN");
  AwaitMenu();
  EXPECT_THAT(game.OpenScreens(), Not(Contains("Chip Boost Screen")));
}

TEST_F(WayOut, AQueueChosenAsTheTableIsLeftIsNotOpenedOverTheMenu) {
  game.Play();
  engine::Graph::Broadcast("SPAWN_PLAY_AGAIN");
  const engine::Vec2 play = CentreOf("[Play Btn]");
  game.person.PressAt(play);
  Redirect();
  game.person.ReleaseAt(play);
  AwaitMenu();
  EXPECT_THAT(game.OpenScreens(), Not(Contains("Queue Screen")));
}

TEST_F(WayOut, TheQueueAnswersItsButtonWhileTheTableIsBeingLeft) {
  game.StandIn().onMessage = [](const standin::Message& message) {
    const bool wanted =
        message.As<model::request::RequestJoinTable>() || message.As<model::request::RequestLeaveTable>();
    return wanted ? standin::Fate::Drop : standin::Fate::Deliver;
  };
  game.Click("[Quick Play Btn]");
  game.Click("[Play Btn]");
  game.Await("the table", [this] { return game.world.SceneName() == "TableGame"; });
  // A table that waits for its players.
  match::GameNetwork::KnownInstance()->table = MakeShared<model::Table>();
  game.Click("Queue Screen/[Screen Container]/[Cancel Btn]");
  game.Click("[Ok btn]");
  game.RunSeconds(1);
  ASSERT_EQ(game.world.SceneName(), "TableGame");
  game.Click("Queue Screen/[Screen Container]/[Cancel Btn]");
  // Before the wait for the server's answer would have ended.
  game.Await("the menu", [this] { return game.world.SceneName() == "Main Scene"; }, 2);
}

// The queue is left after the join has reached the server, which seats the player whatever the client does, and before
// its answer has come back. A match that the answer brings is played; without one the player goes to the menu.
struct LeftWhileJoining {
  std::string name;
  standin::Fate request;
  bool pressedAgain;
  bool linkLost;
  bool seated;
};

class QueueLeftWhileJoining : public WayOut, public testing::WithParamInterface<LeftWhileJoining> {};

TEST_P(QueueLeftWhileJoining, EndsAtTheTableOfTheServerOrInTheMenu) {
  if (GetParam().request == standin::Fate::Refuse) test::AllowErrors("");
  bool answering = false;
  int leaves = 0;
  game.StandIn().faults.duration = TimeSpan::FromSeconds(6);
  game.StandIn().onMessage = [&](const standin::Message& message) {
    if (message.As<model::request::RequestLeaveTable>()) ++leaves;
    if (message.As<model::request::RequestJoinTable>()) return GetParam().request;
    if (!message.As<model::response::ResponseJoinTable>() || std::exchange(answering, true)) {
      return standin::Fate::Deliver;
    }
    return standin::Fate::Delay;
  };
  game.Click("[Quick Play Btn]");
  game.Click("[Play Btn]");
  game.Await("the join's answer on its way", [&] { return answering; });
  game.Click("Queue Screen/[Screen Container]/[Cancel Btn]");
  game.Click("[Ok btn]");
  if (GetParam().pressedAgain) game.Click("Queue Screen/[Screen Container]/[Cancel Btn]");
  if (GetParam().linkLost) game.StandIn().Cut();

  const auto seated = [] {
    const auto driver = match::GameNetwork::KnownInstance();
    return driver && driver->match && driver->matchStarted;
  };
  if (GetParam().seated) {
    game.Await("the match", seated);
    EXPECT_THAT(game.OpenScreens(), Not(Contains("Queue Screen")));
    EXPECT_EQ(match::GameNetwork::KnownInstance()->match->_id, game.StandIn().server.View()->_id);
    EXPECT_EQ(leaves, 0);
  } else {
    game.Await("the menu", [this] { return game.world.SceneName() == "Main Scene"; });
    if (game.person.CanClick("[Ok btn]")) game.Click("[Ok btn]");
    AwaitMenu();
    EXPECT_FALSE(game.StandIn().server.View());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QueueLeftWhileJoining,
    testing::Values(LeftWhileJoining{"AnsweredWithAMatch", standin::Fate::Deliver, false, false, true},
                    LeftWhileJoining{"LeftAgainBeforeTheAnswer", standin::Fate::Deliver, true, false, true},
                    LeftWhileJoining{"AnswerLostWithTheLink", standin::Fate::Deliver, false, true, true},
                    LeftWhileJoining{"Refused", standin::Fate::Refuse, false, false, false},
                    LeftWhileJoining{"RefusedAndLeftAgain", standin::Fate::Refuse, true, false, false}),
    [](const auto& info) { return info.param.name; });

// The queue is left while the join is on its way, and the join is lost with the link: the next login must not send it
// again, or the player who left is given a match.
TEST_F(WayOut, AJoinLostWithTheLinkIsNotSentAgainOnceTheQueueIsLeft) {
  int joins = 0;
  game.StandIn().faults.duration = TimeSpan::FromSeconds(20);
  game.StandIn().onMessage = [&](const standin::Message& message) {
    if (!message.As<model::request::RequestJoinTable>()) return standin::Fate::Deliver;
    return ++joins == 1 ? standin::Fate::Delay : standin::Fate::Deliver;
  };
  game.Click("[Quick Play Btn]");
  game.Click("[Play Btn]");
  game.Await("the join", [&] { return joins == 1; });
  game.Click("Queue Screen/[Screen Container]/[Cancel Btn]");
  game.Click("[Ok btn]");
  game.RunSeconds(1);
  game.StandIn().Cut();
  game.Await("the menu", [this] { return game.world.SceneName() == "Main Scene"; });
  AwaitMenu();
  EXPECT_EQ(joins, 1);
  EXPECT_FALSE(game.StandIn().server.View());
}

// The queue is left while the join's answer is lost with the link, and the next login brings the match that the join
// began just before the queue looks again whether it may go: the match is played, and the menu not opened over it.
TEST_F(WayOut, AMatchThatALoginBringsAsTheQueueLooksAgainIsPlayed) {
  bool cut = false;
  game.StandIn().faults.duration = TimeSpan::FromSeconds(3);
  game.StandIn().onMessage = [&](const standin::Message& message) {
    if (message.As<model::request::RequestJoinTable>()) return standin::Fate::Delay;
    if (!message.As<model::response::ResponseJoinTable>()) return standin::Fate::Deliver;
    cut = true;
    game.StandIn().reachable = false;
    return standin::Fate::Cut;
  };
  game.Click("[Quick Play Btn]");
  game.Click("[Play Btn]");
  game.Await("the join", [] { return core::NetworkController::Instance() && match::GameNetwork::JoinAwaited(); });
  game.Click("Queue Screen/[Screen Container]/[Cancel Btn]");
  game.Await("the question", [this] { return DialogTitle() == "Leave the Queue?"; });
  game.Await("the cut", [&] { return cut; });
  game.Click("[Ok btn]");
  // The queue looks again every 5 s from here; the login's answer comes a little before one of the looks.
  const TimeSpan left = game.platform.Clock().SinceStart();
  game.StandIn().onMessage = [&](const standin::Message& message) {
    if (!message.overSocket || !message.toClient || !message.Peek<model::response::ResponseLogin>()) {
      return standin::Fate::Deliver;
    }
    game.StandIn().onMessage = nullptr;
    const TimeSpan now = game.platform.Clock().SinceStart();
    TimeSpan look = left + TimeSpan::FromSeconds(5);
    while (look - TimeSpan::FromSeconds(0.1) <= now) look = look + TimeSpan::FromSeconds(5);
    game.StandIn().faults.duration = look - TimeSpan::FromSeconds(0.1) - now;
    return standin::Fate::Delay;
  };
  game.StandIn().reachable = true;
  game.Await("the match", [] {
    const auto driver = match::GameNetwork::KnownInstance();
    return driver && driver->match && driver->matchStarted;
  });
  game.RunSeconds(6);
  EXPECT_EQ(game.world.SceneName(), "TableGame");
  EXPECT_EQ(match::GameNetwork::KnownInstance()->match->_id, game.StandIn().server.View()->_id);
}

// The queue is left, and the join's answer comes later than the transport waits for it. The server has seated the
// player meanwhile: the menu would leave them there, at a match that nobody plays, so the table is taken as the login
// tells of it, and the late answer does not start it a second time.
TEST_F(WayOut, AJoinAnsweredAfterItsTimeOutDoesNotLeaveTheQueueSeated) {
  game.StandIn().faults.duration = TimeSpan::FromSeconds(15);
  game.StandIn().onMessage = [&](const standin::Message& message) {
    return message.As<model::response::ResponseJoinTable>() ? standin::Fate::Delay : standin::Fate::Deliver;
  };
  game.Click("[Quick Play Btn]");
  game.Click("[Play Btn]");
  game.Await("the seat", [this] { return bool(game.StandIn().server.View()); });
  game.Click("Queue Screen/[Screen Container]/[Cancel Btn]");
  game.Click("[Ok btn]");
  const std::string seated = game.StandIn().server.View()->_id;
  for (int second = 0; second < 20; ++second) {
    game.RunSeconds(1);
    ASSERT_NE(game.world.SceneName(), "Main Scene") << "the menu, while the server has the player at " << seated;
    EXPECT_NE(DialogTitle(), services::Localizable::Localize("common.error.title.label"));
  }
  const auto driver = match::GameNetwork::KnownInstance();
  ASSERT_TRUE(driver && driver->match);
  EXPECT_EQ(driver->match->_id, seated);
  EXPECT_THAT(game.OpenScreens(), Not(Contains("Queue Screen")));
  EXPECT_LE(test::CountLogged("Match started"), 1);
}

// The join reaches the server only after the table has given up waiting for it.
class LateJoin : public WayOut {
 public:
  LateJoin() {
    game.StandIn().faults.duration = TimeSpan::FromSeconds(14);
    game.StandIn().onMessage = [this](const standin::Message& message) {
      if (message.As<model::request::RequestJoinTable>() && !std::exchange(held, true)) return standin::Fate::Delay;
      return message.As<model::response::ResponseJoinTable>() ? answer : standin::Fate::Deliver;
    };
  }

  void AwaitNotice() {
    game.Click("[Quick Play Btn]");
    game.Click("[Play Btn]");
    game.Await("the notice",
               [this] { return DialogTitle() == services::Localizable::Localize("common.error.title.label"); });
  }

  bool held = false;
  standin::Fate answer = standin::Fate::Deliver;
};

// Its answer starts the match: the notice that it went unanswered goes, and the player plays.
TEST_F(LateJoin, TheNoticeThatItWentUnansweredGoesWhenItsMatchStarts) {
  AwaitNotice();
  game.Await("the match", [] {
    const auto driver = match::GameNetwork::KnownInstance();
    return driver && driver->match;
  });
  game.RunSeconds(2);
  EXPECT_EQ(DialogTitle(), "");
  EXPECT_EQ(game.world.SceneName(), "TableGame");
  EXPECT_EQ(match::GameNetwork::KnownInstance()->match->_id, game.StandIn().server.View()->_id);
}

// Its answer is lost. The record that the time-out read is older than the stake that the join charged, so the menu
// that the notice leads to reads it again.
TEST_F(LateJoin, TheMenuThatTheNoticeLeadsToHasTheStakeCharged) {
  answer = standin::Fate::Drop;
  const int64_t stamina = game.StandIn().server.Player()->playerStamina;
  AwaitNotice();
  game.Await("the seat", [this] { return bool(game.StandIn().server.View()); });
  game.Click("[Ok btn]");
  AwaitMenu();
  game.RunSeconds(3);
  const int64_t charged = game.StandIn().server.Player()->playerStamina;
  ASSERT_LT(charged, stamina);
  const Handle<engine::SceneObject> energy = game.person.FindVisible("[Energy Balance]");
  ASSERT_TRUE(energy);
  EXPECT_EQ(energy->FindDescendant("[Label]")->Get<engine::TextLabel>()->Text(),
            Format("{0}/{1}", charged, game.StandIn().server.Player()->playerStaminaCapacity));
}

// Play again is answered with a match that is lost on its way, and the queue left: the server refuses, as the match
// runs, and its refusal carries no record. The menu must still show the energy that the match took.
TEST(PlayAgainLost, TheMenuHasTheStakeCharged) {
  Game game;
  // Or the result would send the player back to the menu.
  game.StandIn().server.Setup().newPlayer->playerRating = 50;
  game.LogIn();
  game.Play();
  game.StandIn().onMessage = [](const standin::Message& message) {
    return message.As<model::response::ResponseJoinTable>() ? standin::Fate::Drop : standin::Fate::Deliver;
  };
  const std::string first = game.StandIn().server.View() ? game.StandIn().server.View()->_id : "";
  game.Click("Play Again Btn");
  game.Click("[Play Btn]");
  game.Await("the seat", [&] { return game.StandIn().server.View() && game.StandIn().server.View()->_id != first; });
  game.Click("Queue Screen/[Screen Container]/[Cancel Btn]");
  game.Click("[Ok btn]");
  game.Await("the menu", [&] { return game.person.CanClick("[Quick Play Btn]"); });
  game.RunSeconds(3);
  const model::Player& account = *game.StandIn().server.Player();
  const Handle<engine::SceneObject> energy = game.person.FindVisible("[Energy Balance]");
  ASSERT_TRUE(energy);
  EXPECT_EQ(energy->FindDescendant("[Label]")->Get<engine::TextLabel>()->Text(),
            Format("{0}/{1}", account.playerStamina, account.playerStaminaCapacity));
}

// The queue is left before the table's session has logged in, so that its join was never sent: the join that the menu
// kept for that table belongs to it, and the waiting room's login must not send it.
TEST_F(WayOut, AJoinNeverSentIsNotSentByTheNextSceneOnceTheQueueIsLeft) {
  int joins = 0;
  bool offline = true;
  game.StandIn().onMessage = [&](const standin::Message& message) {
    joins += message.As<model::request::RequestJoinTable>() != nullptr;
    return offline && message.overSocket ? standin::Fate::Drop : standin::Fate::Deliver;
  };
  game.Click("[Quick Play Btn]");
  game.Click("[Play Btn]");
  game.Await("the table's scene", [this] { return game.world.SceneName() == "TableGame"; });
  game.Click("Queue Screen/[Screen Container]/[Cancel Btn]");
  game.Click("[Ok btn]");
  AwaitMenu();
  offline = false;
  game.Click("[Private Room]");
  game.Click("[Create Room]");
  game.Click("Private Room Create Screen/[Create Room]");
  game.Await("the room's login", [] {
    const Handle<core::NetworkController> session = core::NetworkController::Instance();
    return session && session->IsConnectedAndAuthorized();
  });
  game.RunSeconds(3);
  EXPECT_EQ(joins, 0);
  EXPECT_TRUE(game.person.Sees("Private Room Waiting"));
}

// The table's own dialogs wait for the queue's question, whose answers must still reach it.
TEST_F(WayOut, ANoticeOfTheTableDoesNotTakeAnOpenQuestionOver) {
  game.StandIn().onMessage = [](const standin::Message& message) {
    return message.As<model::request::RequestJoinTable>() ? standin::Fate::Drop : standin::Fate::Deliver;
  };
  game.Click("[Quick Play Btn]");
  game.Click("[Play Btn]");
  game.Await("the table", [this] { return game.world.SceneName() == "TableGame"; });
  game.Click("Queue Screen/[Screen Container]/[Cancel Btn]");
  game.Await("the question", [this] { return DialogTitle() == "Leave the Queue?"; });
  engine::Graph::Broadcast("SAVE_SCREENSHOT");
  game.RunSeconds(2);
  EXPECT_EQ(DialogTitle(), "Leave the Queue?");
  game.Click("[Cancel btn]");
  game.Await("the notice", [this] { return DialogTitle() == "Screenshot"; });
  game.Click("[Ok btn]");
  // The queue heard that the player stays.
  game.Click("Queue Screen/[Screen Container]/[Cancel Btn]");
  game.Await("the question", [this] { return DialogTitle() == "Leave the Queue?"; });
}

// The queue's question waits for a dialog on screen; one that is still on its way, as the refusal of the join that
// comes in the frame of a press of Cancel, must not be taken over either, or the queue waits for a join that has
// failed.
TEST_F(WayOut, TheRefusalOfTheJoinIsToldWhenTheQueueIsLeftAsItComes) {
  game.StandIn().onMessage = [](const standin::Message& message) {
    return message.As<model::request::RequestJoinTable>() ? standin::Fate::Drop : standin::Fate::Deliver;
  };
  game.Click("[Quick Play Btn]");
  game.Click("[Play Btn]");
  game.Await("the table", [this] { return game.world.SceneName() == "TableGame"; });
  const engine::Vec2 cancel = CentreOf("Queue Screen/[Screen Container]/[Cancel Btn]");
  game.person.PressAt(cancel);
  const auto refusal = MakeShared<model::response::ResponseJoinTable>();
  refusal->responseStatus = "ERR_LOCK_FAILED";
  match::GameNetwork::KnownInstance()->ProcessResponseJoinTable(refusal);
  game.person.ReleaseAt(cancel);
  game.RunSeconds(2);
  EXPECT_EQ(DialogTitle(), services::Localizable::Localize("common.error.title.label"));
  game.Click("[Ok btn]");
  AwaitMenu();
}

// The curtain is for the way to the table, and goes when the room is left instead.
TEST_F(WayOut, TheCurtainOfARoundThatIsNotPlayedIsNotLeftOverTheMenu) {
  game.Click("[Private Room]");
  game.Click("[Create Room]");
  game.Click("Private Room Create Screen/[Create Room]");
  game.WaitFor("[Add Bot Btn]");
  engine::Graph::Broadcast("allReady");
  game.Await("the curtain", [] { return bool(screens::TransitionMessageScreenController::Current()); });
  engine::Graph::Broadcast("leave");
  AwaitMenu();
  EXPECT_THAT(game.OpenScreens(), Not(Contains("Transition Message Screen")));
}

}  // namespace
}  // namespace tilehaven::sim
