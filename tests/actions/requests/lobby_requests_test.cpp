// What single request actions do beyond the shared shape.
#include "actions/action_test.h"
#include "core/cosmetics/match_customizables_map.h"
#include "core/hub/game_client.h"
#include "core/player/player_controller.h"
#include "core/rooms/private_room_controller.h"
#include "model/match/table.h"
#include "model/messages/profile_messages.h"
#include "model/messages/shop_messages.h"
#include "model/messages/table_messages.h"
#include "model/player/game_currency.h"

namespace tilehaven::test {
namespace {

using namespace model::request;
using namespace model::response;
using testing::HasSubstr;

// Runs lobby actions against a scripted server whose private room list is the fixture's own
// vector. A test changes what the next refresh finds by changing a room it still holds.
class LobbyRequestTest : public ActionTest {
 protected:
  // Code and id stay distinct: code OPEN1 gives id table-OPEN1, so a check can tell which of the
  // two was used. The handler reads the list when the request comes, so rooms added later are in
  // the reply too. The returned pointer is the listed object itself; ending that room afterwards
  // is seen by the next refresh.
  Shared<model::Table> AddRoom(std::string code, bool seated, bool ended = false) {
    const auto room = MakeShared<model::Table>();
    room->_id = "table-" + code;
    room->privateRoomCode = code;
    room->privateRoomAbandonInitiator = -1;
    room->tableEnded = ended;
    if (seated) room->tablePlayerSeats[player->_id] = 0;
    rooms.push_back(room);
    server.Answer<RequestGetPrivateRooms, ResponseGetPrivateRooms>(
        [this](const auto&, auto& reply) { reply.responseTables = rooms; });
    return room;
  }

  // Straight after the start the graph must still be in Run, because the reply is yet to come;
  // only then may it leave. A failed refresh has to leave as well: one test calls this while the
  // server answers 500.
  void Refresh() {
    const TestGraph graph = StartToFinish("<RefreshPrivateRoomTable/>");
    EXPECT_EQ(graph.State(), "Run");
    EXPECT_TRUE(Leaves(graph));
  }

  core::PrivateRoomController& Rooms() const { return *hub->PrivateRoomController(); }

