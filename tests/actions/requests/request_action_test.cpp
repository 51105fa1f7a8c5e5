// What all request actions share, shown on each of them.
#include "actions/action_test.h"
#include "core/hub/game_client.h"
#include "core/player/player_controller.h"
#include "core/rooms/private_room_controller.h"
#include "match/driver/game_network.h"
#include "model/config/lobby.h"
#include "model/match/table.h"
#include "model/messages/login_messages.h"
#include "model/messages/match_messages.h"
#include "model/messages/profile_messages.h"
#include "model/messages/reward_messages.h"
#include "model/messages/shop_messages.h"
#include "model/messages/table_messages.h"
#include "model/player/mail.h"
#include "services/analytics/firebase_service.h"
#include "sim/doubles/vendors/vendor_doubles.h"

namespace tilehaven::test {
namespace {

using namespace model::request;
using namespace model::response;

// The actions name their outcome attributes differently, so there is one set of them for each
// naming. All lead to the states Yes and No, which lets one helper check them. Exercise looks for
// $why in the text to know whether a reason is expected.
constexpr const char* ON_ERROR = R"(onSuccess="->Yes" onError="->No" errorReason="$why")";
constexpr const char* ON_FAIL = R"(onSuccess="->Yes" onFail="->No" errorCode="$why")";
constexpr const char* CLAIM = R"(onSuccess="->Yes" onFail="->No" error="$why")";
constexpr const char* MAIL = R"(onSuccess="->Yes" onFail="->No" reasonFailed="$why")";
// Has no attribute for a reason. Exercise then expects an empty $why, and the tests look for the
// refusal among the logged errors.
constexpr const char* EXAM = R"(success="->Yes" error="->No")";

// Gives each test a logged-in player with one mail and one known private room. Exercise then puts
// an action through its three outcomes.
class RequestTest : public ActionTest {
 protected:
  // The mail and the room have to be in place before the login and the room request hand them out.
  // The room's id differs from its code, so a test can see that code AB123 was turned into
  // room-table.
  RequestTest() {
    (player->playerMails["m1"] = MakeShared<model::Mail>())->_id = "m1";
    room->_id = "room-table";
    room->privateRoomCode = "AB123";
    room->tableLobby = model::Lobby::Create();
    room->tableLobby->lobbyType = "PRIVATE_ROOM";
    server.Answer<RequestGetPrivateRooms, ResponseGetPrivateRooms>(
        [this](const auto&, auto& reply) { reply.responseTables = {room}; });
    LogIn();
    // The room actions are given a code but send a table id, so the hub must have the room list
    // first. The frames let the reply arrive before the test body starts.
    hub->PrivateRoomController()->GetPrivateRooms({}, {});
    RunFrames(ANSWER_FRAMES);
  }

  // Runs the action against a refusal, a broken transport and a success, in that order. Gives the request as it came.
  template <class Request, class Response>
  Shared<Request> Exercise(std::string_view action, std::string_view outcomes) {
    // Names the action in a failure message, since many calls share these checks.
    SCOPED_TRACE(action);
    // The action text may carry attributes of its own. RequestSetAvatar avatar="fox" with ON_ERROR
    // becomes one element holding avatar, onSuccess, onError and errorReason.
    const std::string xml = Format("<{0} {1}/>", action, outcomes);
    // Starts a new graph for each outcome, so a state or a reason from the one before can't pass
    // for the result of this one.
    const auto expect = [&](std::string_view state, std::string_view why) {
      const TestGraph graph = Start(xml);
      EXPECT_TRUE(Leaves(graph));
      EXPECT_EQ(graph.State(), state);
      // Where the outcomes don't mention $why, nothing may be written to it, whatever went wrong.
      EXPECT_EQ(Why(graph), outcomes.find("$why") == std::string_view::npos ? "" : why);
    };

    server.Refuse<Request, Response>("ERR_REFUSED");
    expect("No", "ERR_REFUSED");

    // The refusal is still installed, yet ERR_HTTP_ERROR is expected: the transport failure comes
    // before the scripted answer. It has to be reset again or the success below couldn't get
    // through.
    server.httpFailure = platform::HttpResponse::Answer(500);
    expect("No", "ERR_HTTP_ERROR");
    server.httpFailure.reset();

    // This answer stays installed after the call, so a test can run the same request again and get
    // a success without scripting it.
    server.Answer<Request, Response>([this](const auto&, auto& reply) { this->Fill(reply); });
    expect("Yes", "");
    // Three requests of this type may have been sent; this is the one that succeeded.
    return server.Last<Request>();
  }

