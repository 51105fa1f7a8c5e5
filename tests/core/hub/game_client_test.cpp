/*
 * Runs the game client against a scripted server and checks what a login, bind, refresh or table
 * leave changes in the client, and what a failed one leaves untouched. The fixture's reply and
 * error callbacks append to one list, which the helpers drain, so both the order and the absence
 * of callbacks can be checked. Login replies carry the fixture's configuration and player, so a
 * test edits those first and logs in afterwards. Timeout tests swap the HTTP handler and move
 * simulated time in steps, which places a retry inside an answering or a silent window.
 */
#include "core/hub/game_client.h"
#include "core/events/event_mode_controller.h"
#include "core/harness/network_switch_demo_client.h"
#include "core/player/mail_controller.h"
#include "core/player/player_controller.h"
#include "core/rooms/private_room_controller.h"
#include "core/session/network_controller.h"
#include "engine/text/debug_console.h"
#include "fixtures/core/core_test.h"
#include "model/codec/codec_util.h"
#include "model/codec/json_util.h"
#include "model/config/config_event.h"
#include "model/config/config_lobby.h"
#include "model/config/config_main.h"
#include "model/config/config_server_status.h"
#include "model/match/match.h"
#include "model/match/table.h"
#include "model/messages/login_messages.h"
#include "model/messages/reward_messages.h"
#include "model/messages/table_messages.h"
#include "model/player/mail.h"
#include "ui/dialogs/notification_screen.h"

namespace tilehaven::core {
namespace {

using namespace model::request;
using namespace model::response;
using model::JsonUtil;
using testing::ElementsAre;
using testing::IsEmpty;

class GameClientTest : public test::CoreTest {
 protected:
  // Lets pending work finish, then hands over the outcomes and empties the list, so each call
  // returns what was heard since the previous one.
  std::vector<std::string> Outcome() {
    Settle();
    return std::exchange(heard, {});
  }
  std::vector<std::string> LogInAs(const std::string& guest) {
    gameClient->DoLogin(guest, "guest", "", onReply, onError);
    return Outcome();
  }
  std::vector<std::string> Bind(const std::string& token) {
    gameClient->DoBindLogin(GUEST_ID, "guest", token, "fb", "social-user-31", onReply, onError);
    return Outcome();
  }
  std::vector<std::string> AskForPlayer() {
    hub->DoRequestMessage(Create<RequestPlayerGameData>(), onReply, onError);
    return Outcome();
  }
  void AddEvent(const std::string& type) {
    const auto event = config->configEvent->configEvents[type] = MakeShared<model::Event>();
    event->eventType = type;
    event->eventDates = MakeShared<model::MultiEventCountdown>();
  }
  // Installs a login reply that reconnects to a table, and to a match when one is given, then logs
  // in. Without a table argument it uses a bare one with the id t1. Both travel as compressed JSON
  // text inside the reply. The handler stays installed, so later logins get the same reply until a
  // test replaces it.
  void LogInAtTable(Shared<model::Match> match, Shared<model::Table> table = nullptr) {
    if (!table) {
      table = MakeShared<model::Table>();
      table->_id = "t1";
    }
    const auto reply = LoginReply();
    reply->responseReconnectTableData = JsonUtil::CompressJsonAsString(table);
    if (match) reply->responseReconnectMatchData = JsonUtil::CompressJsonAsString(match);
    server.On<RequestLogin>([reply](const auto&) { return reply; });
    LogIn();
  }

  // Two attempts 5 s apart, while the server answers only when `answering` is set.
  void StartTwoLoginsWhileSilent() {
    // The init-capture copies the present handler before the assignment replaces it; reading the
    // handler inside the lambda would make it call itself. The flag is read through this at each
    // request, so a test can switch it while retries are under way.
    platform.Http().handler = [this, serve = platform.Http().handler](const platform::HttpRequest& request) {
      return answering ? serve(request) : sim::HttpReply::Silence();
    };
    gameClient->DoLogin("a", "guest", "", onReply, onError);
    RunSeconds(5);
    gameClient->DoLogin("a", "guest", "", onReply, onError);
  }

