/*
 * Opens the private-room lobby against a scripted server and checks what a player sees and can
 * click there. A test first sets the rooms that the server will list, then opens the screen
 * through a test graph or directly, since the screen asks for its rooms as it opens. Clicks come
 * back as graph states and variables, and requests are counted from a baseline taken after login.
 * Time moves by RunSeconds, which is how the automatic refresh and the cool-down are brought
 * about.
 */
#include "match_screens/private_room/lobby_screen.h"

#include "core/player/player_controller.h"
#include "engine/text/label.h"
#include "rooms_test.h"

namespace tilehaven::match_screens {
namespace {

using model::request::RequestGetPrivateRooms;
using testing::ElementsAre;

class RoomLobby : public test::RoomsTest {
 public:
  RoomLobby() {
    Enter();
    // Logging in may already have asked for the rooms, so this count becomes the zero from which
    // Requests() measures.
    atLogin = server.Count<RequestGetPrivateRooms>();
  }

  // The transitions stand outside the states, so an event is followed from whatever state the
  // graph is in; one test can click several buttons in a row and read each outcome from State().
  // The chosen room's code comes back through the variable `code`.
  const char* GRAPH = R"(
    <String name="code"/>
    <State name="Lobby">
      <OpenPrivateRoomLobbyScreen autoRefreshDurationSeconds="10" manualRefreshCooldownDurationSeconds="5"
                                  privateRoomCode="$code" onJoinPrivateRoom="joined" onRoomResult="result"
                                  onClose="closed" onCreatePrivateRoomClicked="create"
                                  onJoinRoomButtonClicked="byCode" onInfoButtonClicked="info"/>
    </State>
    <State name="Joined"/><State name="Result"/><State name="Closed"/><State name="Create"/><State name="ByCode"/>
    <State name="Info"/>
    <On event="joined" go="Joined"/><On event="result" go="Result"/><On event="closed" go="Closed"/>
    <On event="create" go="Create"/><On event="byCode" go="ByCode"/><On event="info" go="Info"/>)";

  Handle<PrivateRoomLobbyScreenController> Show() {
    screen = WaitFor<PrivateRoomLobbyScreenController>();
    Settle();
    return screen;
  }
  // Counts from 0 in the order of the list, and needs Show() first, which sets `screen`.
  engine::SceneObject& Entry(int place) { return screen->Child("[Match Container]")->ChildAt(place); }
  static ui::Node In(engine::SceneObject& entry, std::string_view path) { return ui::Node(entry).FindChild(path); }
  // The seat counts from 1 here, as the views are named, while Seat() and AddRound() count from 0.
  bool Crowned(engine::SceneObject& entry, int seat) {
    return person.Sees(In(entry, Format("[Player {0}]", seat)).FindChild("[Winner]"));
  }
  int Requests() const { return server.Count<RequestGetPrivateRooms>() - atLogin; }