  // Fills whichever of these fields the response type has, decided at compile time, so one
  // function serves all replies. A reply with a player raises the chips by one first. With 100
  // chips in the hub the server now says 101, and the two agree again only once the action has
  // applied the reply.
  void Fill(auto& reply) {
    if constexpr (requires { reply.responsePlayer; }) {
      ++player->playerChips;
      reply.responsePlayer = player;
    }
    if constexpr (requires { reply.responseTable; }) reply.responseTable = room;
    if constexpr (requires { reply.responseCanJoin; }) reply.responseCanJoin = true;
    // A new match without the id a test gave its own, so replacing the old one can be seen.
    if constexpr (requires { reply.responseMatch; }) reply.responseMatch = MakeShared<model::Match>();
  }

  // True only if the hub has taken over the player of the latest reply, because Fill changes the
  // chips each time.
  bool PlayerIsCurrent() const { return hub->Player()->Chips() == player->playerChips; }

  Shared<model::Table> room = MakeShared<model::Table>();
};

TEST_F(RequestTest, ProfileRequestsSendTheirInputsAndReportEachOutcome) {
  const auto name = Exercise<RequestSetName, ResponseSetName>(R"(RequestSetName username="Linda")", ON_ERROR);
  EXPECT_EQ(name->requestPlayerName, "Linda");
  const auto avatar = Exercise<RequestSetAvatar, ResponseSetAvatar>(R"(RequestSetAvatar avatar="fox")", ON_ERROR);
  EXPECT_EQ(avatar->requestPlayerAvatar, "fox");
  // The frame attribute travels as the border type of a differently named request.
  const auto frame = Exercise<RequestEquipBorder, ResponseEquipBorder>(R"(RequestSetFrame frame="gold")", ON_ERROR);
  EXPECT_EQ(frame->requestBorderType, "gold");
  const auto backing = Exercise<RequestEquipFrameBacking, ResponseEquipFrameBacking>(
      R"(RequestSetFrameBacking frameBacking="silk")", ON_ERROR);
  EXPECT_EQ(backing->requestFrameBacking, "silk");
  // Azure isn't selected for this player. If it were, the action would succeed at once and there
  // would be no request to look at.
  const auto effect = Exercise<RequestSelectMatchEffect, ResponseSelectMatchEffect>(
      R"(RequestSelectMatchEffect matchEffectType="WIN" matchEffect="Azure")", ON_ERROR);
  EXPECT_EQ(effect->requestMatchEffectType, "WIN");
  EXPECT_EQ(effect->requestMatchEffect, "Azure");
  const auto design = Exercise<RequestSelectTableDesign, ResponseSelectTableDesign>(
      R"(RequestSelectTableDesign tableDesignType="TOP" tableDesign="Azure")", ON_ERROR);
  EXPECT_EQ(design->requestTableDesign, "Azure");
  const auto titles = Exercise<RequestEquipTitles, ResponseEquipTitles>(
      R"(RequestEquipTitles titles="biggest_win,BIGGEST_WIN,NO_SUCH_TITLE")", ON_ERROR);
  // Three names become one title: case doesn't matter, a repeated title is sent once, and an
  // unknown name is dropped.
  EXPECT_EQ(titles->requestTitles, std::vector{model::AchievementType::BIGGEST_WIN});
  const auto spin =
      Exercise<RequestSpinSmallMary, ResponseSpinSmallMary>(R"(RequestSpinSmallMary smallMaryID="s1")", ON_ERROR);
  EXPECT_EQ(spin->requestSmallMaryID, "s1");
}

// The checks come in a fixed order: messaging must be initialized, then a token must exist, and
// then the request is sent. Each step below removes one obstacle and expects the next message.
TEST_F(RequestTest, ThePushTokenIsSentOnceThereIsOne) {
  const std::string action = Format("<RequestSetFCMToken {0}/>", ON_ERROR);
  EXPECT_EQ(Why(Start(action)), "FCM not initialized yet!");
  services::FirebaseService::Initialize({}, {});
  // Initialization needs these frames to complete; the next message differs from the first because
  // of it.
  RunFrames(ANSWER_FRAMES);
  EXPECT_EQ(Why(Start(action)), "FCM token cannot be null or empty!");

  services::FirebaseService::InitializeFCM();
  platform.Vendors().push.SendToken("token-1");
  RunFrames(ANSWER_FRAMES);
  const auto sent = Exercise<RequestSetFCMToken, ResponseSetFCMToken>("RequestSetFCMToken", ON_ERROR);
  EXPECT_EQ(sent->requestPlayerFCMToken, "token-1");

  // The token is still there, so the missing client is now the sole reason to fail. This action
  // words it differently from the others, which are listed in the test without a hub.
  hub->Owner().DestroyNow();
  EXPECT_EQ(Why(Start(action)), "GameClient.Current is null!");
}

TEST_F(RequestTest, ClaimsAndPurchasesSendTheirInputsAndReportEachOutcome) {
  const auto achievement = Exercise<RequestClaimAchievementReward, ResponseClaimAchievementReward>(
      R"(RequestClaimAchievement achievementType="BIGGEST_WIN")", CLAIM);
  EXPECT_EQ(achievement->requestAchievementType, model::AchievementType::BIGGEST_WIN);
  const auto quest = Exercise<RequestClaimQuestReward, ResponseClaimQuestReward>(
      R"(RequestClaimSingleQuest groupId="daily" questId="q1")", CLAIM);
  EXPECT_EQ(quest->requestQuestGroupID + "/" + quest->requestQuestID, "daily/q1");
  const auto mail = Exercise<RequestClaimMail, ResponseClaimMail>(R"(RequestClaimSingleMail mailId="m1")", MAIL);
  EXPECT_EQ(mail->requestMailID, "m1");
  // Claiming one mail and claiming all of them use the same request type and differ just in the id
  // that is sent.
  const auto group = Exercise<RequestClaimMail, ResponseClaimMail>(R"(RequestClaimAllMail mailId="all")", MAIL);
  EXPECT_EQ(group->requestMailID, "all");

  const auto popup =
      Exercise<RequestShowPopupPack, ResponseShowPopupPack>(R"(RequestShownPopup exchangeId="p")", ON_FAIL);
  EXPECT_EQ(popup->requestExchangeID, "p");
  Exercise<RequestExchangeCurrency, ResponseExchangeCurrency>(R"(RequestRandomItem exchangeId="gift")", ON_FAIL);
  // The success reply carried a changed player, but this action doesn't hand it to the hub. The
  // purchase below uses the same request type, and with updatePlayerOnSuccess it does.
  EXPECT_FALSE(PlayerIsCurrent());
  const auto bought = Exercise<RequestExchangeCurrency, ResponseExchangeCurrency>(
      R"(RequestBuyItem exchangeId="gems" updatePlayerOnSuccess="true")", ON_FAIL);
  EXPECT_EQ(bought->requestExchangeID, "gems");
  EXPECT_TRUE(PlayerIsCurrent());
}

TEST_F(RequestTest, ExamRequestsApplyThePlayerAndReportEachOutcome) {
  Exercise<RequestStartPromotionalExam, ResponseStartPromotionalExam>(
      "RequestStartExam", R"(success="->Yes" error="->No" errorMsg="$why")");
  EXPECT_TRUE(PlayerIsCurrent());
  Exercise<RequestPassPromotionalExam, ResponsePassPromotionalExam>("RequestPassExam", EXAM);
  // The exam outcomes have no variable for the reason, so the refusal shows up as a logged error.
  // Starting an exam has errorMsg and needs no such check.
  EXPECT_TRUE(TakeError("ERR_REFUSED"));
  EXPECT_TRUE(PlayerIsCurrent());
  Exercise<RequestGiveUpPromotionalExam, ResponseGiveUpPromotionalExam>("RequestGiveUpExam", EXAM);
  EXPECT_TRUE(TakeError("ERR_REFUSED"));

  // A reply can fail and still bring a player. The graph must go to No and log the status, while
  // the hub takes the player over all the same.
  server.Answer<RequestGiveUpPromotionalExam, ResponseGiveUpPromotionalExam>([&](const auto&, auto& reply) {
    this->Fill(reply);
    reply.responseStatus = "ERR_NO_EXAM";
  });
  EXPECT_EQ(Await(Format("<RequestGiveUpExam {0}/>", EXAM)).State(), "No");
  EXPECT_TRUE(TakeError("ERR_NO_EXAM"));
  EXPECT_TRUE(PlayerIsCurrent());
}

TEST_F(RequestTest, UnbindingSendsTheIdentityOfItsVendor) {
  // All four identities are given each time, so sending the wrong one would be noticed. For
  // firebase the values come from the attributes that end in Google.
  for (const std::string vendor : {"fb", "apple", "firebase"}) {
    const auto sent = Exercise<RequestUnbindLogin, ResponseUnbindLogin>(
        Format(R"(RequestUnbindLogin loginVendor="{0}" loginToken="t-guest" loginUserId="u-guest" loginTokenFB="t-fb"
                  loginUserIdFB="u-fb" loginTokenApple="t-apple" loginUserIdApple="u-apple"
                  loginTokenGoogle="t-firebase" loginUserIdGoogle="u-firebase")",
               vendor),
        ON_FAIL);
    EXPECT_EQ(sent->requestLoginAccessToken, "t-" + vendor);
    EXPECT_EQ(sent->requestLoginUserID, "u-" + vendor);
  }