  // Kept in the order of the AddRoom calls, which is the order the server lists them in.
  std::vector<Shared<model::Table>> rooms;
};

TEST_F(LobbyRequestTest, ASelectedSkinIsNotSentAgainAndTheDefaultIsSentAsNone) {
  player->playerSelectedTableDesigns["TOP"] = "Azure";
  player->playerSelectedMatchEffects["WIN"] = "Azure";
  LogIn();
  // Azure is already selected, so the success event comes at once, without running frames for an
  // answer. The count of 1 further down includes this action and so proves that it sent nothing.
  EXPECT_EQ(Start(R"(<RequestSelectTableDesign tableDesignType="TOP" tableDesign="Azure" onSuccess="->Yes"/>)").State(),
            "Yes");
  // The design is passed through a variable and the effect as plain text, so both ways of naming
  // Default are covered.
  const TestGraph graph = Await(R"(<Set variable="$text" value="Default"/>
      <RequestSelectTableDesign tableDesignType="TOP" tableDesign="$text"/>
      <RequestSelectMatchEffect matchEffectType="WIN" matchEffect="Default"/>)");
  ASSERT_EQ(server.Count<RequestSelectTableDesign>(), 1);
  // Checked on the serialized text, because the field has to be present with the value null and
  // not be left out.
  EXPECT_THAT(server.Last<RequestSelectTableDesign>()->ToString(), HasSubstr(R"("requestTableDesign":null)"));
  EXPECT_EQ(server.Last<RequestSelectMatchEffect>()->requestMatchEffect, std::nullopt);
  // The variable held Default before the action ran, so an empty text shows that the action wrote
  // the replaced value back to it.
  EXPECT_EQ(Text(graph), "");
}

// The player owns three Azure pieces and has one of them, the TOP design, selected. That leaves
// the EDGE design and the TILE_BACKING effect to be sent.
TEST_F(LobbyRequestTest, ASetSendsItsMissingPiecesAndFailsWhenOneIsRefused) {
  player->playerMatchEffects["TILE_BACKING"]["Azure"] = 1;
  player->playerTableDesigns["TOP"]["Azure"] = 1;
  player->playerTableDesigns["EDGE"]["Azure"] = 1;
  player->playerSelectedTableDesigns["TOP"] = "Azure";
  core::MatchCustomizablesMap::Create();
  LogIn();
  const auto select = [&](std::string_view name) {
    return Await(Format(
        R"(<RequestSelectCustomizableSet setName="{0}" onSuccess="->Yes" onError="->No" errorReason="$why"/>)", name));
  };
  // The player owns no piece under either name. The graph then gets neither onSuccess nor onError
  // and stays in Run.
  EXPECT_EQ(select("Crimson").State(), "Run");
  EXPECT_EQ(select("Unknown").State(), "Run");

  // One piece is refused and the other accepted. The set as a whole must then report the refusal,
  // even though the design went through.
  server.Refuse<RequestSelectMatchEffect, ResponseSelectMatchEffect>("ERR_REFUSED");
  server.Answer<RequestSelectTableDesign, ResponseSelectTableDesign>(
      [this](const auto&, auto& reply) { reply.responsePlayer = player; });
  const TestGraph graph = select("Azure");
  EXPECT_EQ(graph.State(), "No");
  EXPECT_EQ(Why(graph), "ERR_REFUSED");
  ASSERT_EQ(server.Count<RequestSelectTableDesign>(), 1);
  EXPECT_EQ(server.Last<RequestSelectTableDesign>()->requestTableDesignType, "EDGE");

  // The scripted server doesn't apply a selection by itself. Both pieces are therefore set on the
  // player by hand, so that the replies to the second try carry the finished set.
  player->playerSelectedTableDesigns["EDGE"] = "Azure";
  player->playerSelectedMatchEffects["TILE_BACKING"] = "Azure";
  server.Answer<RequestSelectMatchEffect, ResponseSelectMatchEffect>(
      [this](const auto&, auto& reply) { reply.responsePlayer = player; });
  graph.Raise("again");
  RunFrames(ANSWER_FRAMES);
  EXPECT_EQ(graph.State(), "Yes");
  // The reason left by the first try must be gone after a success in the same graph.
  EXPECT_EQ(Why(graph), "");

  EXPECT_EQ(select("Azure").State(), "Yes");
  // One refused and one accepted request. The last select finds the whole set selected and adds
  // none.
  EXPECT_EQ(server.Count<RequestSelectMatchEffect>(), 2);
}

TEST_F(LobbyRequestTest, WhatTheServerDrewIsWrittenForTheGraph) {
  LogIn();
  server.Answer<RequestSpinSmallMary, ResponseSpinSmallMary>([this](const auto&, auto& reply) {
    reply.responsePlayer = player;
    reply.responseSlot = 7;
  });
  EXPECT_EQ(Await(R"(<RequestSpinSmallMary smallMarySlot="$number"/>)").Get<int>("number"), 7);

  server.Answer<RequestExchangeCurrency, ResponseExchangeCurrency>([this](const auto&, auto& reply) {
    reply.responsePlayer = player;
    reply.responseObtainedCurrencies = {MakeShared<model::GameCurrency>()};
  });
  // Without an onSuccess event the reward isn't written to the variable, although the server sent
  // one. The same action with the event, just below, does write it.
  EXPECT_EQ(Text(Await(R"(<RequestRandomItem rewardJsonString="$text"/>)")), "");
  const TestGraph graph = Await(R"(<RequestRandomItem rewardJsonString="$text" onSuccess="->Yes"/>)");
  EXPECT_THAT(Text(graph), testing::StartsWith("[{"));
  // The reward is also stored in the preferences, as exactly the text the graph got.
  EXPECT_EQ(platform.Preferences().GetString("rewarding.ads.random.reward.json"), Text(graph));
}

// OTHER is passed over because the player has no seat there and ENDED because it is over, so the
// third room is found.
TEST_F(LobbyRequestTest, ARefreshFindsTheFirstOpenRoomThatSeatsThePlayer) {
  AddRoom("OTHER", false);
  AddRoom("ENDED", true, true);
  const auto open = AddRoom("OPEN1", true);
  LogIn();
  Refresh();
  EXPECT_TRUE(Rooms().PlayerInPrivateRoom());
  // Despite its name this field holds the room code, not the table id, which would be table-OPEN1.
  EXPECT_EQ(Rooms().currentRoomID, "OPEN1");

  // The room has ended, but a refresh that fails can't know that, so the current room is kept. The
  // next one that gets through clears it.
  open->tableEnded = true;
  server.httpFailure = platform::HttpResponse::Answer(500);
  Refresh();
  EXPECT_EQ(Rooms().currentRoomID, "OPEN1");

  server.httpFailure.reset();
  Refresh();
  EXPECT_FALSE(Rooms().PlayerInPrivateRoom());
  EXPECT_EQ(Rooms().currentRoomID, "");
}

TEST_F(LobbyRequestTest, AJoinUsesTheCachedRequestOnceAndAFailureEndsTheWayIn) {
  const auto room = AddRoom("AB123", true);
  LogIn();
  OpenSession();
  constexpr const char* JOIN =
      R"(<RequestJoinPrivateRoom roomCode="AB123" onSuccess="->Yes" onFail="->No" errorCode="$why"/>)";
  // Set to 1 so that the reset to 0 is visible. The default of -1 in the later read tells a
  // written 0 from a missing key.
  platform.Preferences().SetInt("PrivateRoomOnGoing", 1);
  Start(R"(<CacheRequestJoinPrivateRoom roomCode="CACHE"/>)");
  EXPECT_TRUE(Rooms().goingToPrivateRoom);

  server.Refuse<RequestJoinPrivateRoom, ResponseJoinTable>("ERR_PRIVATE_ROOM_FULL");
  EXPECT_EQ(Why(Await(JOIN)), "ERR_PRIVATE_ROOM_FULL");
  // The action names AB123, but the cached request goes out instead.
  EXPECT_EQ(server.Last<RequestJoinPrivateRoom>()->requestRoomCode, "CACHE");
  EXPECT_FALSE(Rooms().goingToPrivateRoom);
  EXPECT_EQ(platform.Preferences().GetInt("PrivateRoomOnGoing", -1), 0);

  // The failed join has already used up the cached request, so this one sends the code of the
  // action itself.
  server.Answer<RequestJoinPrivateRoom, ResponseJoinTable>([&](const auto&, auto& reply) {
    reply.responseTable = room;
    reply.responsePlayer = player;
  });
  EXPECT_EQ(Await(JOIN).State(), "Yes");
  EXPECT_EQ(server.Last<RequestJoinPrivateRoom>()->requestRoomCode, "AB123");
}

// The cached code is tried first and the action's own code second. A known code is turned into a
// table id and sent, and the reply picks the event; if neither is known the action just finishes.
TEST_F(LobbyRequestTest, ListeningStaysUnfinishedUnlessThereIsNothingToSend) {
  const auto room = AddRoom("AB123", false);
  room->privateRoomCreatorListening = true;
  LogIn();
  // Loads the room list, without which AB123 couldn't be turned into table-AB123.
  Refresh();
  OpenSession();
  constexpr const char* LISTEN = R"(<CacheRequestListenPrivateRoom roomCode="{0}"/>
      <RequestListenPrivateRoom roomCode="{1}" onSuccess="->Yes" onFail="->No"/>)";
  const auto listen = [&](std::string_view cachedCode, std::string_view code) {
    const TestGraph graph = StartToFinish(Format(LISTEN, cachedCode, code));
    EXPECT_TRUE(Leaves(graph));
    // The cached request must be gone in all three cases, also when nothing was sent.
    EXPECT_FALSE(gameClient->CachedRequestListenPrivateRoom());
    return graph.State();
  };
  EXPECT_EQ(listen("NONE1", "NONE2"), "Finished");
  // Caching set this flag, and finishing without a request leaves it set. The refusal at the end
  // clears it.
  EXPECT_TRUE(Rooms().goingToPrivateRoom);

  server.Answer<RequestListenPrivateRoom, ResponseListenPrivateRoom>(
      [&](const auto&, auto& reply) { reply.responseTable = room; });
  EXPECT_EQ(listen("AB123", "NONE2"), "Yes");
  EXPECT_EQ(server.Last<RequestListenPrivateRoom>()->requestTableID, "table-AB123");

  server.Refuse<RequestListenPrivateRoom, ResponseListenPrivateRoom>("ERR_REFUSED");
  EXPECT_EQ(listen("NONE1", "AB123"), "No");
  EXPECT_FALSE(Rooms().goingToPrivateRoom);
}

}  // namespace
}  // namespace tilehaven::test
