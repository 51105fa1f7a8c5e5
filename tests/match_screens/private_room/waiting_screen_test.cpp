/*
 * Follows a private room's waiting screen from opening to closing, with the server's side
 * scripted. Show() puts the room into the controller's cache, opens the screen through the graph
 * and waits for it; a test can then change its own table object and send it with Push() to act as
 * the server. Choices come back as graph states, or as entries in `heard` where the order of
 * several reports matters. Much depends on time: the bot's countdown and the two-second hold after
 * Ready are reached with RunSeconds, on top of the time Settle takes.
 */
#include "match_screens/private_room/waiting_screen.h"

#include "base/run_state.h"
#include "engine/text/label.h"
#include "match/driver/waiting_screens_port.h"
#include "model/codec/json_util.h"
#include "model/config/game_config.h"
#include "model/match/match.h"
#include "model/messages/login_messages.h"
#include "rooms_test.h"
#include "ui/dialogs/notification_screen.h"

namespace tilehaven::match_screens {
namespace {

using namespace model::request;
using testing::ElementsAre;

class WaitingRoom : public test::RoomsTest {
 public:
  // The settings are made before login. A countdown of 15 seconds lies halfway between the options
  // of 10 and 20, and the lower one is expected on screen.
  WaitingRoom() {
    Lobby(1).lobbyDiscardCountdownTime = 15'000;
    Lobby(1).privateRoomCountdownTimeOptions = {10'000, 20'000};
    Lobby(1).privateRoomBotReadyDelay = 2'500;
    Lobby(1).lobbyBaseBet = 2'000;
    Lobby(1).lobbyBaseTileSwap = 2;
    Enter();
  }

  static constexpr const char* GRAPH = R"(
    <State name="Room">
      <OpenPrivateRoomWaitingScreen roomCode="AB123" onClose="closed" onAbandonClicked="abandon"
                                    onAllPlayersReady="started" onRemoveBotFromLobby="removeBot"
                                    onCacheRequestCheck="check" onInfoButtonClicked="info"
                                    onCreatorAbandonClicked="cancel" onResultClicked="results"/>
    </State>
    <State name="Closed"/><State name="Abandon"/><State name="Started"/><State name="RemoveBot"/><State name="Check"/>
    <State name="Info"/><State name="Cancel"/><State name="Results"/>
    <On event="closed" go="Closed"/><On event="abandon" go="Abandon"/><On event="started" go="Started"/>
    <On event="removeBot" go="RemoveBot"/><On event="check" go="Check"/><On event="info" go="Info"/>
    <On event="cancel" go="Cancel"/><On event="results" go="Results"/>)";

  // The room is cached first, because the screen closes at once for a code it cannot find. `graph`
  // is optional so that it can be built here, after the cache, and reset between two openings in
  // one test.
  Handle<PrivateRoomWaitingScreenController> Show(const Shared<model::Table>& table) {
    Cache({table});
    graph.emplace(GRAPH);
    screen = WaitFor<PrivateRoomWaitingScreenController>();
    Settle();
    return screen;
  }
  ui::Node SeatChild(int seat, std::string_view name) const {
    return screen->Child(Format("[Player {0}]", seat)).FindChild(name);
  }
  std::string Preparing(int seat) const {
    return SeatChild(seat, "[Preparing Label]").Get<engine::TextLabel>()->Text();
  }
  // Collects every visible badge, seat by seat. Three seats with one badge each give three
  // numbers; a badge left over from an earlier place would make the list longer and fail the
  // comparison.
  std::vector<int> Places() {
    std::vector<int> places;
    for (int seat = 1; seat <= 3; ++seat) {
      for (int place = 1; place <= 3; ++place) {
        if (person.Sees(SeatChild(seat, Format("[Badge {0}]", place)))) places.push_back(place);
      }
    }
    return places;
  }

