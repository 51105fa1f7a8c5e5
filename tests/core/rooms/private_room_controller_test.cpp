/*
 * Drives the private room controller against a scripted server and checks which rooms it
 * remembers, which callbacks it calls and where it sends the player. A test scripts answers or
 * pushes tables, lets them settle, and then reads the outcomes, the cached tables and the stored
 * flag of an ongoing room. Requests are answered either by a direct reply or by a pushed message
 * of the expected class, and both paths are covered. Enter must come before socket requests, since
 * without an open session they end in a network error. Votes and cancellations are also followed
 * through triggers sent to a state graph.
 */
#include "core/rooms/private_room_controller.h"

#include "fixtures/core/core_test.h"
#include "fixtures/core/outcomes.h"
#include "model/config/config_lobby.h"
#include "model/match/table.h"
#include "model/messages/table_messages.h"
#include "platform/preferences.h"
#include "support/log_watch.h"
#include "ui/dialogs/notification_screen.h"

namespace tilehaven::core {
namespace {

using namespace model::request;
using namespace model::response;
using model::Table;
using testing::ElementsAre;

class PrivateRoomTest : public test::CoreTest {
 protected:
  // Builds a table whose id is derived from its code, so AB123 gives table-AB123; the id has to be
  // made before the code is moved away. An abandon initiator of -1 stands for no vote, as seats
  // count from 0. An unseated room differs only in that the player is missing from its seats,
  // which is how the tests express that they have left or not yet joined.
  Shared<Table> Room(std::string code, bool seated = true) const {
    const auto table = MakeShared<Table>(config->configLobby->GetLobby(model::LobbyType::PRIVATE_ROOM, 1));
    table->_id = "table-" + code;
    table->privateRoomCode = std::move(code);
    table->privateRoomAbandonInitiator = -1;
    if (seated) {
      table->tablePlayerSeats[player->_id] = 0;
      table->tablePlayers[0] = MakeShared<model::TablePlayer>();
    }
    return table;
  }

  // Answers needed during login, such as the list of rooms, must be scripted before this is
  // called. The calls that the driver records while the session opens are discarded, so a test
  // sees only those it causes itself.
  void Enter() {
    LogIn();
    rooms = hub->PrivateRoomController();
    driver->hasTableHud = false;
    OpenSession();
    driver->TakeCalls();
  }

  template <class Request, class Response>
  void AnswerWith(Shared<Table> table) {
    // The lambda shares the table instead of copying it, so each reply to this request carries the
    // same object.
    server.Answer<Request, Response>([table](const auto&, auto& reply) { reply.responseTable = table; });
  }

  template <class Response>
  void Push(Shared<Table> table, std::optional<std::string> status = "SUCCESS") {
    // A status of nullopt sends a message with no status at all, which is a different case from a
    // refusal.
    const auto push = model::response::Create<Response>(std::move(status));
    push->responseTable = std::move(table);
    server.Push(push);
    Settle();
  }

  // Taking the outcomes empties them, so each call gives just what has been heard since the one
  // before.
  std::vector<std::string> Heard() {
    Settle();
    return outcomes.Take();
  }

  void ExpectInRoom(bool inRoom) const {
    EXPECT_EQ(rooms->PlayerInPrivateRoom(), inRoom);
    // The default of -1 equals neither expected value, so the check also fails when the flag has
    // not been written.
    EXPECT_EQ(Use<platform::Preferences>().GetInt("PrivateRoomOnGoing", -1), inRoom ? 1 : 0);
  }

  void ExpectDialogBackToTheRooms(std::string_view message) {
    WaitFor<ui::NotificationScreenController>();
    EXPECT_EQ(TextOf("[Message]"), message);
    // Clearing the calls before the click shows that the change of scene comes from the button and
    // not from the dialog's opening.
    driver->TakeCalls();
    person.Click("[Ok btn]");
    RunSeconds(1);
    EXPECT_THAT(driver->TakeCalls(), ElementsAre("GoToPrivateRoomScene"));
  }

