/*
 * Runs the network controller through login, resumption, message handling and loss of the
 * connection, on a simulated clock and a scripted server. The fixture logs in first and then
 * starts a controller, which opens the socket, logs in again there and tells a recording driver
 * what to do. Most tests compare the driver's recorded calls, the dialog's text and the
 * reconnecting overlay with what a given reply or fault should lead to. Since taking the calls
 * empties the record, tests clear it before the step they examine. The later tests measure, from
 * log lines, when each reconnection rule takes effect.
 */
#include "core/session/network_controller.h"
#include "core/hub/game_client.h"

#include "core/player/player_controller.h"
#include "core/session/reconnecting_panel.h"
#include "engine/text/rich_text.h"
#include "fixtures/core/core_test.h"
#include "model/codec/json_util.h"
#include "model/config/config_server_status.h"
#include "model/match/match.h"
#include "model/match/request_match_action.h"
#include "model/match/response_match_action.h"
#include "model/match/table.h"
#include "model/messages/login_messages.h"
#include "model/messages/match_messages.h"
#include "model/messages/profile_messages.h"
#include "model/messages/table_messages.h"
#include "services/localization/localizable.h"
#include "ui/dialogs/notification_screen.h"

namespace tilehaven::core {
namespace {

using namespace model::request;
using namespace model::response;
using model::JsonUtil;
using services::Localizable;
using test::CountLogged;
using testing::ElementsAre;
using testing::IsEmpty;

// The last word is the argument of the recorded call. The tests expect True instead where no login
// is cached and where the server status reports maintenance.
constexpr const char* TO_MENU = "GoToMainMenu False";
constexpr const char* STOP_QUEUE = "StopConsumeResponseMatchAction";

// A match counts as ended through its end date alone.
Shared<model::Match> NewMatch(std::string id, bool ended = false) {
  const auto match = MakeShared<model::Match>();
  match->_id = std::move(id);
  if (ended) match->matchEndDate = DateTime::Utc(2025, 6, 7);
  return match;
}

class SessionTest : public test::CoreTest {
 protected:
  // The login has to come before a session starts, as the controller logs in on the socket with
  // the request cached by it. The overlay is spawned here so that the controller finds it in the
  // scene.
  SessionTest() {
    LogIn();
    overlay = Spawn(R"(<Object><Include template="connection/reconnecting_panel"/></Object>)")->ChildAt(0);
  }

  // Returns before the controller has run, for tests that measure time from the very start or
  // expect the connection to fail.
  void Start() { session = Spawn("<Object><NetworkController/></Object>")->Get<NetworkController>(); }
  void Open() {
    session = OpenSession();
    driver->TakeCalls();
  }
  void Restart() {
    // The old controller must be gone before the next one is spawned, so that just one session
    // talks to the driver. A second and a half is enough for connecting and logging in.
    if (session) session->Owner().DestroyNow();
    Start();
    RunSeconds(1.5);
  }
  void ScriptLogin(const Shared<ResponseLogin>& reply) {
    // The reply is shared, not copied, so changes made to it after this call still show in the
    // next login.
    server.On<RequestLogin>([reply](const auto&) { return reply; });
  }
  std::vector<std::string> Push(const Shared<model::ResponseMessage>& message) {
    server.Push(message);
    Settle();
    // Gives all the calls recorded since they were last taken, including any from before this
    // push.
    return driver->TakeCalls();
  }
  // Gives the message of the dialog that it closes.
  std::string Accept() {
    WaitFor<ui::NotificationScreenController>();
    const std::string message = TextOf("[Message]");
    person.Click("[Ok btn]");
    Settle();
    return message;
  }
  double SecondsUntilLogged(std::string_view line) {
    const TimeSpan start = platform.Clock().SinceStart();
    // Counting first means that an earlier copy of the line does not end the wait. The time is
    // that of the simulated clock, and after 70 seconds without a new line the test fails.
    const int before = CountLogged(line);
    EXPECT_TRUE(RunUntil([&] { return CountLogged(line) > before; }, 70)) << line;
    return (platform.Clock().SinceStart() - start).TotalSeconds();
  }