  bool answering = false;
  ResponseCallback onReply{NO_OWNER, [this](const auto& reply) { heard.push_back(reply->responseStatus.value()); }};
  // The prefix keeps an error callback apart from a reply that carries the same code as its
  // status.
  ErrorCallback onError{NO_OWNER, [this](const std::string& error) { heard.push_back("error " + error); }};
};

TEST_F(GameClientTest, IsOneForTheRunAndOpensTheConsole) {
  const auto second = Spawn("<Object><GameClient/></Object>");
  // The second client goes away during these frames, so its handle turns false while the first
  // stays current, even across the scene change.
  RunFrames();
  EXPECT_FALSE(second);
  world.ReplaceScene("Next", {});
  EXPECT_EQ(GameClient::Current(), hub);
  EXPECT_TRUE(platform.Device().KeepAwake());

  const auto console = engine::DebugConsole::Create();
  person.PressKey(engine::KeyOf('j'));
  EXPECT_FALSE(console->IsShown());
  person.PressKey(engine::KeyOf('j'), true);
  EXPECT_TRUE(console->IsShown());
}

TEST_F(GameClientTest, ALoginSetsUpRanksControllersAndEventModes) {
  AddEvent("BOSS");
  AddEvent("LEADERBOARD_WEEKLY");
  gameClient->OnLoggedInEvent().Subscribe(Hear("logged in"));
  EXPECT_THAT(LogInAs("a"), ElementsAre("logged in", "SUCCESS"));

  EXPECT_THAT(gameClient->RankPropertiesDictionary().Keys(), ElementsAre(1, 2));
  EXPECT_EQ(gameClient->RankPropertiesDictionary().ValueOr(1).ValueOr(2)->rank, 102);
  // BOSS becomes a mode through its event entry, while LEADERBOARD_WEEKLY, added the same way,
  // does not.
  EXPECT_THAT(hub->EventModes().Keys(), ElementsAre("NORMAL", "BOSS"));
  EXPECT_TRUE(hub->Shop() && hub->Leaderboard() && hub->SmallMary() && hub->PrivateRoomController());

  const auto controller = hub->Player();
  player->playerChips = 7;
  // A second login keeps the controller object and gives it the new player data, so references to
  // the controller stay valid.
  LogInAs("a");
  EXPECT_EQ(hub->Player(), controller);
  EXPECT_EQ(controller->Model()->playerChips, 7);
}

TEST_F(GameClientTest, ALoneNormalLobbyIsNoEventMode) {
  config->configLobby->configLobbyMap["NORMAL"].Remove(2);
  LogIn();
  EXPECT_TRUE(hub->EventModes().empty());
}

TEST_F(GameClientTest, TheCachedLoginIsSentAgainWithFreshData) {
  LogInAs("first");
  const auto status = model::ConfigServerStatus::Create();
  // The offset is in milliseconds: 3 * 3,600,000 is 10,800,000, or three hours. The local time
  // sent below is therefore expected 8 - 3 = 5 hours ahead of the clock.
  status->configServerTimezoneOffset = 3 * 3'600'000;
  gameClient->CacheConfigServerStatus(status);
  const DateTime now = platform.Clock().Now();
  // The cached login wins over the argument: the request goes out for first under its old request
  // id, now with login data filled in.
  LogInAs("second");

  const auto logins = server.Received<RequestLogin>();
  EXPECT_EQ(logins.at(0)->requestLoginData, std::nullopt);
  EXPECT_EQ(logins.at(1)->requestID, logins.at(0)->requestID);
  EXPECT_EQ(logins.at(1)->requestLoginUserID, "first");
  const auto data = JsonUtil::DecompressJson<RequestLoginData>(logins.at(1)->requestLoginData);
  EXPECT_NEAR((data->requestPlayerLocalTime - now).TotalHours(), 8 - 3, 1e-6);
  EXPECT_EQ(data->requestLanguage, "loc_en");
  EXPECT_TRUE(data->requestAdsTrackingStatus);
}

TEST_F(GameClientTest, ALoginThatFailsLateDoesNotSpoilALaterOne) {
  const auto serve = platform.Http().handler;
  platform.Http().handler = [](const platform::HttpRequest&) { return sim::HttpReply::Silence(); };
  gameClient->DoLogin("a", "guest", "", {}, {});
  RunSeconds(25);
  platform.Http().handler = serve;
  EXPECT_THAT(LogInAs("a"), ElementsAre("SUCCESS"));
  // The first login has been silent for 25 seconds when the second succeeds; ten more bring its
  // timeout, which must not clear the cached login.
  RunSeconds(10);
  EXPECT_TRUE(test::Logged("Login failed: ERR_TIMEOUT"));
  EXPECT_TRUE(gameClient->CachedRequestLogin());
}

TEST_F(GameClientTest, ALoginThatFailsAfterAnEarlierOneWentThroughKeepsTheLogin) {
  // The player has given up waiting, but the first attempt's last try goes through.
  StartTwoLoginsWhileSilent();
  // The first attempt starts at 0 seconds and the second at 5, so this step opens an answering
  // window from about 18 to 22. The first attempt's last try falls inside it; the second attempt
  // has no try there and times out in the silence that follows.
  RunSeconds(13);
  answering = true;
  RunSeconds(4);
  answering = false;
  RunSeconds(20);
  EXPECT_THAT(Outcome(), ElementsAre("SUCCESS", "error ERR_TIMEOUT"));
  ASSERT_TRUE(gameClient->CachedRequestLogin());
  answering = true;
  EXPECT_THAT(AskForPlayer(), ElementsAre("SUCCESS"));
}

TEST_F(GameClientTest, TheLateReplyOfALoginThatALaterOneOvertookIsNotApplied) {
  StartTwoLoginsWhileSilent();
  // The second attempt's second try goes through, and the player sits down at a table, which takes the match.
  RunSeconds(9);
  // The window runs from about 14 to 16 seconds after the first attempt began, which catches the
  // second attempt but not the first.
  answering = true;
  RunSeconds(2);
  answering = false;
  EXPECT_THAT(Outcome(), ElementsAre("SUCCESS"));
  gameClient->ClearCachedMatchData();
  // The first attempt's last try reaches the server while a match runs.
  const auto reply = LoginReply();
  reply->responseReconnectMatchData = JsonUtil::CompressJsonAsString(MakeShared<model::Match>());
  server.On<RequestLogin>([reply](const auto&) { return reply; });
  RunSeconds(3);
  // Now about 19 to 21 seconds in, the first attempt's last try is answered. Its caller still
  // hears SUCCESS, but the match in the reply is dropped, since the client has already handed over
  // its match data.
  answering = true;
  RunSeconds(2);
  EXPECT_THAT(Outcome(), ElementsAre("SUCCESS"));
  EXPECT_FALSE(gameClient->ExistingMatchModel());
}

TEST_F(GameClientTest, AFailedLoginIsForgottenUnlessItMetMaintenance) {
  server.httpFailure = platform::HttpResponse::Answer(500);
  EXPECT_THAT(LogInAs("a"), ElementsAre("error ERR_HTTP_ERROR"));
  server.httpFailure.reset();
  server.Refuse<RequestLogin, ResponseLogin>("ERR_AUTHENTICATION_FAILED");
  // Had the failed login of a stayed cached, it would be sent again in place of b.
  EXPECT_THAT(LogInAs("b"), ElementsAre("ERR_AUTHENTICATION_FAILED"));
  EXPECT_EQ(server.Last<RequestLogin>()->requestLoginUserID, "b");

  server.Refuse<RequestLogin, ResponseLogin>("ERR_SERVER_MAINTENANCE");
  // Maintenance calls neither callback: the notification screen appears instead and the login
  // stays cached.
  EXPECT_THAT(LogInAs("c"), IsEmpty());
  EXPECT_TRUE(ui::NotificationScreenController::Current());
  EXPECT_EQ(gameClient->CachedRequestLogin()->requestLoginUserID, "c");
  // With a login cached, the request gets past the cached login check and stops at the missing
  // player.
  EXPECT_THAT(AskForPlayer(), ElementsAre("error Error: Player/PlayerModel is null!"));
}

TEST_F(GameClientTest, BadInputIsRefusedWithoutARequest) {
  const std::string noToken = "error Login Token should not be null or empty!";
  const std::string noPlatform = "error Invalid login platform!";
  gameClient->DoLogin("", "guest", "", onReply, onError);
  // Platform names are matched by case: guest is accepted elsewhere, GUEST is refused.
  gameClient->DoLogin("t", "GUEST", "", onReply, onError);
  gameClient->DoBindLogin("old", "guest", "", "fb", "u", onReply, onError);
  // An empty existing id is reported as an invalid platform, not as a missing token.
  gameClient->DoBindLogin("", "guest", "t", "fb", "u", onReply, onError);
  gameClient->DoBindLogin("old", "guest", "t", "other", "u", onReply, onError);
  gameClient->DoUnbindLogin("t", "other", "u", onReply, onError);
  EXPECT_THAT(AskForPlayer(), ElementsAre(noToken, noPlatform, noToken, noPlatform, noPlatform, noPlatform,
                                          "error Error: Cached Request Login is null!"));
  EXPECT_THAT(server.requests, IsEmpty());
}

TEST_F(GameClientTest, OnlyAnAcceptedBindBecomesTheCachedLogin) {
  LogIn();
  EXPECT_THAT(Bind("good"), ElementsAre("SUCCESS"));
  server.Refuse<RequestBindLogin, ResponseLogin>("ERR_PLATFORM_ALREADY_BOUND");
  EXPECT_THAT(Bind("taken"), ElementsAre("ERR_PLATFORM_ALREADY_BOUND"));

  // The cast works because the accepted bind took the login request's place in the cache. The
  // platform names were given in lower case and are stored in upper case.
  const auto cached = gameClient->CachedRequestLogin().As<RequestBindLogin>();
  EXPECT_EQ(cached->requestLoginAccessToken, "good");
  EXPECT_EQ(cached->requestLoginPlatform, "FB");
  EXPECT_EQ(cached->requestExistingPlatform, "GUEST");
}

TEST_F(GameClientTest, ADamagedLoginReplyChangesNothing) {
  LogIn();
  test::AllowErrors("exception : ");
  const auto heldConfig = hub->GameConfig();
  const auto heldPlayer = hub->Player()->Model();
  const auto noPlayer = LoginReply();
  noPlayer->responsePlayerData.reset();
  const auto badMatch = LoginReply();
  badMatch->responseReconnectMatchData = "rubbish";

  // Three damages: a reply without a player, one whose match text cannot be unpacked, and one of
  // another type with a good status. A reply has to prove usable as a whole before anything from
  // it is kept, or its valid parts would already have replaced the configuration or the player.
  for (const auto& reply :
       std::vector<test::ScriptedGameServer::Reply>{noPlayer, badMatch, Create<ResponseGameConfig>("SUCCESS")}) {
    server.On<RequestBindLogin>([reply](const auto&) { return reply; });
    EXPECT_THAT(Bind("token"), ElementsAre("error ERR_PROCESSING_ERROR"));
    EXPECT_EQ(hub->GameConfig(), heldConfig);
    EXPECT_EQ(hub->Player()->Model(), heldPlayer);
    EXPECT_EQ(gameClient->CachedRequestLogin()->requestLoginPlatform, "GUEST");
  }
}

// A configuration that lacks a section is still the server's word: the login is applied whole, and what reads the
// missing section finds nothing instead of failing half-way through.
TEST_F(GameClientTest, ALoginWhoseConfigurationLacksASectionIsAppliedWhole) {
  LogIn();
  // Each round changes the configuration, so it is rebuilt from this text and no damage carries
  // over to the next.
  const auto whole = JsonUtil::CompressJsonAsString(config);
  const std::vector<std::function<void()>> damages{
      [&] {
        config->configLobby->configLobbyMap["NORMAL"][1]->lobbyEventType = "KOM";
        config->configEvent = nullptr;
      },
      [&] {
        const auto main = config->configMain;
        *config = model::GameConfig();
        config->configMain = main;
      },
      [&] {
        AddEvent("BOSS");
        config->configLobby = nullptr;
      },
  };
  for (std::size_t i = 0; i < damages.size(); ++i) {
    config = model::GameConfig::FromData(whole);
    damages[i]();
    // A different amount each round, 100, 101 and 102, shows that this reply's player was applied
    // and not left from the previous one.
    player->playerChips = 100 + static_cast<int64_t>(i);
    EXPECT_THAT(LogInAs("a"), ElementsAre("SUCCESS")) << i;
    EXPECT_EQ(hub->Player()->Model()->playerChips, player->playerChips) << i;
    EXPECT_EQ(hub->GameConfig()->configEvent == nullptr, config->configEvent == nullptr) << i;
    EXPECT_TRUE(gameClient->CachedRequestLogin()) << i;
  }

  // The hub holds the last, which has no lobbies.
  EXPECT_TRUE(hub->EventModes().Contains("BOSS"));
  EXPECT_FALSE(hub->EventModes().ValueOr("BOSS")->LobbyData());
  EXPECT_FALSE(hub->Player()->GetPlayerCurrentLobby());
  EXPECT_FALSE(hub->PrivateRoomController()->GetPrivateRoomLobby(1));
  EXPECT_FALSE(hub->PrivateRoomController()->CanCreateRooms());
}

TEST_F(GameClientTest, ASecondUnauthorisedReplyEndsInTheDialogThatQuits) {
  LogIn();
  server.Refuse<RequestPlayerGameData, ResponseUnauthorized>("ERR_UNAUTHORIZED");
  EXPECT_THAT(AskForPlayer(), IsEmpty());
  // One login comes from the test and one follows the first refusal, after which the player
  // request is sent a second time. The second refusal brings up the dialog instead of a third
  // login, and the caller hears nothing.
  EXPECT_EQ(server.Count<RequestLogin>(), 2);
  EXPECT_EQ(server.Count<RequestPlayerGameData>(), 2);
  person.ClickWhenReady("[Ok btn]");
  Settle();
  EXPECT_TRUE(world.QuitRequested());
}

TEST_F(GameClientTest, ARefreshIsReportedBeforeItIsAppliedAndOnlyAGoodOneIsApplied) {
  LogIn();
  const auto version = [&] { return ToText(hub->GameConfig()->configMain->configVersion); };
  const auto refresh = [&] {
    // The callback records the version the hub holds at that moment, not the one in the reply: on
    // the first refresh the server sends 2 while the hub still says 1.
    gameClient->DoRequestGameConfig({NO_OWNER, [&](auto) { heard.push_back(version()); }}, onError);
    return Outcome();
  };
  config->configMain->configVersion = 2;
  AddEvent("BOSS");
  EXPECT_THAT(refresh(), ElementsAre("1"));
  EXPECT_THAT(hub->EventModes().Keys(), ElementsAre("NORMAL", "BOSS"));

  server.Refuse<RequestGameConfig>("ERR_LOCK_FAILED");
  EXPECT_THAT(refresh(), ElementsAre("error ERR_LOCK_FAILED"));
  server.Answer<RequestGameConfig, ResponseGameConfig>();
  EXPECT_THAT(refresh(), ElementsAre("2"));
  EXPECT_EQ(version(), "2");
}

TEST_F(GameClientTest, ARunningMatchIsKeptAndATableAloneIsLeft) {
  LogInAtTable(MakeShared<model::Match>());
  EXPECT_TRUE(gameClient->ExistingMatchModel());
  EXPECT_EQ(server.Count<RequestLeaveTable>(), 0);

  server.Answer<RequestLeaveTable, ResponseLeaveTable>(
      [&](const auto&, ResponseLeaveTable& reply) { (reply.responsePlayer = PlayerCopy())->playerChips = 5; });
  LogInAtTable(nullptr);
  EXPECT_EQ(server.Last<RequestLeaveTable>()->requestTableID, "t1");
  EXPECT_FALSE(gameClient->ExistingMatchModel() || gameClient->ExistingTableModel());
  EXPECT_EQ(hub->Player()->Model()->playerChips, 5);
}

// A private room between its rounds is left only by a vote: its player, signing in again, is to go back to it.
TEST_F(GameClientTest, ARoomBetweenItsRoundsIsKeptForItsPlayerToGoBackTo) {
  struct Row {
    const char* what;
    bool seated;
    bool ended;
    bool kept;
  };
  // Seated and not ended is the combination that keeps the room; a seat in an ended room, or no
  // seat in a running one, leads to a leave request.
  for (const Row& row : {Row{"seated", true, false, true}, Row{"ended", true, true, false},
                         Row{"watched without a seat", false, false, false}}) {
    const auto room = MakeShared<model::Table>();
    room->_id = "room-1";
    room->privateRoomCode = "AB123";
    room->tableCompletedMatches = 1;
    room->tableEnded = row.ended;
    room->privateRoomAbandonInitiator = PrivateRoomController::NO_VOTE;
    if (row.seated) room->tablePlayerSeats[player->_id] = 0;
    // The controller is null on the first row, before a login has created it. Later rows reuse it,
    // so what a kept room left behind must be cleared or it would pass for the result of the next
    // login.
    if (const auto rooms = hub->PrivateRoomController()) {
      rooms->SetPlayerInPrivateRoom(false);
      rooms->currentRoomID.clear();
    }
    const int left = server.Count<RequestLeaveTable>();
    LogInAtTable(nullptr, room);
    EXPECT_EQ(server.Count<RequestLeaveTable>() - left, row.kept ? 0 : 1) << row.what;
    const auto rooms = hub->PrivateRoomController();
    EXPECT_EQ(rooms->PlayerInPrivateRoom(), row.kept) << row.what;
    if (!row.kept) continue;
    EXPECT_EQ(rooms->currentRoomID, "AB123");
    EXPECT_TRUE(rooms->GetTableDetails("AB123"));
    EXPECT_EQ(platform.Preferences().GetInt("PrivateRoomOnGoing", -1), 1);
  }
}

TEST_F(GameClientTest, ATableThatCannotBeLeftIsForgottenOnlyWhenItIsGoneOrOutOfReach) {
  server.Refuse<RequestLeaveTable>("ERR_LEAVE_TABLE_FAILED");
  LogInAtTable(nullptr);
  EXPECT_TRUE(gameClient->ExistingTableModel());

  server.Refuse<RequestLeaveTable>("ERR_TABLE_NOT_FOUND");
  LogInAtTable(nullptr);
  EXPECT_FALSE(gameClient->ExistingTableModel());
  // The total of one shows that the vanished table led to a fresh read of the player, while the
  // plain refusal before it did not.
  EXPECT_EQ(server.Count<RequestPlayerGameData>(), 1);

  server.Ignore<RequestLeaveTable>();
  LogInAtTable(nullptr);
  RunSeconds(31);
  EXPECT_FALSE(gameClient->ExistingTableModel());
  EXPECT_TRUE(test::Logged("Error Leaving Table: ERR_TIMEOUT"));
}

TEST_F(GameClientTest, NoSecretReachesTheLog) {
  const auto mail = player->playerMails["m1"] = model::Mail::Create();
  mail->_id = "m1";
  mail->mailSendDate = platform.Clock().Now();
  server.Answer<RequestClaimMail, ResponseClaimMail>(
      [&](const auto&, ResponseClaimMail& reply) { reply.responsePlayer = player; });

  LogIn();
  Spawn(R"(<Object><NetworkController ShowNetworkControllerDebugLog="true"/></Object>)");
  RunSeconds(2);
  Bind("social-token-90be");
  hub->Player()->Mails()->ClaimSingleMail("m1", Hear("claimed"), {});
  EXPECT_THAT(Outcome(), ElementsAre("claimed"));
  // The throwing callback and the unauthorised refresh below drive the error and reauthentication
  // paths, so their log lines are searched for secrets too.
  hub->DoRequestMessage(Create<RequestPlayerGameData>(), {NO_OWNER, [](auto) { throw Error("broken"); }}, {});
  server.Refuse<RequestGameConfig>("ERR_UNAUTHORIZED");
  gameClient->DoRequestGameConfig();
  Settle();
  EXPECT_TRUE(test::TakeError("broken"));
  // Proves that the expected lines were logged; without this an empty log would pass the search
  // below.
  EXPECT_TRUE(test::Logged("Request Login - ID: ") && test::Logged("Reauthenticate"));

  // The last is how every compressed text begins, whatever it holds.
  for (const std::string& secret :
       std::vector<std::string>{GUEST_ID, model::CodecUtil::Sha1(GUEST_ID), "social-token-90be", player->playerSecret,
                                player->playerFCMToken, "eJ"}) {
    EXPECT_THAT(test::LogLines(), testing::Each(testing::Not(testing::HasSubstr(secret))));
  }
}

TEST_F(GameClientTest, TheDeveloperHarnessPlaysAGuestAndMasksItsSecret) {
  server.Answer<RequestJoinTable, ResponseJoinTable>(
      [&](const auto&, ResponseJoinTable& reply) { reply.responsePlayer = player; });
  Spawn(R"(<Object><HttpNetworkController httpUrlDev="dev.test:80"/><NetworkSwitchDemoClient/></Object>)");
  Settle();
  const Handle<NetworkSwitchDemoClient> demo = NetworkSwitchDemoClient::Instance();
  // Asked before the login, this sends no join request, which is why two calls add up to one.
  demo->FindMatch();
  demo->Login();
  Settle();
  demo->UpdatePlayer();
  demo->FindMatch();
  Settle();

  EXPECT_EQ(server.Count<RequestJoinTable>(), 1);
  for (const char* line : {"ResponseServerStatus: {", "Client PlayerLoggedIn: {", "ResponsePlayerGameData: {",
                           "ResponseJoinTable: {", "GetLobbyNumByMinChipsAndMajorRank(10000, 3)"}) {
    EXPECT_TRUE(test::Logged(line)) << line;
  }
  EXPECT_FALSE(test::Logged(player->playerSecret));
}

}  // namespace
}  // namespace tilehaven::core