  // The hub makes a guest's user id of the token.
  Await(R"(<RequestUnbindLogin loginVendor="guest" loginToken="t-guest" loginTokenFB="t-fb"/>)");
  EXPECT_EQ(server.Last<RequestUnbindLogin>()->requestLoginUserID, "t-guest");
}

TEST_F(RequestTest, RoomRequestsSendTheirInputsAndReportEachOutcome) {
  const auto create = Exercise<RequestCreatePrivateRoom, ResponseCreatePrivateRoom>(
      R"(RequestCreatePrivateRoom lobbyNum="2" rounds="4" tileswaps="3" countdownTime="15" baseBet="500")", ON_FAIL);
  const auto [lobby, rounds, swaps, countdown, bet] = create->Options();
  // The five values are all different, so two swapped options can't go unnoticed.
  EXPECT_EQ(std::tuple(lobby, rounds, swaps, countdown, bet), std::tuple(2, 4, 3, 15, 500));
  // Here roomCode is an output: the action writes the code of the created room to it. The reply is
  // the success that Exercise left installed.
  EXPECT_EQ(Text(Await(R"(<RequestCreatePrivateRoom roomCode="$text"/>)")), "AB123");

  const auto peek =
      Exercise<RequestPeekPrivateRoom, ResponsePeekPrivateRoom>(R"(RequestPeekPrivateRoom roomCode="AB123")", ON_FAIL);
  EXPECT_EQ(peek->requestRoomCode, "AB123");
  const auto bot = Exercise<RequestRemovePrivateRoomBot, ResponseLeaveTable>(
      R"(RequestRemovePrivateRoomBot roomCode="AB123")", ON_FAIL);
  // The room was given by its code, but the request carries the table id found in the loaded list.
  // The leave request works the same way.
  EXPECT_EQ(bot->requestTableID, "room-table");
  const auto leave =
      Exercise<RequestLeavePrivateRoom, ResponseLeaveTable>(R"(RequestLeavePrivateRoom roomCode="AB123")", ON_FAIL);
  EXPECT_EQ(leave->requestTableID, "room-table");
  EXPECT_TRUE(Logged(" OnLeavePrivateRoom failed ============================= ERR_REFUSED"));
  // The refusal and the broken transport must leave the room known, or the third attempt would
  // have nothing to send. A successful leave, just above, doesn't make the hub forget the room
  // either; a successful cancel does.
  Exercise<RequestCancelPrivateRoom, ResponseCancelPrivateRoom>(R"(RequestCancelPrivateRoom roomCode="AB123")",
                                                                ON_FAIL);

  // The cancelled room is no longer known.
  server.requests.clear();
  // A code that no longer matches a room leads to no request and no event, so the graph stays in
  // Run.
  for (const auto action : {"RequestLeavePrivateRoom", "RequestCancelPrivateRoom", "RequestRemovePrivateRoomBot"}) {
    EXPECT_EQ(Await(Format(R"(<{0} roomCode="AB123" {1}/>)", action, ON_FAIL)).State(), "Run") << action;
  }
  EXPECT_THAT(server.requests, testing::IsEmpty());
}

TEST_F(RequestTest, TableRequestsUseTheDriversTableAndMatch) {
  constexpr const char* LEAVE = R"(onLeaveTableSuccess="->Yes" onLeaveTableError="->No" errorCode="$why")";
  const auto network = engine::SceneObject::Create("Driver")->Add<match::GameNetwork>();
  // The driver exists but has no table yet. The action fails at once with a code of its own,
  // without waiting for a server.
  const TestGraph early = Start(Format("<RequestLeaveTable {0}/>", LEAVE));
  EXPECT_EQ(early.State(), "No");
  EXPECT_EQ(Why(early), "ERR_TABLE_NOT_FOUND");

  network->table = room;
  (network->match = MakeShared<model::Match>())->_id = "match-1";
  const auto reveal = Exercise<RequestMatchRevealTiles, ResponseMatchRevealTiles>(
      "RequestMatchRevealTiles",
      R"(onMatchRevealTilesSuccess="->Yes" onMatchRevealTilesError="->No" errorCode="$why")");
  EXPECT_EQ(reveal->requestMatchID, "match-1");
  // The success reply brought a new match, and the driver must now hold that one. The two failures
  // before it must have left match-1 in place, since the last request still carries that id.
  EXPECT_NE(network->match->_id, "match-1");
  EXPECT_TRUE(PlayerIsCurrent());

  Start(R"(<CacheRequestJoinTable lobbyType="BOSS" lobbyId="2" chipBoost="3" tileSwap="4" examRetry="true"/>)");
  const auto join = gameClient->CachedRequestJoinTable();
  EXPECT_EQ(std::tuple(join->requestLobbyType, join->requestLobbyNum, join->requestChipBoost, join->requestTileSwap,
                       join->requestRetryPromotionalExam),
            std::tuple(model::LobbyType::BOSS, 2, 3, 4, true));
  network->matchStarted = true;
  const auto leave = Exercise<RequestLeaveTable, ResponseLeaveTable>("RequestLeaveTable", LEAVE);
  EXPECT_EQ(leave->requestTableID, "room-table");
  EXPECT_TRUE(PlayerIsCurrent());

  // The lobby type is matched by its exact spelling: BOSS was accepted above, while boss raises
  // onFail. Titles, in contrast, are accepted in lower case. No cached join may be left
  // afterwards.
  EXPECT_EQ(StartToFinish(R"(<CacheRequestJoinTable lobbyType="boss" onFail="->No"/>)").State(), "No");
  EXPECT_FALSE(gameClient->CachedRequestJoinTable());

  // A reply without a status counts as a failure for leaving a table too, not just for profile
  // requests.
  server.Answer<RequestLeaveTable, ResponseLeaveTable>([](const auto&, auto& reply) { reply.responseStatus.reset(); });
  EXPECT_EQ(Await(Format("<RequestLeaveTable {0}/>", LEAVE)).State(), "No");
}

TEST_F(RequestTest, AMissingStatusFailsAProfileRequestButNotOthers) {
  // Generic, so that the same handler can serve both reply types. It removes the status and leaves
  // the rest of the reply alone.
  const auto dropStatus = [](const auto&, auto& reply) { reply.responseStatus.reset(); };
  server.Answer<RequestSetAvatar, ResponseSetAvatar>(dropStatus);
  server.Answer<RequestShowPopupPack, ResponseShowPopupPack>(dropStatus);
  EXPECT_EQ(Await(Format("<RequestSetAvatar {0}/>", ON_ERROR)).State(), "No");
  // The popup request takes the missing status as a success, where the avatar request above fails
  // on the same reply.
  EXPECT_EQ(Await(Format("<RequestShownPopup {0}/>", ON_FAIL)).State(), "Yes");
}

TEST_F(RequestTest, AReplyOfAnotherClassIsIgnored) {
  // The reply is a refusal, but of the type that belongs to another request. Neither onSuccess nor
  // onError may follow from it.
  server.Refuse<RequestSetAvatar, ResponseSetName>("ERR_REFUSED");
  const TestGraph graph = Await(Format("<RequestSetAvatar {0}/>", ON_ERROR));
  // Shows that the request did go out, so that staying in Run isn't just the result of nothing
  // having been sent.
  EXPECT_EQ(server.Count<RequestSetAvatar>(), 1);
  EXPECT_EQ(graph.State(), "Run");
  EXPECT_EQ(Why(graph), "");
}

TEST_F(RequestTest, ALateReplyReachesTheStateThatIsActiveButNotAGraphThatIsGone) {
  server.Answer<RequestSetAvatar, ResponseSetAvatar>([this](const auto&, auto& reply) { this->Fill(reply); });
  // The action finishes without waiting for its reply, so the graph is in Finished while the
  // request is still under way. The event named in onSuccess is then raised there and moves the
  // graph on to Other.
  const TestGraph graph = StartToFinish(R"(<RequestSetAvatar onSuccess="leave"/>)");
  EXPECT_EQ(graph.State(), "Finished");
  // The owner is destroyed before the reply comes. The frames that follow must pass without the
  // reply reaching the destroyed graph.
  Start(R"(<RequestSetAvatar onSuccess="leave"/>)").owner->DestroyNow();
  RunFrames(ANSWER_FRAMES);
  EXPECT_EQ(graph.State(), "Other");
  // Both requests were sent, so the second reply really had a destroyed graph as its target.
  EXPECT_EQ(server.Count<RequestSetAvatar>(), 2);
}

TEST_F(RequestTest, WithoutAHubARequestFailsOrDoesNothing) {
  services::FirebaseService::Initialize({}, {});
  RunFrames(ANSWER_FRAMES);
  hub->Owner().DestroyNow();

  // These actions need the client and report its absence through their failure event. Each is
  // paired with the attribute names it understands.
  const std::pair<std::string, std::string> guarded[] = {
      {"RequestSetName", ON_ERROR},
      {"RequestSetAvatar", ON_ERROR},
      {"RequestSetFrame", ON_ERROR},
      {"RequestSetFrameBacking", ON_ERROR},
      {"RequestSelectMatchEffect", ON_ERROR},
      {"RequestSelectTableDesign", ON_ERROR},
      {"RequestSelectCustomizableSet", ON_ERROR},
      {"RequestBuyItem", ON_FAIL},
      {"RequestRandomItem", ON_FAIL},
      {"RequestClaimAchievement", CLAIM},
      {"RequestClaimSingleQuest", CLAIM},
      {"RequestClaimAllMail", MAIL},
      {"RequestClaimSingleMail", MAIL},
      {"RequestStartExam", R"(success="->Yes" error="->No" errorMsg="$why")"},
      {"RequestPassExam", EXAM},
      {"RequestGiveUpExam", EXAM},
      {"RequestShownPopup", ON_FAIL},
      {"RequestLogin", R"(onFail="->No")"},
      {"RequestCancelQueueForLobby", EXAM},
      {"CheckServerStatus", R"(errorEvent="->No")"},
  };
  for (const auto& [action, outcomes] : guarded) {
    const std::string text = action + ": GameClient not instantied yet!";
    const TestGraph graph = Start(Format("<{0} {1}/>", action, outcomes));
    EXPECT_EQ(graph.State(), "No") << action;
    // The message begins with the action's name, as in RequestSetName: followed by the text, and
    // is compared letter by letter. Where the outcomes don't end in $why, as in EXAM, the variable
    // must stay empty, but the crash report below is still expected.
    EXPECT_EQ(Why(graph), outcomes.ends_with(R"("$why")") ? text : "");
    EXPECT_THAT(platform.Vendors().crashReports.exceptions, testing::Contains(text));
  }

  // These actions do nothing without a hub. They share one state, which reaches Finished only if
  // every one of them finishes; a single action that kept waiting would hold the graph in Run.
  EXPECT_EQ(StartToFinish(R"(
      <CacheRequestJoinTable lobbyType="NORMAL"/>
      <CacheRequestJoinPrivateRoom/> <CacheRequestListenPrivateRoom/> <RequestCreatePrivateRoom/>
      <RequestPeekPrivateRoom/> <RequestJoinPrivateRoom/> <RequestListenPrivateRoom/> <RequestLeavePrivateRoom/>
      <RequestCancelPrivateRoom/> <RequestRemovePrivateRoomBot/> <RequestAddPrivateRoomBot/> <ConnectToServer/>)")
                .State(),
            "Finished");
}

}  // namespace
}  // namespace tilehaven::test