  std::optional<test::TestGraph> graph;
  Handle<PrivateRoomWaitingScreenController> screen;
};

TEST_F(WaitingRoom, ARoomThatTheClientHasNotSeenClosesAtOnce) {
  // ZZ999 is never cached, so the screen goes away before it sends a listen request.
  const test::TestGraph room(R"(<State name="Room"><OpenPrivateRoomWaitingScreen roomCode="ZZ999"/></State>)");
  RunSeconds(2);
  EXPECT_TRUE(test::Logged(log::Level::Warning, "Table for ZZ999 is null"));
  EXPECT_FALSE(PrivateRoomWaitingScreenController::Current());
  EXPECT_EQ(server.Count<RequestListenPrivateRoom>(), 0);
}

TEST_F(WaitingRoom, ACreatorWhoHasNotSatDownWatchesTheRoomBeforeItsFirstRound) {
  const auto table = Room("AB123");
  Seat(*table, 0, Someone("player-2", "Ling"), true);
  Show(table);
  EXPECT_EQ(graph->State(), "Check");
  EXPECT_EQ(TextOf("[Round Label]"), "Round 1/8");
  EXPECT_EQ(TextOf("[Room Title]"), "Room AB123");
  EXPECT_EQ(TextOf("[Countdown Time]"), "10 s");
  EXPECT_EQ(TextOf("[Base Bet]"), "2,000");
  EXPECT_EQ(TextOf("[Tile Swap]"), "2");
  EXPECT_EQ(TextOf("[Copy ID Label]"), "Copy AB123");
  // The local player created the room but has no seat in it, which is why Sit is offered and why
  // the screen asks to listen.
  EXPECT_TRUE(person.Sees("[Sit Btn]"));
  EXPECT_TRUE(person.Sees("[Ready Btn]"));
  EXPECT_FALSE(person.Sees("[Unready Btn]"));
  EXPECT_TRUE(person.CanClick("[Add Bot Btn]"));
  EXPECT_TRUE(person.Sees("[Abandon Btn]"));
  EXPECT_FALSE(person.Sees(SeatChild(1, "[Winnings Container]")));
  EXPECT_TRUE(Places().empty());
  EXPECT_TRUE(person.Sees(SeatChild(1, "[Ready]")));
  EXPECT_TRUE(person.Sees(SeatChild(2, "[Waiting]")));
  ASSERT_EQ(server.Count<RequestListenPrivateRoom>(), 1);
  EXPECT_TRUE(server.Last<RequestListenPrivateRoom>()->requestListen);
  Screenshot("private_room_waiting");
  Screenshot("private_room_waiting_4x3", 1024, 768);

  person.Click("[Copy ID Btn]");
  EXPECT_EQ(platform.Device().ClipboardText(), "AB123");
  person.Click("[Sit Btn]");
  Settle();
  EXPECT_EQ(server.Last<RequestJoinPrivateRoom>()->requestRoomCode, "AB123");
  person.Click("[Close Btn]");
  // The room is still open, so leaving needs no vote.
  EXPECT_EQ(graph->State(), "Closed");

  // Once it listens, it stops listening when the screen goes.
  table->privateRoomCreatorListening = true;
  Push(table);
  screen->Close();
  Settle();
  EXPECT_FALSE(server.Last<RequestListenPrivateRoom>()->requestListen);
}

TEST_F(WaitingRoom, AfterARoundEachSeatShowsItsTotalAndPlace) {
  // 75 seconds lies halfway between 60 and 90, and again the lower option is shown, as 1 min.
  Lobby(1).lobbyDiscardCountdownTime = 75'000;
  Lobby(1).privateRoomCountdownTimeOptions = {30'000, 60'000, 90'000};
  const auto table = Room("AB123");
  table->tableOpen = false;
  Seat(*table, 0, Someone(ME, "Mei"));
  Seat(*table, 1, Someone("player-2", "Ling"), true);
  Seat(*table, 2, Someone("player-3", "Wen"));
  // After two rounds the totals are 700 - 200 = 500, 300 + 200 = 500 and -1000 + 0 = -1000. Two
  // seats share the first place, and the next is third, not second.
  AddRound(*table, {700, 300, -1000}, 0);
  AddRound(*table, {-200, 200, 0}, 1);
  Show(table);
  EXPECT_EQ(TextOf("[Round Label]"), "Round 3/8");
  EXPECT_EQ(TextOf("[Countdown Time]"), "1 min");
  EXPECT_EQ(Places(), (std::vector{1, 1, 3}));
  EXPECT_EQ(TextOf(SeatChild(1, "[Winnings]")), "500");
  EXPECT_EQ(TextOf(SeatChild(3, "[Winnings]")), "-1,000");
  EXPECT_FALSE(person.Sees("[Add Bot Btn]"));
  EXPECT_FALSE(person.Sees("[Sit Btn]"));
  EXPECT_FALSE(person.Sees("[Abandon Btn]"));
  EXPECT_FALSE(person.Sees("[Copy ID Btn]"));
  // The creator sits at the table here, so no listening is asked for.
  EXPECT_EQ(server.Count<RequestListenPrivateRoom>(), 0);
  // A later round moves the places, and each seat shows only its new one.
  AddRound(*table, {-600, 0, 1900}, 2);
  Push(table);
  // The third round makes the totals -100, 500 and 900.
  EXPECT_EQ(Places(), (std::vector{3, 2, 1}));

  // The room is closed to newcomers now: leaving means a vote.
  person.Click("[Close Btn]");
  EXPECT_EQ(graph->State(), "Abandon");

  // Opened again, it fills itself anew.
  SetLanguage("loc_cn");
  screen->Initialize({.roomCode = "AB123"});
  Settle();
  // Three rounds are complete, so the fourth is next.
  EXPECT_EQ(TextOf("[Round Label]"), "局数 4/8");
  Screenshot("private_room_waiting_rounds_cn");
}

TEST_F(WaitingRoom, ABotCountsDownOnceUntilTheServerSaysItIsReady) {
  const auto table = Room("AB123");
  Seat(*table, 0, Someone(ME, "Mei"));
  Seat(*table, 1, Someone("bot-1", "Bot", true));
  // Long enough to read the number twice before it runs out, which the fixture's 2,500 is not; the
  // half second is dropped.
  Lobby(1).privateRoomBotReadyDelay = 5'500;
  Show(table);
  // From whole seconds: 5, less what has passed.
  EXPECT_EQ(Preparing(2), "Ready in 4");
  // Seat 3 is still free, but another bot has to wait while this one gets ready.
  EXPECT_FALSE(person.CanClick("[Add Bot Btn]"));
  EXPECT_TRUE(person.Sees(SeatChild(2, "[Cancel Btn]")));
  RunSeconds(1);
  Push(table);
  // The push must not restart the countdown, or this would read 4 again.
  EXPECT_EQ(Preparing(2), "Ready in 2");
  Screenshot("private_room_waiting_bot");
  person.Click(SeatChild(2, "[Cancel Btn]"));
  EXPECT_EQ(graph->State(), "RemoveBot");

  table->tablePlayers[1]->playerReady = true;
  Push(table);
  EXPECT_TRUE(person.Sees(SeatChild(2, "[Ready]")));
  EXPECT_EQ(Preparing(2), "Getting ready");
  // -1 stands for no countdown, so the ready bot has none left running.
  EXPECT_EQ(screen->Child("[Player 2]").Get<PrivateRoomWaitingPlayerViewController>()->durationUntilReady, -1);
}

// A friend who got ready while the link was down is shown so once the socket login brings the room back, which no
// other push may do for long.
TEST_F(WaitingRoom, TheLoginAfterALostLinkRedrawsTheSeats) {
  const auto table = Room("AB123");
  Seat(*table, 0, Someone(ME, "Mei"));
  Seat(*table, 1, Someone("friend", "Lin"));
  Show(table);
  EXPECT_FALSE(person.Sees(SeatChild(2, "[Ready]")));

  // A second object with the same code, since the client may hold `table` itself, and a change
  // there could show without any login.
  const auto meanwhile = Room("AB123");
  Seat(*meanwhile, 0, Someone(ME, "Mei"));
  Seat(*meanwhile, 1, Someone("friend", "Lin"), true);
  const auto reply = LoginReply();
  // The login reply carries the room as compressed JSON text, which is the route the redraw has to
  // take.
  reply->responseReconnectTableData = model::JsonUtil::CompressJsonAsString(meanwhile);
  server.On<model::request::RequestLogin>([reply](const auto&) { return reply; });
  server.socket.Drop();
  // Gives the client time to notice the loss, connect and log in again.
  RunSeconds(20);
  EXPECT_TRUE(person.Sees(SeatChild(2, "[Ready]")));
}

// The server takes no bot away once a round has been played, so the creator is no longer offered to.
TEST_F(WaitingRoom, TheBotsStayOnceARoundHasBeenPlayed) {
  // The bots are ready from the start, so the cancel buttons checked first do not depend on a
  // countdown.
  const auto table = Room("AB123");
  Seat(*table, 0, Someone(ME, "Mei"));
  Seat(*table, 1, Someone("bot-1", "Bot", true), true);
  Seat(*table, 2, Someone("bot-2", "Bao", true), true);
  Show(table);
  EXPECT_TRUE(person.Sees(SeatChild(2, "[Cancel Btn]")));
  EXPECT_TRUE(person.Sees(SeatChild(3, "[Cancel Btn]")));

  table->tableOpen = false;
  AddRound(*table, {1200, -400, -800}, 0);
  Push(table);
  for (int seat = 1; seat <= 3; ++seat) EXPECT_FALSE(person.Sees(SeatChild(seat, "[Cancel Btn]"))) << seat;
  EXPECT_FALSE(person.Sees("[Add Bot Btn]"));
  EXPECT_TRUE(person.Sees(SeatChild(2, "[Winnings Container]")));
  // Filled anew, as on a return from the table, it stays so.
  for (const char* language : {"loc_en", "loc_cn"}) {
    SetLanguage(language);
    screen->Initialize({.roomCode = "AB123"});
    Settle();
    for (int seat = 1; seat <= 3; ++seat) EXPECT_FALSE(person.Sees(SeatChild(seat, "[Cancel Btn]"))) << seat;
    Screenshot(Format("private_room_waiting_bots_after_round_{0}", language));
  }
}

TEST_F(WaitingRoom, ReadyHoldsBothButtonsForTwoSeconds) {
  const auto table = Room("AB123");
  Seat(*table, 0, Someone(ME, "Mei"));
  Show(table);
  EXPECT_FALSE(person.Sees("[Sit Btn]"));
  person.Click("[Ready Btn]");
  Settle();
  EXPECT_TRUE(server.Last<RequestSetPrivateRoomReady>()->requestReady);
  EXPECT_FALSE(person.Sees("[Close Btn]"));
  EXPECT_FALSE(person.Sees("[Info Btn]"));
  EXPECT_FALSE(person.CanClick("[Results Btn]"));

  table->tablePlayers[0]->playerReady = true;
  Push(table);
  EXPECT_TRUE(person.Sees("[Unready Btn]"));
  // Ready and Unready share the hold that began with the click, so the confirmation does not make
  // Unready clickable early.
  EXPECT_FALSE(person.CanClick("[Unready Btn]"));
  // The settling since the click has used part of the two seconds, and 1.4 more ends the hold.
  RunSeconds(1.4);
  EXPECT_TRUE(person.CanClick("[Unready Btn]"));
  person.Click("[Unready Btn]");
  Settle();
  EXPECT_FALSE(server.Last<RequestSetPrivateRoomReady>()->requestReady);
  EXPECT_TRUE(person.Sees("[Close Btn]"));
  EXPECT_TRUE(person.CanClick("[Results Btn]"));
  person.Click("[Results Btn]");
  EXPECT_EQ(graph->State(), "Results");
}

TEST_F(WaitingRoom, AReadyThatIsNotConfirmedGivesBackTheWayOut) {
  // A guest who has not sat down is offered Ready too, and the server refuses it.
  server.Refuse<RequestSetPrivateRoomReady, model::response::ResponseJoinTable>("ERR_PLAYER_NOT_IN_TABLE");
  const auto table = Room("AB123");
  table->privateRoomCreator = Someone("player-2", "Ling");
  Seat(*table, 0, Someone("player-2", "Ling"), true);
  for (const char* language : {"loc_en", "loc_tw"}) {
    SetLanguage(language);
    Show(table);
    person.Click("[Ready Btn]");
    // One second is within the hold; the 1.2 below bring it to 2.2, past its end, where everything
    // comes back because no confirmation arrived.
    RunSeconds(1);
    EXPECT_FALSE(person.Sees("[Close Btn]"));
    EXPECT_FALSE(person.CanClick("[Results Btn]"));
    RunSeconds(1.2);
    EXPECT_TRUE(person.Sees("[Close Btn]"));
    EXPECT_TRUE(person.Sees("[Info Btn]"));
    EXPECT_TRUE(person.CanClick("[Results Btn]"));
    EXPECT_TRUE(person.CanClick("[Ready Btn]"));
    EXPECT_FALSE(person.Sees("[Unready Btn]"));
    Screenshot(Format("private_room_waiting_ready_refused_{0}", language));
    person.Click("[Close Btn]");
    EXPECT_EQ(graph->State(), "Closed");
    // Screen and graph both go before the next language, so that Show() waits for a new screen and
    // does not find the old one.
    screen->CloseImmediately();
    graph.reset();
    RunFrames(2);
  }
}

TEST_F(WaitingRoom, AReadyConfirmedLateTakesTheWayOutAgain) {
  // No answer at all, as opposed to the refusal above, so the hold runs out on its own.
  server.Ignore<RequestSetPrivateRoomReady>();
  const auto table = Room("AB123");
  Seat(*table, 0, Someone(ME, "Mei"));
  Show(table);
  person.Click("[Ready Btn]");
  RunSeconds(2.2);
  EXPECT_TRUE(person.Sees("[Close Btn]"));
  table->tablePlayers[0]->playerReady = true;
  Push(table);
  EXPECT_FALSE(person.Sees("[Close Btn]"));
  EXPECT_FALSE(person.Sees("[Info Btn]"));
  EXPECT_FALSE(person.CanClick("[Results Btn]"));
  // The hold is over when the confirmation comes, so Unready can be clicked at once.
  EXPECT_TRUE(person.CanClick("[Unready Btn]"));
  // Once settled, a later push leaves them as they are.
  Push(table);
  EXPECT_FALSE(person.Sees("[Close Btn]"));
  // The server still ignores the request, so the click alone has to bring Close back.
  person.Click("[Unready Btn]");
  EXPECT_TRUE(person.Sees("[Close Btn]"));
}

TEST_F(WaitingRoom, ARunningVoteAndAStartedMatchGoToTheGraph) {
  const auto table = Room("AB123");
  Seat(*table, 0, Someone(ME, "Mei"));
  // A vote to abandon is already running, and the screen has to report it as it opens.
  table->privateRoomAbandonInitiator = 0;
  Cache({table});
  // Opened without a graph, whose state would show the last of the two reports and not their
  // order.
  screen = Open<PrivateRoomWaitingScreenController>({.roomCode = "AB123",
                                                     .onAllPlayersReady = Hear("started"),
                                                     .onAbandonClicked = Hear("abandon"),
                                                     .onCacheRequestCheck = Hear("check")});
  EXPECT_THAT(heard, ElementsAre("abandon", "check"));
  EXPECT_TRUE(rooms->privateRoomAbandoned);

  const auto join = model::response::Create<model::response::ResponseJoinTable>("SUCCESS");
  join->responseTable = table;
  // A join reply that carries a match tells the screen that play has started.
  join->responseMatch = MakeShared<model::Match>();
  server.Push(join);
  Settle();
  EXPECT_THAT(heard, ElementsAre("abandon", "check", "started"));
  // The table still has playerReady false for this seat; the start of the match shows it as ready.
  EXPECT_TRUE(person.Sees(SeatChild(1, "[Ready]")));
}

TEST_F(WaitingRoom, ItsOpeningClosesTheTransitionThatLedToIt) {
  // Records the calls in order, so that the check below also fails on a CloseAll.
  struct Screens : match::WaitingScreensPort {
    void CloseAll() override { closed.push_back("all"); }
    void CloseTransition() override { closed.push_back("transition"); }
    std::vector<std::string> closed;
  };
  const auto screens = std::make_shared<Screens>();
  // Provided before the screen opens, as the call under test comes during the opening.
  Provide<match::WaitingScreensPort>(screens);
  Cache({Room("AB123")});
  const test::TestGraph room(R"(
    <State name="Open">
      <OpenPrivateRoomWaitingScreen roomCode="AB123" closeOnEscape="true" onComplete="->Opened"/>
    </State>
    <State name="Opened"/>)");
  screen = WaitFor<PrivateRoomWaitingScreenController>();
  EXPECT_EQ(room.State(), "Opened");
  EXPECT_THAT(screens->closed, ElementsAre("transition"));
  EXPECT_TRUE(screen->closeOnEscape);
}

TEST_F(WaitingRoom, ARefusedBotIsExplained) {
  server.Refuse<RequestAddPrivateRoomBot>("ERR_PRIVATE_ROOM_FULL");
  // Nobody is seated, and the creator is offered a bot nonetheless; the refusal comes from the
  // server.
  Show(Room("AB123"));
  person.Click("[Add Bot Btn]");
  WaitFor<ui::NotificationScreenController>();
  // The error code reaches the player as a sentence in a dialog.
  EXPECT_EQ(TextOf("Confirm Screen/[Message]"), "This room is full.");
  Screenshot("private_room_waiting_bot_refused");
}

}  // namespace
}  // namespace tilehaven::match_screens