  Handle<engine::SceneObject> overlay;
  Handle<NetworkController> session;
};

TEST_F(SessionTest, AfterItsLoginItResumesWhateverThereIs) {
  const auto running = NewMatch("driver's");
  const auto ended = NewMatch("driver's", true);
  // The rows fix an order of precedence. A table and a match in the reply restart the game at
  // once; with a table but no match, the driver's running match is resynchronised. Without a
  // table, the hub's match comes first, then the driver's running match, then a cached join. The
  // join is sent only if the driver's match has ended, and a match in the reply without its table
  // merely leads to the prompt to join.
  const std::string resync = "RequestResyncMatchState driver's True";
  const struct {
    bool table, match, hubMatch, join;
    Shared<model::Match> driverMatch;
    std::vector<std::string> calls;
    bool overlayStays;
    int joins = 0;
    bool resyncing = false;
  } cases[] = {
      {true, true, true, true, running, {"ResetBoard", "ReloginGameStart reply's"}, true},
      {true, false, true, true, running, {resync}, true},
      {true, false, true, true, ended, {}, false},
      {true, false, false, false, nullptr, {}, false},
      {false, true, true, true, running, {"RequestResyncMatchState hub's True"}, true},
      {false, false, false, true, running, {resync}, true},
      {false, false, false, true, ended, {}, false, 1},
      {false, false, false, false, ended, {}, false},
      {false, true, false, false, nullptr, {"PromptJoinTable"}, false},
      // The driver waits for the state of a match that the server no longer runs.
      {true, false, false, true, nullptr, {"ResumeWithoutMatch"}, true, 0, true},
      {false, false, false, true, ended, {"ResumeWithoutMatch"}, true, 0, true},
      {false, true, false, false, running, {"ResumeWithoutMatch"}, true, 0, true},
      {false, true, true, true, running, {"RequestResyncMatchState hub's True"}, true, 0, true},
  };
  for (const auto& row : cases) {
    // The pointer difference is the index of the row, which names the failing case in the output.
    SCOPED_TRACE(&row - cases);
    const auto reply = LoginReply();
    ScriptLogin(reply);
    // The hub gets its match from this first login, so the reply must carry it now and be
    // overwritten afterwards with what the socket login is to return.
    if (row.hubMatch) {
      reply->responseReconnectMatchData = JsonUtil::CompressJsonAsString(NewMatch("hub's"));
      LogIn();
    }
    // Without a match a compressed null is sent, so the field is present in each row.
    reply->responseReconnectMatchData = JsonUtil::CompressJsonAsString(row.match ? NewMatch("reply's") : nullptr);
    if (row.table) reply->responseReconnectTableData = JsonUtil::CompressJsonAsString(MakeShared<model::Table>());
    // The menu keeps the join once the scene before it, and that scene's session, have ended.
    if (session) session->Owner().DestroyNow();
    if (row.join) gameClient->CacheRequestJoinTable(2, model::LobbyType::NORMAL, 0, 0, false);
    driver->match = row.driverMatch;
    driver->resyncing = row.resyncing;
    // Clearing the requests makes the number of joins count for this row alone.
    server.requests.clear();
    // The overlay is shown beforehand, so a row that expects it hidden proves that the session hid
    // it.
    overlay->SetActive(true);
    Restart();

    std::vector<std::string> expected = row.calls;
    // A table in the reply updates the cached player and table before anything else is resumed, so
    // these two calls go in front of the row's own.
    if (row.table) expected.insert(expected.begin(), {"UpdateCachedPlayer", "UpdateCachedTable"});
    EXPECT_EQ(driver->TakeCalls(), expected);
    EXPECT_EQ(overlay->IsActive(), row.overlayStays);
    EXPECT_EQ(server.Count<RequestJoinTable>(), row.joins);
    EXPECT_TRUE(driver->gameConfig && session->IsConnectedAndAuthorized());
    // Whichever way was taken, the cached join and the hub's match are used up and cannot be
    // resumed a second time.
    EXPECT_FALSE(gameClient->CachedRequestJoinTable() || gameClient->ExistingMatchModel());
  }
}

TEST_F(SessionTest, ALoginThatIsNotAClearSuccessLeadsBackToTheMenu) {
  // This reply has a good status but player data that cannot be read; it ends in the same dialog
  // as a refusal and as a reply without a status.
  const auto unreadable = LoginReply();
  unreadable->responsePlayerData = "rubbish";
  for (const auto& reply :
       {Create<ResponseLogin>("ERR_PLAYER_BANNED"), Create<ResponseLogin>(std::nullopt), unreadable}) {
    ScriptLogin(reply);
    Restart();
    EXPECT_EQ(Accept(), Localizable::Localize("login.notification.error.message"));
    EXPECT_THAT(driver->TakeCalls(), ElementsAre(TO_MENU));
  }
  EXPECT_TRUE(test::TakeError("the socket login"));
}

TEST_F(SessionTest, ARefusedSocketLoginIsNamedAtOnce) {
  // The refusal comes in its own class, and that is what gives it a separate message; a refusal in
  // the class of a login reply gets the general one.
  server.Refuse<RequestLogin, ResponseUnauthorized>("ERR_UNAUTHORIZED");
  Restart();
  ASSERT_TRUE(RunUntil([] { return bool(ui::NotificationScreenController::Current()); }, 3));
  EXPECT_EQ(Accept(), Localizable::Localize("login.notification.refused.message"));
  EXPECT_THAT(driver->TakeCalls(), ElementsAre(TO_MENU));
  EXPECT_TRUE(test::Logged("Login failed : ERR_UNAUTHORIZED."));
}

TEST_F(SessionTest, ARefusedConnectionIsNamedAtOnceAndNotRebuilt) {
  // The reason holds markup so that the dialog has something to escape: the tag must be shown as
  // text and not change the style of the message.
  server.socket.refusal = "服务器已满 <b>";
  Start();
  ASSERT_TRUE(RunUntil([] { return bool(ui::NotificationScreenController::Current()); }, 3));
  EXPECT_TRUE(
      test::TakeError("NetworkController - connection refused: the server refused the namespace /: 服务器已满"));
  EXPECT_EQ(TextOf("[Title]"), Localizable::Localize("connection.refused.title"));
  EXPECT_EQ(Accept(),
            Localizable::Localize("connection.refused.namespace",
                                  {{"namespace", "/"}, {"reason", engine::EscapeRichText("服务器已满 <b>")}}));
  EXPECT_THAT(driver->TakeCalls(), ElementsAre(TO_MENU));
  // Other connection failures are given up after about 53 seconds, so 70 would show any retry. One
  // connection, no further calls and a hidden overlay mean that there was none.
  RunSeconds(70);
  EXPECT_EQ(server.socket.connections, 1);
  EXPECT_THAT(driver->TakeCalls(), IsEmpty());
  EXPECT_FALSE(overlay->IsActive());
}

TEST_F(SessionTest, WithoutALoginThePlayerIsSentBackToSignIn) {
  // A failed login over HTTP leaves no cached request, and without one the controller cannot log
  // in on the socket.
  server.httpFailure = platform::HttpResponse::Answer(500);
  gameClient->DoLogin("again", "guest", "", {}, {});
  Settle();
  ASSERT_FALSE(gameClient->CachedRequestLogin());
  Restart();
  EXPECT_EQ(Accept(), Localizable::Localize("login.notification.error.message"));
  EXPECT_THAT(driver->TakeCalls(), ElementsAre("GoToMainMenu True"));
  // With a cached login the same message would set off a new login, as the test of the driver's
  // messages shows.
  EXPECT_THAT(Push(Create<ResponseUnauthorized>("ERR_UNAUTHORIZED")), ElementsAre("GoToMainMenu True"));
}

TEST_F(SessionTest, MaintenanceShowsTheServersMessageIfItHasOne) {
  // This refusal brings no configuration, so the fixed text is used; the second half supplies a
  // text for the chosen language.
  server.Refuse<RequestServerStatus, ResponseServerStatus>("ERR_SERVER_MAINTENANCE");
  Restart();
  EXPECT_EQ(Accept(), "Server under maintenance.");
  EXPECT_THAT(driver->TakeCalls(), ElementsAre("GoToMainMenu True"));

  platform.Preferences().SetString("game.language", "loc_en");
  server.Answer<RequestServerStatus, ResponseServerStatus>([](const auto&, ResponseServerStatus& reply) {
    reply.responseConfigServerStatus = model::ConfigServerStatus::Create();
    reply.responseConfigServerStatus->configLocMaintenanceMessage["loc_en"] = "Back at noon.";
  });
  Restart();
  // The status of maintenance counts in any class of message that carries it here: the match
  // action opens the dialog and is not queued for the driver.
  Push(Create<ResponseMatchAction>("ERR_SERVER_MAINTENANCE"));
  EXPECT_EQ(Accept(), "Back at noon.");
  EXPECT_THAT(driver->queue, IsEmpty());
}

TEST_F(SessionTest, HandsEachMessageToTheDriver) {
  Open();
  const auto join = Create<ResponseJoinTable>("SUCCESS");
  EXPECT_THAT(Push(join), ElementsAre("ProcessResponseJoinTable"));
  // The same object is changed and pushed again. A match in it starts the game only while the
  // driver has a table HUD; without one the message is handed over and nothing more.
  join->responseMatch = NewMatch("m1");
  EXPECT_THAT(Push(join), ElementsAre("ProcessResponseJoinTable", "ResetBoard", "StartGame m1"));
  driver->hasTableHud = false;
  EXPECT_THAT(Push(join), ElementsAre("ProcessResponseJoinTable"));
  EXPECT_THAT(Push(Create<ResponseMatchState>("ERR_MATCH_NOT_FOUND")), ElementsAre("UpdateMatchState none"));
  EXPECT_THAT(Push(Create<ResponseMatchReplay>("SUCCESS")), ElementsAre("RunMatchReplay"));
  // The refusal makes the session log in again, and the prompt to join is what that login ends in.
  EXPECT_THAT(Push(Create<ResponseUnauthorized>("ERR_UNAUTHORIZED")), ElementsAre("PromptJoinTable"));
  EXPECT_EQ(server.Count<RequestLogin>(), 3);

  // A push that nothing hears is worth a look: the server speaks of something that the client has no part for.
  EXPECT_THAT(Push(Create<ResponseSetName>("SUCCESS")), IsEmpty());
  EXPECT_TRUE(test::Logged(log::Level::Warning,
                           "Response unknown message type : com.qrv.mahjong.game.model.response.ResponseSetName"));
  // A refusal that comes in the class of no request has been heard by the request's callback.
  server.Refuse<RequestMatchAction>("ERR_INVALID_PROMPT");
  std::vector<std::string> refusals;
  session->RequestMatchAction(
      "m1", "p1",
      {NO_OWNER,
       [&](const Shared<model::ResponseMessage>& reply) { refusals.push_back(reply->responseStatus.value_or("")); }},
      {});
  Settle();
  EXPECT_THAT(refusals, ElementsAre("ERR_INVALID_PROMPT"));
  EXPECT_TRUE(
      test::Logged(log::Level::Info, "Response unknown message type : com.qrv.common.model.response.ResponseMessage"));
  EXPECT_FALSE(test::Logged(log::Level::Warning, "com.qrv.common.model.response.ResponseMessage"));
}

TEST_F(SessionTest, AFloodOfOnePushIsTakenOnceAndTheLinkKept) {
  Open();
  const auto join = Create<ResponseJoinTable>("SUCCESS");
  join->responseMatch = NewMatch("m1");
  const auto state = Create<ResponseMatchState>("SUCCESS");
  // The pushes are not settled one by one, so the copies wait together. The other message sits in
  // their midst, and the copies after it must still be known as copies.
  for (int copy = 0; copy < 1000; ++copy) {
    server.Push(join);
    if (copy == 500) server.Push(state);
  }
  Settle();
  EXPECT_THAT(driver->TakeCalls(),
              ElementsAre("ProcessResponseJoinTable", "ResetBoard", "StartGame m1", "UpdateMatchState none"));
  EXPECT_TRUE(test::Logged(log::Level::Warning, "NetworkController: dropped a copy of ResponseJoinTable (1 so far)"));
  // Of 999 dropped copies at most four lines tell, so a flood does not fill the log as well.
  EXPECT_LE(CountLogged("NetworkController: dropped"), 4);
  EXPECT_TRUE(session->IsConnectedAndAuthorized());

  // The same message again is news, as the server has stamped it with a later time.
  EXPECT_THAT(Push(join), ElementsAre("ProcessResponseJoinTable", "ResetBoard", "StartGame m1"));
}

TEST_F(SessionTest, AMatchEndUpdatesThePlayerAndAnOutdatedConfiguration) {
  Open();
  const auto end = Create<ResponseMatchEnd>("SUCCESS");
  (end->responsePlayer = PlayerCopy())->playerChips = 42;
  end->responseConfigVersion = 1;

  // While stopped, neither message is queued and the result of the match does not reach the
  // player; they are dropped and not kept for later, as the queue holds just the two pushed after
  // resuming.
  session->StopResponseMatchAction();
  Push(Create<ResponseMatchAction>("SUCCESS"));
  Push(end);
  EXPECT_THAT(driver->queue, IsEmpty());
  EXPECT_EQ(hub->Player()->Model()->playerChips, player->playerChips);

  session->ResumeResponseMatchAction();
  Push(Create<ResponseMatchAction>("SUCCESS"));
  Push(end);
  EXPECT_EQ(driver->queue.size(), 2u);
  EXPECT_EQ(hub->Player()->Model()->playerChips, 42);
  EXPECT_EQ(server.Count<RequestGameConfig>(), 0);

  // Version 1 asked for nothing, while version 2 is newer than the configuration in use and makes
  // the client fetch it once.
  end->responseConfigVersion = 2;
  Push(end);
  EXPECT_EQ(server.Count<RequestGameConfig>(), 1);
}

TEST_F(SessionTest, AJoinThatIsNeverAnsweredLeadsBackToTheMenu) {
  server.Ignore<RequestJoinTable>();
  // The join is cached before the session opens, because it is sent when the login has finished.
  gameClient->CacheRequestJoinTable(1, model::LobbyType::NORMAL, 0, 0, false);
  Open();
  RunSeconds(10);
  EXPECT_EQ(Accept(), Localizable::Localize("ERR_TIMEOUT"));
  EXPECT_THAT(driver->TakeCalls(), ElementsAre(TO_MENU));
}

TEST_F(SessionTest, AKickOrAMissingHubLeadsToTheMenuAtOnce) {
  Open();
  // A kick is final: twenty seconds pass without a reconnection, the overlay stays hidden and the
  // menu is called once.
  server.socket.Kick();
  RunSeconds(20);
  EXPECT_THAT(driver->TakeCalls(), ElementsAre(TO_MENU));
  EXPECT_FALSE(overlay->IsActive());

  // This has to be the last step, since the fixture's hub cannot be used afterwards.
  hub->Owner().DestroyNow();
  Restart();
  EXPECT_THAT(driver->TakeCalls(), ElementsAre(TO_MENU));
}

TEST_F(SessionTest, AReconnectionDropsPendingRequestsAndLogsInAgain) {
  Open();
  // Leaving the request unanswered keeps it pending when the connection drops. Its error callback
  // must stay silent, then and after the new login.
  server.Ignore<RequestMatchAction>();
  session->RequestMatchAction("m1", "p1", {}, {NO_OWNER, [&](const std::string& error) { heard.push_back(error); }});
  server.socket.Drop();
  RunSeconds(0.2);
  EXPECT_TRUE(overlay->IsActive());
  EXPECT_FALSE(session->IsConnectedAndAuthorized());

  RunSeconds(20);
  EXPECT_TRUE(session->IsConnectedAndAuthorized());
  EXPECT_FALSE(overlay->IsActive());
  EXPECT_THAT(driver->TakeCalls(), ElementsAre("PromptJoinTable"));
  EXPECT_THAT(heard, IsEmpty());
}

TEST_F(SessionTest, AServerThatRefusesIsTriedFiveTimesAndGivenUpOnce) {
  server.socket.refusing = true;
  Start();
  // The first failure takes effect after 1 + 2 seconds, and the later ones ten seconds apart. With
  // four more attempts and a last wait this makes 3 + 40 + 10 = 53 seconds.
  EXPECT_NEAR(SecondsUntilLogged("connection error and"), 1 + 2, 0.1);
  for (int attempt = 2; attempt <= 5; ++attempt) {
    EXPECT_NEAR(SecondsUntilLogged(Format("reconnect attempt: {0}/5.", attempt)), 10, 0.05);
  }
  driver->TakeCalls();
  EXPECT_NEAR(SecondsUntilLogged("max attempt reached"), 10, 0.05);
  // The extra half minute shows that giving up happens once and that no dialog follows it.
  RunSeconds(30);
  EXPECT_THAT(driver->TakeCalls(), ElementsAre(TO_MENU));
  EXPECT_FALSE(ui::NotificationScreenController::Current());
}

TEST_F(SessionTest, AMinuteWithoutAFirstConnectionEndsInTheDialogThatQuits) {
  // A silent socket neither connects nor fails, so the rule under test is the one that counts the
  // time since the start.
  server.socket.silent = true;
  Spawn(R"(<Object><NetworkController forceReinitializeWaitMillis="20000"/></Object>)");
  RunSeconds(59.9);
  // What was recorded in the first 59.9 seconds is thrown away, so the two calls below belong to
  // the end of the minute.
  driver->TakeCalls();
  RunSeconds(30);
  EXPECT_THAT(driver->TakeCalls(), ElementsAre("StopAllTasks", TO_MENU));

  // The session has given up by now, so a request fails with an error of its own instead of
  // waiting for a time-out.
  NetworkController::Instance()->RequestMessage(MakeShared<RequestMatchState>("m1"), {},
                                                {NO_OWNER, [&](const std::string& error) { heard.push_back(error); }});
  EXPECT_EQ(Accept(), Localizable::Localize("queue.join.notification.error.message"));
  EXPECT_TRUE(world.QuitRequested());
  EXPECT_THAT(heard, ElementsAre("UNINITIALIZED"));
}

TEST_F(SessionTest, ReconnectAttemptsHoldOffTheDisconnectionRule) {
  // A wait of 60 seconds keeps the rule for connection errors out of the way, so that the
  // reconnect attempts are what leads to the rebuild ten seconds later.
  Spawn(R"(<Object><NetworkController forceConnectErrorWaitMillis="60000"/></Object>)");
  RunSeconds(2);
  // The refusal is set before the drop, so that the very first attempt already fails.
  server.socket.refusing = true;
  server.socket.Drop();
  SecondsUntilLogged("ReconnectAttempt: 1");
  EXPECT_NEAR(SecondsUntilLogged("Force reconnect."), 10, 0.05);
  EXPECT_TRUE(test::Logged("NetworkController - reconnect attempts "));
}

TEST_F(SessionTest, ADisconnectionWithoutAttemptsIsRebuilt) {
  // The socket's first attempt comes half a second after the loss at the earliest.
  Spawn(R"(<Object><NetworkController forceDisconnectedWaitMillis="300"/></Object>)");
  RunSeconds(2);
  driver->TakeCalls();
  server.socket.Drop();
  EXPECT_NEAR(SecondsUntilLogged("disconnected and"), 0.3, 0.06);
  RunSeconds(2);
  EXPECT_THAT(driver->TakeCalls(), ElementsAre(STOP_QUEUE, "PromptJoinTable"));
}

TEST_F(SessionTest, EachGoodConnectionStartsTheCountAgain) {
  Open();
  // Seven rounds are more than the five attempts allowed, so a count that was not reset would end
  // in the menu.
  for (int round = 0; round < 7; ++round) {
    session->testDisconnect = true;
    RunFrames();
    // Two disconnections are asked for in each round with frames run in between, yet the expected
    // calls come just once.
    session->testDisconnect = true;
    RunSeconds(1.5);
    EXPECT_THAT(driver->TakeCalls(), ElementsAre("StopAllTasks", STOP_QUEUE, "PromptJoinTable"));
  }
}

TEST_F(SessionTest, WhatADiscardedClientHasPostedIsDropped) {
  Open();
  server.socket.Kick();
  // The clock moves without a frame being run, so the kick is posted but not yet handled when the
  // client is replaced. If it were still handled, the menu would be among the calls.
  platform.Clock().AdvanceSeconds(0.01);
  session->ReinitializeSocketIOClientAndReconnect(false);
  RunSeconds(1.5);
  EXPECT_THAT(driver->TakeCalls(), ElementsAre(STOP_QUEUE, "PromptJoinTable"));
}

TEST_F(SessionTest, TheOverlaysDotsGrowAndStartAgain) {
  ReconnectingPanel::ShowIfPresent(true);
  // Half a step of 0.3 seconds puts each reading in the middle of a step, away from the moment
  // when the text changes.
  RunSeconds(0.15);
  // The text is padded to six characters and set in fixed spacing, so its width stays the same
  // while the dots grow from none to five.
  for (const std::string dots : {"      ", ".     ", "..    ", "...   ", "....  ", "..... ", "      "}) {
    RunSeconds(0.3);
    EXPECT_EQ(TextOf("DotDisplay"), "<mspace=0.5em>" + dots + "</mspace>");
  }
  // The last reading had no dots, and 1.5 seconds are five steps, so the picture is taken with
  // five.
  RunSeconds(1.5);
  Screenshot("reconnecting_panel");
}

}  // namespace
}  // namespace tilehaven::core