  Handle<PrivateRoomController> rooms;
  test::Outcomes outcomes;
};

TEST_F(PrivateRoomTest, FindsThePlayersUnfinishedRoomAtLogin) {
  // One table has ended, one is null, one does not seat the player, and only AB123 is left to be
  // taken as the unfinished room.
  const std::vector tables = {Room("ENDED"), Shared<model::Table>(), Room("OTHER", false), Room("AB123")};
  tables[0]->tableEnded = true;
  server.Answer<RequestGetPrivateRooms, ResponseGetPrivateRooms>(
      [tables](const auto&, auto& reply) { reply.responseTables = tables; });
  Enter();
  ExpectInRoom(true);
  EXPECT_EQ(rooms->GetCachedRoomId(), "AB123");
  EXPECT_TRUE(rooms->CanReady(player->_id, "AB123"));
  EXPECT_FALSE(rooms->CanAbandon(player->_id, "AB123"));
  EXPECT_FALSE(rooms->CanReady(player->_id, "OTHER"));
  EXPECT_FALSE(rooms->CheckAndUpdateCurrentTableEnded("ENDED"));

  // The vector shares its tables, so this changes the very object that the login reply delivered,
  // and the push then announces it. With one completed match the player may abandon, which was
  // refused at none.
  tables[3]->tableCompletedMatches = 1;
  tables[3]->tableEnded = true;
  Push<ResponseTableUpdate>(tables[3]);
  EXPECT_TRUE(rooms->CanAbandon(player->_id, "AB123"));
  // The check also has an effect: once it finds the current table ended, the player counts as out
  // of the room and the stored flag is 0.
  EXPECT_TRUE(rooms->CheckAndUpdateCurrentTableEnded("AB123"));
  ExpectInRoom(false);
}

TEST_F(PrivateRoomTest, AnswersForPricesAndCodes) {
  // Four rounds cost 2 keys. A number of rounds without a price and a lobby that does not exist
  // both give -1, which cannot be mistaken for a price of nothing.
  config->configLobby->configLobbyMap["PRIVATE_ROOM"][1]->privateRoomRoundsKeyCosts = {{4, 2}};
  config->configLobby->configLobbyMap["PRIVATE_ROOM"][1]->privateRoomCountdownTimeOptions = {15'000, 30'000};
  Enter();
  EXPECT_EQ(rooms->GetRoundCost(1, 4), 2);
  EXPECT_EQ(rooms->GetRoundCost(1, 5), -1);
  EXPECT_EQ(rooms->GetRoundCost(9, 4), -1);
  // The first of the countdown options is the one given; an unknown lobby gives 0.
  EXPECT_EQ(rooms->GetRoundCountdown(1), 15'000);
  EXPECT_EQ(rooms->GetRoundCountdown(9), 0);
  // Five characters are accepted, while six and four are turned down.
  EXPECT_TRUE(rooms->ValidateRoomCode("AB123").result);
  EXPECT_FALSE(rooms->ValidateRoomCode("AB1234").result);
  EXPECT_EQ(rooms->ValidateRoomCode("AB12").reason, "Please enter valid room ID");
}

TEST_F(PrivateRoomTest, CreatesPeeksLeavesAndCancels) {
  Enter();
  server.Answer<RequestCreatePrivateRoom, ResponseCreatePrivateRoom>([this](const auto&, auto& reply) {
    // The reply carries a player as well as a table, and the 7 keys set on that copy are what
    // RoomTokens reports afterwards.
    reply.responseTable = Room("AB123");
    (reply.responsePlayer = PlayerCopy())->playerPrivateRoomKeys = 7;
  });
  rooms->RequestCreatePrivateRoom({.rounds = 4}, outcomes.Success<Shared<ResponseCreatePrivateRoom>>(), {});
  EXPECT_THAT(Heard(), ElementsAre("ok"));
  EXPECT_EQ(rooms->GetCachedRoomId(), "AB123");
  EXPECT_EQ(rooms->RoomTokens(), 7);

  // The refused peek has to come first: it shows that a full room is not cached, which could not
  // be seen once the accepted peek has stored OTHER. The server's reply is a success in both
  // rounds, and it is responseCanJoin that turns the first into a failure.
  for (const bool canJoin : {false, true}) {
    server.Answer<RequestPeekPrivateRoom, ResponsePeekPrivateRoom>([=, this](const auto&, auto& reply) {
      reply.responseTable = Room("OTHER", false);
      reply.responseCanJoin = canJoin;
    });
    rooms->RequestPeekPrivateRoom("OTHER", outcomes.Success(), outcomes.Failure());
    EXPECT_THAT(Heard(), ElementsAre(canJoin ? "ok" : "ERR_PRIVATE_ROOM_FULL"));
    EXPECT_EQ(bool(rooms->GetTableDetails("OTHER")), canJoin);
  }
  EXPECT_EQ(Use<platform::Preferences>().GetInt("CacheLobbyType"), 1);

  // The reply's table no longer seats the player, and it replaces the seated one in the cache.
  AnswerWith<RequestLeavePrivateRoom, ResponseLeaveTable>(Room("AB123", false));
  rooms->RequestLeavePrivateRoom("table-AB123", outcomes.Success(), {});
  EXPECT_THAT(Heard(), ElementsAre("ok"));
  EXPECT_FALSE(rooms->IsPlayerSeatedInTable(player->_id, "AB123"));
  ExpectInRoom(false);

  // This answer brings no table, so the cached one must be found by the room code that the request
  // is given.
  server.Answer<RequestCancelPrivateRoom, ResponseCancelPrivateRoom>();
  rooms->RequestCancelPrivateRoom("table-AB123", "AB123", outcomes.Success(), {});
  EXPECT_THAT(Heard(), ElementsAre("ok"));
  EXPECT_FALSE(rooms->GetTableDetails("AB123"));
}

TEST_F(PrivateRoomTest, ReportsARefusalOfAnyClass) {
  Enter();
  // The server has no script for these, and so refuses each with a plain message.
  rooms->RequestPeekPrivateRoom("AB123", outcomes.Success(), outcomes.Failure());
  rooms->RequestCreatePrivateRoom({}, {}, outcomes.Failure());
  rooms->RequestCancelPrivateRoom("t", "AB123", outcomes.Success(), outcomes.Failure());
  rooms->RequestLeavePrivateRoom("t", outcomes.Success(), outcomes.Failure());
  rooms->RequestRemovePrivateRoomBot("t", outcomes.Success(), outcomes.Failure());
  rooms->RequestAddPrivateRoomBot("t", outcomes.Failure());
  rooms->RequestJoinPrivateRoom("AB123", outcomes.Success(), outcomes.Failure());
  rooms->RequestListenPrivateRoom("t", true, outcomes.Success(), outcomes.Failure());
  EXPECT_EQ(Heard(), std::vector<std::string>(8, "ERR_PROCESSING_ERROR"));

  // An answer that is no refusal but has the plain class instead of the expected one calls neither
  // callback.
  server.Answer<RequestPeekPrivateRoom, model::ResponseMessage>();
  rooms->RequestPeekPrivateRoom("AB123", outcomes.Success(), outcomes.Failure());
  EXPECT_THAT(Heard(), ElementsAre());
}

TEST_F(PrivateRoomTest, AJoinHearsEveryPushOfAPrivateRoom) {
  Enter();
  server.Refuse<RequestJoinPrivateRoom, ResponseJoinTable>("ERR_PRIVATE_ROOM_FULL");
  rooms->RequestJoinPrivateRoom("AB123", outcomes.Success("first"), outcomes.Failure());
  EXPECT_THAT(Heard(), ElementsAre("ERR_PRIVATE_ROOM_FULL"));

  AnswerWith<RequestJoinPrivateRoom, ResponseJoinTable>(Room("AB123"));
  // Only second is heard, so the callback of the refused join is gone and does not answer for a
  // later one.
  rooms->RequestJoinPrivateRoom("AB123", outcomes.Success("second"), outcomes.Failure());
  EXPECT_THAT(Heard(), ElementsAre("second"));
  ExpectInRoom(true);
  // A table without a private code is passed over, while the next push reaches the success
  // callback again, long after the join itself was answered.
  Push<ResponseJoinTable>(Room(""));
  Push<ResponseJoinTable>(Room("AB123"));
  EXPECT_THAT(Heard(), ElementsAre("second"));

  Push<ResponseLeaveTable>(Room("AB123", false));
  ExpectInRoom(false);
}

TEST_F(PrivateRoomTest, ATimeOutIsReportedUnlessAPushHasAnswered) {
  Enter();
  server.Ignore<RequestJoinPrivateRoom>();
  server.Ignore<RequestListenPrivateRoom>();
  const auto ask = [&] {
    rooms->RequestJoinPrivateRoom("AB123", outcomes.Success(), outcomes.Failure());
    rooms->RequestListenPrivateRoom("table-AB123", true, outcomes.Success(), outcomes.Failure());
  };
  ask();
  // Eleven seconds are enough for both requests to time out.
  RunSeconds(11);
  EXPECT_THAT(Heard(), ElementsAre("ERR_TIMEOUT", "ERR_TIMEOUT"));

  ask();
  const auto room = Room("AB123");
  // A listening request counts as answered only when the table's listening state matches what was
  // asked, so the pushed room has to say true.
  room->privateRoomCreatorListening = true;
  Push<ResponseJoinTable>(room);
  Push<ResponseListenPrivateRoom>(room);
  RunSeconds(11);
  // Two outcomes, not four: the callbacks that timed out in the first round are not called by
  // these pushes, and the second round reports no time-out after its answer.
  EXPECT_THAT(Heard(), ElementsAre("ok", "ok"));
}

TEST_F(PrivateRoomTest, TheCreatorListensUntilTheyStopOrTheMatchStarts) {
  Enter();
  const auto room = Room("AB123", false);
  room->privateRoomCreator = player;
  room->privateRoomCreatorListening = true;
  AnswerWith<RequestListenPrivateRoom, ResponseListenPrivateRoom>(room);
  // The server replies that the creator is listening, which does not fit a request to stop, so
  // nothing is reported; the same reply answers the next request.
  rooms->RequestListenPrivateRoom(room->_id, false, outcomes.Success(), outcomes.Failure());
  EXPECT_THAT(Heard(), ElementsAre());
  rooms->RequestListenPrivateRoom(room->_id, true, outcomes.Success(), outcomes.Failure());
  EXPECT_THAT(Heard(), ElementsAre("ok"));
  EXPECT_TRUE(rooms->isCreatorAndListening());

  // The refusal arrives as a push without a table. It opens a dialog, and the callbacks of the
  // earlier request stay silent.
  Push<ResponseListenPrivateRoom>(nullptr, "ERR_PRIVATE_ROOM_STARTED");
  ExpectDialogBackToTheRooms("The match in this room has already started.");
  EXPECT_THAT(Heard(), ElementsAre());
}

TEST_F(PrivateRoomTest, SendsVotesAndRemovesABot) {
  Enter();
  server.Ignore<RequestSetPrivateRoomReady>();
  server.Ignore<RequestSetPrivateRoomAbandon>();
  AnswerWith<RequestRemovePrivateRoomBot, ResponseLeaveTable>(Room("AB123"));
  rooms->RequestPlayerReady("t", true);
  rooms->RequestAbandonPrivateRoom("t", true);
  rooms->RequestRemovePrivateRoomBot("t", outcomes.Success(), outcomes.Failure());
  // The two votes are ignored by the server and were given no callbacks, so the single outcome
  // belongs to the bot's removal. The cached table below shows that it was a success.
  EXPECT_EQ(Heard().size(), 1u);
  EXPECT_TRUE(rooms->GetTableDetails("AB123"));
  EXPECT_TRUE(server.Last<RequestSetPrivateRoomReady>()->requestReady);
  EXPECT_TRUE(server.Last<RequestSetPrivateRoomAbandon>()->requestAbandon);
}

TEST_F(PrivateRoomTest, WithoutASessionTheSocketRequestsReportTheNetwork) {
  // Enter is avoided here because it would open the session.
  LogIn();
  rooms = hub->PrivateRoomController();
  rooms->RequestAddPrivateRoomBot("t", outcomes.Failure());
  rooms->RequestJoinPrivateRoom("AB123", outcomes.Success(), outcomes.Failure());
  rooms->RequestPlayerReady("t", true, outcomes.Failure());
  rooms->RequestAbandonPrivateRoom("t", false, outcomes.Failure());
  // Five requests give four failures, because this one has no callback; its failure can be seen
  // only in the log. The vote on readiness is logged although it has a callback.
  rooms->RequestAbandonPrivateRoom("t", true);
  EXPECT_EQ(Heard(), std::vector<std::string>(4, "ERR_NETWORK_ERROR"));
  EXPECT_TRUE(test::Logged(log::Level::Warning, "RequestPlayerReady failed: ERR_NETWORK_ERROR"));
  EXPECT_TRUE(test::Logged(log::Level::Warning, "RequestAbandonPrivateRoom failed: ERR_NETWORK_ERROR"));
}

TEST_F(PrivateRoomTest, TellsTheGraphsOfVotesAndCancellations) {
  Enter();
  const test::TestGraph graph(R"(
    <State name="Idle"/><State name="Voting"/><State name="Abandoned"/><State name="Cancelled"/>
    <On event="TRIGGER_OPEN_PRIVATE_ROOM_ABANDON" go="Voting"/><On event="TRIGGER_CLOSE_PRIVATE_ROOM_ABANDON" go="Idle"/>
    <On event="TRIGGER_PRIVATE_ROOM_ABANDONED" go="Abandoned"/><On event="TRIGGER_OPEN_PRIVATE_ROOM_CANCEL" go="Cancelled"/>)");
  const auto quiet = Room("AB123");
  const auto voting = Room("AB123");
  // Seat 0 has called the vote; any table that goes back to -1 closes it.
  voting->privateRoomAbandonInitiator = 0;

  Push<ResponseJoinTable>(voting);
  EXPECT_EQ(graph.State(), "Voting");
  Push<ResponseJoinTable>(quiet);
  EXPECT_EQ(graph.State(), "Idle");
  Push<ResponseJoinTable>(voting);
  // A cancellation that arrives while a vote is running counts as an abandonment. The player stays
  // in the room, and the quiet table that follows must not send the graph back to Idle.
  Push<ResponseCancelPrivateRoom>(voting);
  Push<ResponseJoinTable>(quiet);
  EXPECT_EQ(graph.State(), "Abandoned");
  ExpectInRoom(true);
  // Without a vote the same message is a plain cancellation, and the player is out of the room.
  Push<ResponseCancelPrivateRoom>(quiet);
  EXPECT_EQ(graph.State(), "Cancelled");
  ExpectInRoom(false);
}

TEST_F(PrivateRoomTest, ACancellationWithoutTableOrStatusIsExplained) {
  Enter();
  Push<ResponseJoinTable>(Room("AB123"));
  // Filling this gives the check for an empty cacheRoomID below something to clear.
  rooms->cacheRoomID = "AB123";
  Push<ResponseCancelPrivateRoom>(nullptr, std::nullopt);
  ExpectInRoom(false);
  // The room's scene, where the dialog leads, must find no room to join.
  EXPECT_EQ(rooms->currentRoomID, "");
  EXPECT_EQ(rooms->cacheRoomID, "");
  EXPECT_FALSE(rooms->GetTableDetails("AB123"));
  ExpectDialogBackToTheRooms("This room has been cancelled.");
}

}  // namespace
}  // namespace tilehaven::core