  Handle<PrivateRoomLobbyScreenController> screen;
  int atLogin = 0;
};

TEST_F(RoomLobby, ListsEachRoomInItsStateAndReportsTheChosenOne) {
  const DateTime now = hub->GetServerTime();
  const auto ended = Room("END01");
  ended->tableEnded = true;
  ended->tableOpen = false;
  ended->tableCreatedDate = DateTime::Utc(2026, 3, 3, 9, 5).WithKind(DateTimeKind::Local);
  // Time left is shown in its largest unit, rounded down: 5.5 hours gives 05h, 51 hours gives 2D
  // and 59.5 seconds gives 59s. The spare half hour and half second absorb the time that passes
  // while the screen opens.
  ended->privateRoomVisibleExpiryDate = now.AddHours(5.5);
  const auto open = Room("OPEN2", 2);
  open->privateRoomInvitationExpiryDate = now.AddHours(51);
  const auto playing = Room("PLAY3");
  playing->tableOpen = false;
  playing->privateRoomNextMatchExpiryDate = now.AddSeconds(59.5);
  const auto late = Room("LATE4");
  late->privateRoomInvitationExpiryDate = now.AddSeconds(-5);
  for (const auto& table : {ended, open, playing, late}) {
    if (!table->tableCreatedDate)
      table->tableCreatedDate = DateTime::Utc(2026, 3, 2, 20, 30).WithKind(DateTimeKind::Local);
    // Two seats are taken in each room, so [Player 3] has nobody to show.
    Seat(*table, 0, Someone(ME, "Mei"));
    Seat(*table, 1, Someone("bot-1", "Bot", true));
  }
  List({ended, open, playing, late});
  const test::TestGraph graph(GRAPH);
  Show();

  EXPECT_EQ(TextOf(In(Entry(0), "[Room ID]")), "END01");
  EXPECT_EQ(TextOf(In(Entry(0), "[Room Type]")), "Standard");
  // OPEN2 was made from lobby 2, which the fixture marks as blood bath.
  EXPECT_EQ(TextOf(In(Entry(1), "[Room Type]")), "Bloodbath");
  EXPECT_EQ(TextOf(In(Entry(0), "[Date]")), "03/03");
  EXPECT_EQ(TextOf(In(Entry(0), "[Time]")), "09:05");
  EXPECT_TRUE(person.Sees(In(Entry(0), "[Result Btn]")));
  EXPECT_EQ(TextOf(In(Entry(0), "[Time Left]")), "Time left: 05h");
  EXPECT_TRUE(person.Sees(In(Entry(1), "[Enter Btn]")));
  EXPECT_FALSE(person.Sees(In(Entry(1), "[Result Btn]")));
  EXPECT_EQ(TextOf(In(Entry(1), "[Time Left]")), "Time left: 2D");
  EXPECT_TRUE(person.Sees(In(Entry(2), "[Playing Btn]")));
  EXPECT_EQ(TextOf(In(Entry(2), "[Time Left]")), "Time left: 59s");
  // A deadline that has passed changes nothing.
  EXPECT_EQ(In(Entry(3), "[Time Left]").Get<engine::TextLabel>()->Text(), "");
  EXPECT_FALSE(person.Sees(In(Entry(0), "[Player 3]")));
  EXPECT_FALSE(person.Sees("[No Match]"));
  Screenshot("private_room_lobby");
  Screenshot("private_room_lobby_21x9", 2520, 1080);
  SetLanguage("loc_cn");
  screen->Refresh();
  Settle();
  Screenshot("private_room_lobby_cn");

  person.Click(In(Entry(1), "[Enter Btn]"));
  EXPECT_EQ(graph.State(), "Joined");
  EXPECT_EQ(graph.Get<std::string>("code"), "OPEN2");
  // The graph has left the Lobby state by now, yet the screen is still up and reports a second
  // choice.
  person.Click(In(Entry(0), "[Result Btn]"));
  EXPECT_EQ(graph.State(), "Result");
  EXPECT_EQ(graph.Get<std::string>("code"), "END01");
}

// A device that writes the time of day on a twelve-hour clock sees the rooms' times that way.
TEST_F(RoomLobby, TheTimeOfARoomFollowsTheDevicesPattern) {
  // Set before the screen opens. The 09:05 that the test above reads as 09:05 becomes 9:05 AM
  // here, and 20:30 becomes 8:30 PM.
  platform.Device().info.shortTimePattern = "h:mm tt";
  const auto morning = Room("MORN1");
  morning->tableCreatedDate = DateTime::Utc(2026, 3, 3, 9, 5).WithKind(DateTimeKind::Local);
  const auto evening = Room("EVEN2");
  evening->tableCreatedDate = DateTime::Utc(2026, 3, 2, 20, 30).WithKind(DateTimeKind::Local);
  for (const auto& table : {morning, evening}) Seat(*table, 0, Someone(ME, "Mei"));
  List({morning, evening});
  const test::TestGraph graph(GRAPH);
  Show();
  EXPECT_EQ(TextOf(In(Entry(0), "[Time]")), "9:05 AM");
  EXPECT_EQ(TextOf(In(Entry(1), "[Time]")), "8:30 PM");
  Screenshot("private_room_lobby_12_hours");
}
// A crown needs an ended room and a total that is the highest and not below zero: 0, 0, 0 crowns
// all three seats, while -10, -20, -30 crowns none.
TEST_F(RoomLobby, CrownsTheBestSeatsOfAnEndedRoomOnly) {
  const struct {
    std::array<int64_t, 3> totals;
    bool ended;
    std::array<bool, 3> crowned;
  } cases[] = {
      {{300, -100, -200}, true, {true, false, false}},
      {{0, 0, 0}, true, {true, true, true}},
      {{-10, -20, -30}, true, {false, false, false}},
      {{300, -100, -200}, false, {false, false, false}},
  };
  std::vector<Shared<model::Table>> tables;
  for (const auto& room : cases) {
    const auto table = Room(Format("ROOM{0}", tables.size()));
    table->tableEnded = room.ended;
    for (int seat = 0; seat < 3; ++seat) Seat(*table, seat, Someone(Format("p{0}", seat), "P"));
    // No winner is named for the round, so the crowns have to come from the totals.
    AddRound(*table, room.totals);
    tables.push_back(table);
  }
  List(tables);
  PrivateRoomLobbyScreenController::Open({});
  Show();
  for (int place = 0; place < 4; ++place) {
    for (int seat = 0; seat < 3; ++seat) {
      EXPECT_EQ(Crowned(Entry(place), seat + 1), cases[place].crowned[static_cast<size_t>(seat)])
          << "room " << place << " seat " << seat;
    }
  }
}

TEST_F(RoomLobby, ARefreshWaitsOutItsCoolDownAndRestartsTheTimer) {
  List({Room("AB123")});
  const test::TestGraph graph(GRAPH);
  Show();
  EXPECT_EQ(Requests(), 1);
  RunSeconds(10);
  EXPECT_EQ(Requests(), 2);

  // The refresh by hand comes four seconds into the ten-second period. If the timer kept its old
  // beat, the next automatic request would come six seconds after the click.
  RunSeconds(4);
  person.Click("[Refresh Btn]");
  RunSeconds(0.1);
  EXPECT_EQ(Requests(), 3);
  // 1.4 of the five seconds have passed since the click; the 3.6 that remain read 00:04.
  RunSeconds(1.3);
  EXPECT_FALSE(person.CanClick("[Refresh Btn]"));
  EXPECT_EQ(TextOf("[Countdown Timer]"), "00:04");
  Screenshot("private_room_lobby_cooldown");
  RunSeconds(4);
  EXPECT_TRUE(person.CanClick("[Refresh Btn]"));
  EXPECT_FALSE(person.Sees("[Countdown Timer]"));
  // The timer counts from the refresh, not from the opening.
  RunSeconds(4);
  EXPECT_EQ(Requests(), 3);
  // 10.4 seconds after the click, so one full period has passed since the refresh by hand.
  RunSeconds(1);
  EXPECT_EQ(Requests(), 4);

  // Anything that changes the player refreshes too.
  hub->Player()->UpdateController(PlayerCopy());
  Settle();
  EXPECT_EQ(Requests(), 5);
  // This refresh starts the cool-down as a click does.
  EXPECT_FALSE(person.CanClick("[Refresh Btn]"));
}

TEST_F(RoomLobby, WithoutACoolDownTheRefreshStaysAtHand) {
  screen = Open<PrivateRoomLobbyScreenController>({.autoRefreshDurationSeconds = 0});
  person.Click("[Refresh Btn]");
  RunSeconds(0.1);
  EXPECT_TRUE(person.CanClick("[Refresh Btn]"));
  EXPECT_FALSE(person.Sees("[Countdown Timer]"));
  // Nor does a period of nothing ask again and again.
  RunSeconds(5);
  // One request from the opening and one from the click.
  EXPECT_EQ(Requests(), 2);
}

TEST_F(RoomLobby, AFailedOrEmptyListSaysThereIsNoRoom) {
  server.Refuse<RequestGetPrivateRooms>("ERR_NETWORK_ERROR");
  const test::TestGraph graph(GRAPH);
  Show();
  EXPECT_TRUE(person.Sees("[No Match]"));
  EXPECT_TRUE(test::Logged(log::Level::Warning, "Unable to get rooms due to: ERR_NETWORK_ERROR"));
  Screenshot("private_room_lobby_empty");

  List({Room("AB123")});
  person.Click("[Refresh Btn]");
  Settle();
  EXPECT_FALSE(person.Sees("[No Match]"));
  EXPECT_EQ(screen->Child("[Match Container]")->ChildCount(), 1);
  List({});
  // One automatic period, so the emptied list arrives without a click and the old entry has to go.
  RunSeconds(10);
  EXPECT_TRUE(person.Sees("[No Match]"));
  EXPECT_EQ(screen->Child("[Match Container]")->ChildCount(), 0);
}

TEST_F(RoomLobby, ItsButtonsReportAndItsCloseIsHeardTwice) {
  const auto gone = Room("GONE1");
  List({gone});
  const test::TestGraph graph(GRAPH);
  Show();
  for (const auto& [button, state] : {std::pair{"[Create Room]", "Create"}, std::pair{"[Join Room]", "ByCode"},
                                      std::pair{"[Info Btn]", "Info"}, std::pair{"[Close Btn]", "Closed"}}) {
    person.Click(button);
    EXPECT_EQ(graph.State(), state) << button;
  }
  // A room that the controller has not kept cannot be entered.
  screen->OnRoomEnter("OTHER");
  // The graph already stands in Closed after the close button, so it is moved away first;
  // otherwise the second report could not be told from the first.
  graph.Raise("create");
  screen->Close();
  Settle();
  EXPECT_EQ(graph.State(), "Closed");
}

}  // namespace
}  // namespace tilehaven::match_screens
