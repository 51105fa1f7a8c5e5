// A few sittings of the simulation; `make sim` plays many more.
#include "sim/player/matches/simulation.h"

#include "base/run_state.h"
#include "base/text.h"
#include "core/session/network_controller.h"
#include "engine/input/input.h"
#include "engine/text/text_label.h"
#include "match/driver/game_network.h"
#include "model/match/response_match_action.h"
#include "model/messages/login_messages.h"
#include "model/messages/profile_messages.h"
#include "model/messages/table_messages.h"
#include "model/player/player.h"
#include "platform/preferences.h"
#include "services/localization/localizable.h"
#include "sim/player/game.h"
#include "sim/player/matches/inspector.h"
#include "sim/player/matches/saboteur.h"
#include "support/log_watch.h"
#include "support/paths.h"
#include "support/process/child_process.h"
#include "ui/dialogs/notification_screen.h"

namespace tilehaven::sim {
namespace {

using enum standin::Mode;

// Logs in and plays the first hall until its match has begun.
void SitAtAMatch(Game& game) {
  game.LogIn();
  game.ChooseHall();
  game.Click("[Play Btn]");
  game.Await("the match", [] {
    const auto driver = match::GameNetwork::KnownInstance();
    return driver && driver->matchStarted;
  });
}

struct Sitting {
  std::string name;
  SimulationOptions options;
};

const Sitting SITTINGS[] = {
    {"Normal", {.matches = 2, .mode = Normal}},
    {"Swap", {.mode = Swap}},
    // These have failed.
    {"LateFailureOfALogin", {.seed = 133, .faults = true}},
    {"LostEndOnALateClock", {.seed = 32, .faults = true}},
    {"SnapshotJustInTime", {.matches = 5, .seed = 2003, .mode = Swap, .faults = true}},
    {"DiscardAfterItsTime", {.seed = 2018, .mode = Bloodbath, .faults = true}},
    {"ResumedMatchIsGone", {.matches = 4, .seed = 10064, .mode = Bloodbath, .faults = true}},
    {"RevivePromptWithoutAMatch", {.matches = 2, .seed = 10106, .mode = Bloodbath, .faults = true}},
    {"PromptInALostStep", {.matches = 5, .seed = 20025, .mode = Bloodbath, .faults = true}},
    {"TableLeftBetweenTwoTaps", {.matches = 5, .seed = 10045, .faults = true}},
    {"BoostsGoneWhileChoosing", {.matches = 5, .seed = 30127, .mode = Bloodbath, .faults = true}},
    {"DiscardAfterALostTimeOut", {.matches = 3, .seed = 53, .mode = Bloodbath, .faults = true}},
    {"TapsAfterResigning", {.seed = 7, .mode = Bloodbath}},
    {"QueueLeftInMaintenance", {.matches = 5, .seed = 7104, .mode = Bloodbath, .faults = true}},
    {"DiscardOfATileFromALostStep", {.matches = 5, .seed = 7188, .faults = true}},
    {"SwapLockedAfterItsLostPrompt", {.matches = 5, .seed = 40006009, .mode = Swap, .faults = true}},
    {"BoostsOfferedAsABloodbathIsLeft", {.matches = 5, .seed = 5011107, .mode = Bloodbath, .faults = true}},
    {"BoostsOfferedAsTheTableIsLeft", {.matches = 5, .seed = 5031174, .mode = Swap, .faults = true}},
    {"BoostsOfferedAsTheServerSendsAway", {.matches = 5, .seed = 7043164, .mode = Swap, .faults = true}},
    {"QueueChosenAsTheServerSendsAway", {.matches = 5, .seed = 5084177, .faults = true}},
    {"QueueChosenAsTheTableIsLeft", {.matches = 5, .seed = 7058114, .mode = Swap, .faults = true}},
    {"CatchingUpAfterADelay", {.matches = 5, .seed = 5026079, .mode = Bloodbath, .faults = true}},
    {"ResultAfterALongCatchUp", {.matches = 5, .seed = 5053196, .mode = Bloodbath, .faults = true}},
    {"PromptShownWhileOffline", {.matches = 5, .seed = 7044162, .mode = Bloodbath, .faults = true}},
    {"ReviveAnsweredBetweenGlances", {.matches = 5, .seed = 7095125, .mode = Bloodbath, .faults = true}},
    {"LoginLostToALateFailure", {.matches = 5, .seed = 5044154, .mode = Bloodbath, .faults = true}},
    {"OldMatchFromALateLogin", {.matches = 5, .seed = 93018132, .faults = true}},
    {"SentAwayAfterALockedLogin", {.matches = 5, .seed = 7053079, .mode = Bloodbath, .faults = true}},
    {"SwapSentAwayAfterALockedLogin", {.matches = 5, .seed = 5055124, .mode = Swap, .faults = true}},
    {"BoostsAfterALockedLogin", {.matches = 5, .seed = 7016083, .mode = Swap, .faults = true}},
    {"TableAgainWithoutALogin", {.matches = 5, .seed = 42006059, .mode = Swap, .faults = true}},
    {"EndedMatchAfterALoginWithoutIt", {.matches = 5, .seed = 83042129, .faults = true}},
    {"DiscardAskedOfAHandALostStepEmptied", {.matches = 5, .seed = 86200488, .mode = Bloodbath, .faults = true}},
    {"PromptTimedOutOnTheWay", {.matches = 5, .seed = 50134051, .mode = Bloodbath, .faults = true}},
    {"EndLostAfterASnapshotOfARunOutRevive", {.matches = 5, .seed = 50440182, .mode = Bloodbath, .faults = true}},
    {"CurtainLeftOverTheLogin", {.matches = 5, .seed = 71273079, .mode = Swap, .faults = true}},
    {"PromptOpenedOnAStoppedTable", {.matches = 5, .seed = 72257170, .mode = Bloodbath, .faults = true}},
    {"PromptRunOutWhileTheTableIsBuilt", {.matches = 5, .seed = 54085171, .mode = Bloodbath, .faults = true}},
    {"ResultReadAfterALongFrame", {.matches = 5, .seed = 80651234, .mode = Swap, .faults = true}},
    {"NothingAskedAfterAPromptSentEmpty",
     {.matches = 5, .seed = 94000081, .mode = Bloodbath, .faults = true, .vary = standin::ParseVariationKinds("all")}},
    {"StepsOfUnknownNamesRefusedWithoutAFault",
     {.matches = 5, .seed = 95440000, .vary = {standin::VariationKind::Enum}}},
    {"PromptSentEmptyJustAfterAGlance",
     {.matches = 5, .seed = 95435029, .mode = Bloodbath, .vary = standin::ParseVariationKinds("all")}},
    {"JoinToALobbyOfAnUnknownType",
     {.matches = 1, .seed = 95464017, .mode = Bloodbath, .faults = true, .vary = {standin::VariationKind::Enum}}},
};

using Simulation = testing::TestWithParam<Sitting>;

TEST_P(Simulation, NeverLeavesThePlayerStuck) {
  const SimulationOptions& options = GetParam().options;
  // The inspector knows which errors belong to a fault, or to a change that the server made.
  if (options.faults || !options.vary.empty()) test::AllowErrors("");
  const Tally tally = PlaySitting(options);
  EXPECT_THAT(tally.failures, testing::IsEmpty());
  EXPECT_EQ(tally.matches, options.matches);
  EXPECT_EQ(tally.faults > 0, options.faults);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Simulation, testing::ValuesIn(SITTINGS),
                         [](const auto& info) { return info.param.name; });

// The match that a login brings is ahead of the table that is built from it: the player's prompt that runs out
// meanwhile could not have been shown, and no later prompt has to make up for it, which a bloodbath may not bring
// for minutes.
TEST(MatchInspection, APromptThatRunsOutWhileTheTableIsBuiltIsNotMissed) {
  Game game;
  standin::InProcessServer& link = game.StandIn();
  Saboteur saboteur(link, 1, false);
  const Inspector inspector(game, saboteur, {});
  const auto inspect = link.onMessage;
  const auto myDiscard = [&]() -> Shared<const model::MatchPlayer> {
    const auto me = link.server.SeenView()->matchPlayers.At(match::GameNetwork::KnownInstance()->MyServerSeatID);
    return me->matchPlayerActionPrompts.Contains("DISCARD") ? me : nullptr;
  };
  // The step that asks the player to discard is lost as the player is sent away, and the login of the next table
  // arrives just before that discard runs out.
  bool armed = false;
  bool lost = false;
  bool held = false;
  double timeToDiscard = 0;
  link.onMessage = [&](const standin::Message& message) {
    const standin::Fate fate = inspect(message);
    if (!message.toClient || !message.overSocket) return fate;
    const auto step = message.Peek<model::response::ResponseMatchAction>();
    if (armed && step && myDiscard()) {
      armed = false;
      lost = true;
      timeToDiscard = (*myDiscard()->matchPlayerTimeoutDate - step->responseServerTime).TotalSeconds();
      return standin::Fate::Drop;
    }
    const auto login = message.Peek<model::response::ResponseLogin>();
    if (!lost || !login || !login->responseReconnectMatchData) return fate;
    lost = false;
    link.faults.duration =
        *myDiscard()->matchPlayerTimeoutDate - login->responseServerTime - TimeSpan::FromSeconds(0.4);
    held = link.faults.duration > TimeSpan::Zero();
    return held ? standin::Fate::Delay : fate;
  };
  game.LogIn();
  game.ChooseHall();
  game.Click("[Play Btn]");
  game.Await(
      "the table",
      [&] {
        const auto driver = match::GameNetwork::KnownInstance();
        return driver && driver->matchStarted && !myDiscard();
      },
      120);
  armed = true;
  game.Await("the step that asks for a discard", [&] { return lost; }, 120);
  link.Kick();
  game.Click("[Ok btn]");
  // Not so soon that the login would wait for longer than its watchdog allows.
  game.RunSeconds(timeToDiscard - 9);
  game.ChooseHall();
  game.Click("[Play Btn]");
  game.Await("the login", [&] { return !lost; });
  ASSERT_TRUE(held);
  const size_t asked = link.server.SeenView()->matchActions.size();
  game.Await("the rebuilt table", [&] {
    const auto driver = match::GameNetwork::KnownInstance();
    return driver->matchStarted && driver->match->matchActions.size() > asked;
  });
  EXPECT_TRUE(link.server.SeenView()->matchActions.at(asked)->responseTimeoutAction);
  EXPECT_FALSE(inspector.HasMissedAPrompt());
}

// A prompt that a varied server sent empty is not shown, and the server lets its time run out. From then on the player
// is at ease, though in a bloodbath nothing more may be asked of them for minutes.
TEST(MatchInspection, APromptSentEmptyIsMissedOnlyUntilItRunsOut) {
  const std::vector<standin::VariationKind> empty = {standin::VariationKind::Empty};
  Game game({.vary = empty});
  // A prompt whose tiles are sent empty does not match its hints.
  test::AllowErrors("MatchActionPrompt and Hints MISMATCH");
  standin::InProcessServer& link = game.StandIn();
  Saboteur saboteur(link, 1, false);
  const Inspector inspector(game, saboteur, {.vary = empty});
  const auto hear = link.server.packer.variation.onVary;
  std::string emptied;
  link.server.packer.variation.onVary = [&](const standin::Variation::Note& note) {
    hear(note);
    const auto driver = match::GameNetwork::KnownInstance();
    const auto view = link.server.SeenView();
    if (!driver || !view || note.message != "ResponseMatchAction" ||
        note.where != Format("responseMatchPlayerUpdates.{0}.matchActionPrompts", driver->MyServerSeatID)) {
      return;
    }
    emptied = view->matchPlayers.At(driver->MyServerSeatID)->matchPlayerActionPrompts.begin()->second.at(0)->promptID;
  };
  const auto asked = [&] {
    const auto view = link.server.SeenView();
    const auto& prompts =
        view->matchPlayers.At(match::GameNetwork::KnownInstance()->MyServerSeatID)->matchPlayerActionPrompts;
    return prompts.empty() ? "" : prompts.begin()->second.at(0)->promptID;
  };
  SitAtAMatch(game);
  game.Await("a prompt sent empty", [&] { return !emptied.empty(); }, 600);
  game.Await("its miss", [&] { return inspector.HasMissedAPrompt(); });
  game.Await("its run out", [&] { return asked() != emptied; });
  ASSERT_EQ(asked(), "") << "the server asks again at once";
  game.Await("the table at rest", [&] {
    const auto driver = match::GameNetwork::KnownInstance();
    return driver->match->matchActions.size() == link.server.SeenView()->matchActions.size() &&
           !driver->matchAnimationOngoing;
  });
  game.RunSeconds(0.6);
  ASSERT_EQ(asked(), "");
  EXPECT_FALSE(inspector.HasMissedAPrompt());
}

TEST(BadConnection, TheDialogThatQuitsOutlastsTheChangeToTheMenu) {
  Game game;
  game.LogIn();
  game.StandIn().reachable = false;
  game.Click("[Quick Play Btn]");
  game.Click("[Play Btn]");
  game.RunSeconds(3);
  // As when the device sleeps: otherwise the rebuilds run out first.
  game.platform.Clock().AdvanceSeconds(60);
  game.RunSeconds(3);
  EXPECT_EQ(game.world.SceneName(), "Main Scene");
  game.Click("[Ok btn]");
  EXPECT_TRUE(game.world.QuitRequested());
}

// The watchdog's waits are not the wall clock's: set back an hour as the link is lost, it would hold off every
// rebuild, and the give-up, behind the overlay that blocks the table.
TEST(BadConnection, ADeviceClockSetBackHoldsOffNoRebuild) {
  Game game;
  SitAtAMatch(game);
  game.StandIn().reachable = false;
  game.StandIn().Cut();
  game.Await("the first rebuild", [] { return test::Logged("reconnect attempt: 1/5."); });
  game.platform.Clock().SetUtcNow(game.platform.Clock().UtcNow() - TimeSpan::FromHours(1));
  game.Await("the menu", [&] { return game.world.SceneName() == "Main Scene"; }, 90);
}

// Each new connection starts the watchdog's count again, so only the logins themselves can tell that the link never
// comes good.
TEST(BadConnection, ALinkThatDropsEachLoginBeforeItsAnswerIsGivenUp) {
  Game game;
  SitAtAMatch(game);
  int logins = 0;
  game.StandIn().onMessage = [&](const standin::Message& message) {
    if (!message.overSocket || !message.As<model::request::RequestLogin>()) return standin::Fate::Deliver;
    ++logins;
    return standin::Fate::Cut;
  };
  game.StandIn().Cut();
  game.Await("the menu", [&] { return game.world.SceneName() == "Main Scene"; }, 300);
  EXPECT_EQ(logins, 6);
}

// A request at the table that the server no longer takes logs the hub in again. That login is no return of the player:
// the table's session has the table and its match.
TEST(BadConnection, ALoginRenewedAtTheTableKeepsThePlayerThere) {
  Game game;
  // Or the result would send the player back to the menu.
  game.StandIn().server.Setup().newPlayer->playerRating = 50;
  SitAtAMatch(game);
  const std::string first = match::GameNetwork::KnownInstance()->match->_id;
  bool refused = false;
  int leaves = 0;
  game.StandIn().onMessage = [&](const standin::Message& message) {
    leaves += message.Peek<model::request::RequestLeaveTable>() != nullptr;
    if (refused || !message.Peek<model::request::RequestSetShowHints>()) return standin::Fate::Deliver;
    refused = true;
    return standin::Fate::Unauthorized;
  };
  game.Click("Settings Btn");
  game.Click("[Hu Hint Btn]");
  game.Await("the renewed login", [&] { return refused && test::Logged("Reauthenticate"); });
  game.person.PressKey(engine::Key::Escape);
  game.PlayToResult();
  game.Click("Main Menu Btn");
  game.Await("the menu", [&] { return game.world.SceneName() == "Main Scene"; });
  game.ChooseHall();
  game.Click("[Play Btn]");
  game.Await("the next match", [&] {
    const auto driver = match::GameNetwork::KnownInstance();
    return driver && driver->matchStarted && driver->match->_id != first;
  });
  EXPECT_EQ(leaves, 0);
}

// The server may hold the account for a moment after a lost link: the socket login is asked again, and the player goes
// on at the table.
TEST(BadConnection, ALockedSocketLoginIsAskedAgain) {
  Game game;
  SitAtAMatch(game);
  int refused = 0;
  game.StandIn().onMessage = [&](const standin::Message& message) {
    if (!message.overSocket || !message.Peek<model::request::RequestLogin>() || refused == 2) {
      return standin::Fate::Deliver;
    }
    ++refused;
    return standin::Fate::Refuse;
  };
  game.StandIn().Cut();
  game.Await(
      "the login", [&] { return refused == 2 && core::NetworkController::Instance()->IsConnectedAndAuthorized(); }, 8);
  game.RunSeconds(2);
  EXPECT_EQ(game.world.SceneName(), "TableGame");
  EXPECT_THAT(game.OpenScreens(), testing::Not(testing::Contains("Confirm Screen")));
}

// The transport tries a login three times, ten seconds each: a second attempt that is slow but answered signs in.
TEST(BadConnection, ASlowSecondAttemptAtTheLoginSignsIn) {
  Game game;
  std::vector<double> delays = {8, 11};
  game.StandIn().onMessage = [&](const standin::Message& message) {
    if (message.overSocket || !message.toClient || !message.Peek<model::response::ResponseLogin>() || delays.empty()) {
      return standin::Fate::Deliver;
    }
    game.StandIn().faults.duration = TimeSpan::FromSeconds(delays.back());
    delays.pop_back();
    return standin::Fate::Delay;
  };
  game.LogIn();
  EXPECT_TRUE(delays.empty());
  EXPECT_FALSE(test::Logged("Login failed"));
}

// Each of the transport's three attempts at the login times out: the server was not reached, which is no refusal, and
// the player is not asked again how to sign in.
TEST(BadConnection, ALoginThatTimesOutIsToldAsNoConnectionAndKeepsTheWayOfSigningIn) {
  Game game;
  game.LogIn();
  game.Restart();
  int timedOut = 0;
  game.StandIn().faults.duration = TimeSpan::FromSeconds(11);
  game.StandIn().onMessage = [&](const standin::Message& message) {
    if (message.overSocket || !message.toClient || !message.Peek<model::response::ResponseLogin>() || timedOut == 3) {
      return standin::Fate::Deliver;
    }
    ++timedOut;
    return standin::Fate::Delay;
  };
  const auto title = [&] {
    const Handle<engine::SceneObject> label = game.person.FindVisible("Confirm Screen/[Title]");
    return label ? label->Get<engine::TextLabel>()->Text() : "";
  };
  game.Await("the dialog", [&] { return !title().empty(); }, 60);
  EXPECT_EQ(timedOut, 3);
  EXPECT_EQ(title(), services::Localizable::Localize("flow.unreachable.title"));
  EXPECT_EQ(Use<platform::Preferences>().GetString("login.vendor"), "guest");
  game.Click("[Ok btn]");
  bool asked = false;
  game.Await("the menu", [&] {
    asked = asked || game.person.Sees("[Guest Login Btn]");
    return game.person.Sees("[Quick Play Btn]");
  });
  EXPECT_FALSE(asked);
}

TEST(BadConnection, AWaitForATableIsClosedByAReturnToTheStartInMaintenance) {
  Game game;
  // Or the result would send the player back to the menu.
  game.StandIn().server.Setup().newPlayer->playerRating = 50;
  game.LogIn();
  game.Play();
  game.StandIn().faults.duration = TimeSpan::FromSeconds(20);
  // The request to play again meets the maintenance, and its answer is lost.
  game.StandIn().onMessage = [](const standin::Message& message) {
    if (message.As<model::request::RequestSetTablePlayerReady>()) return standin::Fate::Maintenance;
    return message.As<model::response::ResponseJoinTable>() ? standin::Fate::Drop : standin::Fate::Deliver;
  };
  game.Click("Play Again Btn");
  game.Click("[Play Btn]");
  game.Click("Queue Screen/[Screen Container]/[Cancel Btn]");
  game.Click("[Ok btn]");  // Leave the table.
  game.Click("[Ok btn]");  // The maintenance sends the player back to the start.
  game.Await("the start", [&] { return game.world.SceneName() == "Splash Scene"; });
  game.RunSeconds(1);
  EXPECT_THAT(game.OpenScreens(), testing::Not(testing::Contains("Queue Screen")));
  // Asked again and again until the maintenance is over.
  game.Await("the menu", [&] {
    if (const auto retry = game.person.FindVisible("[Ok btn]"); retry && game.person.CanClick(retry)) {
      game.person.Click(retry);
    }
    return game.world.SceneName() == "Main Scene";
  });
}

TEST(BadConnection, TheCurtainOfAResumedMatchIsClosedByAReturnToTheStart) {
  Game game;
  game.LogIn();
  game.ChooseHall();
  game.Click("[Play Btn]");
  game.Await("the match", [] {
    const auto driver = match::GameNetwork::KnownInstance();
    return driver && driver->match && driver->matchStarted;
  });
  game.Restart();
  // The table never answers, so the curtain of the resumed match stays up; and the next login is refused once, so
  // that the player is asked how to sign in.
  bool refuseLogin = false;
  bool refused = false;
  game.StandIn().onMessage = [&](const standin::Message& message) {
    if (message.overSocket) return message.toClient ? standin::Fate::Deliver : standin::Fate::Drop;
    if (!refuseLogin || !message.As<model::request::RequestLogin>()) return standin::Fate::Deliver;
    refuseLogin = false;
    refused = true;
    return standin::Fate::Refuse;
  };
  game.Await("the resumed table", [&] {
    return game.world.SceneName() == "TableGame" && game.person.FindVisible("Transition Message Screen");
  });
  // As the hub does when a request meets a maintenance.
  ui::NotificationScreenController::OpenServerMaintenanceScreen();
  refuseLogin = true;
  game.Click("[Ok btn]");
  game.Await("the start", [&] { return game.world.SceneName() == "Splash Scene"; });
  game.Click("[Ok btn]");  // The refused login.
  ASSERT_TRUE(refused);
  game.Await("the login screen", [&] { return game.person.CanClick("[Guest Login Btn]"); });
  EXPECT_THAT(game.OpenScreens(), testing::Not(testing::Contains("Transition Message Screen")));
  game.Click("[Guest Login Btn]");
  game.Await("the table again", [&] { return game.world.SceneName() == "TableGame"; });
}

TEST(SimulationProgram, RepeatsASeedExactly) {
  const auto play = [] {
    const auto run = test::RunProcess(
        {test::BinaryDir() / "bin/tilehaven-sim", "--matches", "1", "--seed", "3", "--faults", "--verbose"});
    EXPECT_EQ(run.exitStatus, 0);
    return run.output.substr(0, run.output.rfind(" wall_seconds="));
  };
  const std::string first = play();
  EXPECT_THAT(first,
              testing::ContainsRegex("\nmatches=1 finished=1 stuck=0 mismatches=0 errors=0 resyncs=[0-9]+ "
                                     "faults=[0-9]+ clock_shifts=[0-9]+ long_frames=[0-9]+ dropped_logins=[0-9]+ "
                                     "unauthorized=[0-9]+ slow_replies=[0-9]+ (.* )?screen_errors=0 (.* )?"
                                     "game_seconds=[0-9]+$"));
  EXPECT_EQ(first, play());
}

// The variation is drawn from the seed too, and its changes are counted.
TEST(SimulationProgram, RepeatsAVariedSeedExactly) {
  const auto play = [] {
    const auto run = test::RunProcess({test::BinaryDir() / "bin/tilehaven-sim", "--matches", "1", "--seed", "3",
                                       "--faults", "--vary", "all", "--verbose"});
    EXPECT_EQ(run.exitStatus, 0);
    return run.output.substr(0, run.output.rfind(" wall_seconds="));
  };
  const std::string first = play();
  EXPECT_THAT(first, testing::ContainsRegex("Stand-in: varied [a-z]+: "));
  EXPECT_THAT(first,
              testing::ContainsRegex("\nmatches=1 finished=1 stuck=0 mismatches=0 errors=0 .* variations=[1-9][0-9]* "
                                     "screen_errors=0 (.* )?game_seconds=[0-9]+$"));
  EXPECT_EQ(first, play());
  const auto unknown = test::RunProcess({test::BinaryDir() / "bin/tilehaven-sim", "--matches", "1", "--vary", "nulls"},
                                        {}, {.captureErrors = true});
  EXPECT_NE(unknown.exitStatus, 0);
  EXPECT_NE(unknown.output.find("No variation is called \"nulls\""), std::string::npos) << unknown.output;
}

}  // namespace
}  // namespace tilehaven::sim
