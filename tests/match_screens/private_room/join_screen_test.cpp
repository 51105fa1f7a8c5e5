/*
 * Checks the screen on which a room code is typed or pasted. Either way the text is turned into
 * capitals and judged by its length alone, and the verdict shows as an icon, a reason and whether
 * Enter can be clicked. Feedback sums these up in one string, so a test can follow the verdict
 * after each change. Enter and Close report to the callbacks or the graph.
 */
#include "match_screens/private_room/join_screen.h"

#include "engine/text/label.h"
#include "rooms_test.h"

namespace tilehaven::match_screens {
namespace {

class RoomByCode : public test::RoomsTest {
 public:
  RoomByCode() { LogIn(); }

  // The icon that shows, if any, and the reason.
  std::string Feedback() {
    // A good code gives "check, enter", a bad one "error: " with the reason, and an empty field
    // "none". Because the Enter button is always looked at, a button left clickable beside an
    // error would show in the string.
    const std::string icon = person.Sees("[Feedback Icon Check]")   ? "check"
                             : person.Sees("[Feedback Icon Error]") ? "error"
                                                                    : "none";
    const std::string reason = screen->Child("[Error Prompt Label]").Get<engine::TextLabel>()->Text();
    return icon + (reason.empty() ? "" : ": " + reason) + (person.CanClick("[Enter Btn]") ? ", enter" : "");
  }
  void Erase(int count) {
    for (int i = 0; i < count; ++i) person.PressKey(engine::Key::Backspace);
  }

  Handle<PrivateRoomJoinScreenController> screen;
};

TEST_F(RoomByCode, ChecksTheLengthAsItIsTyped) {
  const test::TestGraph graph(R"(
    <String name="code"/>
    <State name="Ask"><OpenPrivateRoomJoinScreen roomCode="$code" onJoinClicked="->Join" onClose="->Closed"/></State>
    <State name="Join"/><State name="Closed"/>)");
  screen = WaitFor<PrivateRoomJoinScreenController>();
  EXPECT_EQ(Feedback(), "none");
  person.Click("[Input Field]");
  // Four characters are too few, five are right and six are too many. The field does take the
  // sixth, so it can be judged and has to be erased as well.
  person.Type("ab12");
  EXPECT_EQ(Feedback(), "error: Please enter valid room ID");
  Screenshot("private_room_join_invalid");
  person.Type("Z");
  EXPECT_EQ(Feedback(), "check, enter");
  Screenshot("private_room_join");
  person.Type("9");
  EXPECT_EQ(Feedback(), "error: Please enter valid room ID");
  Erase(6);
  // An empty field is no error: the player has not begun to type.
  EXPECT_EQ(Feedback(), "none");
  // Spaces count like any other character, and they are kept: four of them and the q arrive as "
  // Q".
  person.Type("     ");
  EXPECT_EQ(Feedback(), "check, enter");
  Erase(1);
  person.Type("q");
  // The code goes on as the field shows it: letters typed small stand as the room's capitals.
  person.Click("[Enter Btn]");
  EXPECT_EQ(graph.State(), "Join");
  EXPECT_EQ(graph.Get<std::string>("code"), "    Q");
}

TEST_F(RoomByCode, ACodeTypedSmallIsTheRoomsCode) {
  std::vector<std::string> codes;
  screen = Open<PrivateRoomJoinScreenController>(
      {.onJoinClicked = {hub.Get(), [&](const std::string& code) { codes.push_back(code); }}});
  person.Click("[Input Field]");
  person.Type("j7qlp");
  // The capitals are there in the code and in the field before Enter is clicked.
  EXPECT_EQ(screen->roomCode(), "J7QLP");
  EXPECT_EQ(TextOf("[Input Field]/Text"), "J7QLP");
  EXPECT_EQ(Feedback(), "check, enter");
  Screenshot("private_room_join_capitals");
  // The paste replaces the code that was typed instead of adding to it, and it is turned into
  // capitals too.
  platform.Device().SetClipboardText("k7p2q");
  person.Click("[Paste ID Btn]");
  person.Click("[Enter Btn]");
  EXPECT_THAT(codes, testing::ElementsAre("K7P2Q"));
}

TEST_F(RoomByCode, APastedCodeIsCheckedAtOnce) {
  std::vector<std::string> codes;
  screen = Open<PrivateRoomJoinScreenController>(
      {.onClose = Hear("close"),
       .onJoinClicked = {hub.Get(), [&](const std::string& code) { codes.push_back(code); }}});
  platform.Device().SetClipboardText("K7P2Q");
  person.Click("[Paste ID Btn]");
  EXPECT_EQ(Feedback(), "check, enter");
  EXPECT_EQ(screen->roomCode(), "K7P2Q");
  SetLanguage("loc_cn");
  Screenshot("private_room_join_cn");
  person.Click("[Enter Btn]");
  EXPECT_THAT(codes, testing::ElementsAre("K7P2Q"));

  // Pasting an empty clipboard empties the field, so the verdict goes back to that of an untouched
  // one.
  platform.Device().SetClipboardText("");
  person.Click("[Paste ID Btn]");
  EXPECT_EQ(Feedback(), "none");
  EXPECT_EQ(screen->roomCode(), "");
  person.Click("[Close Btn]");
  EXPECT_THAT(heard, testing::ElementsAre("close"));
  // It only reports; the graph closes it.
  EXPECT_TRUE(PrivateRoomJoinScreenController::Current());
}

}  // namespace
}  // namespace tilehaven::match_screens
