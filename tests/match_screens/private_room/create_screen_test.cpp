/*
 * Checks the screen on which a private room is put together: mode, tile swaps, base bet, countdown
 * and rounds. The constructor gives two lobbies different options, and choosing a mode fills the
 * other groups from that mode's lobby. Create Room compares the player's keys with the price of
 * the chosen rounds and reports either the whole choice or a lack of keys. The screen stays open
 * after a report, so one test can go through several outcomes.
 */
#include "match_screens/private_room/create_screen.h"

#include "core/player/player_controller.h"
#include "engine/canvas/controls/toggle.h"
#include "model/config/game_config.h"
#include "rooms_test.h"

namespace tilehaven::match_screens {
namespace {

class RoomCreation : public test::RoomsTest {
 public:
  RoomCreation() {
    model::Lobby& standard = Lobby(1);
    // The first lobby has three options in each group, and 0 swaps is the one that is shown as a
    // word instead of a number.
    standard.privateRoomTileSwapsOptions = {0, 1, 2};
    standard.privateRoomBaseBetOptions = {100, 1000, 10000};
    // Chosen around the change of unit: 59,999 ms shows as 59 s, and 60,000 and 90,000 both as 1
    // min, as fractions are cut off.
    standard.privateRoomCountdownTimeOptions = {59'999, 60'000, 90'000};
    standard.privateRoomRoundsKeyCosts = {{4, 2}, {8, 3}, {16, 5}};
    model::Lobby& bloodbath = Lobby(2);
    // One option per group, so that options left over from the first lobby would show up in the
    // count.
    bloodbath.privateRoomTileSwapsOptions = {3};
    bloodbath.privateRoomBaseBetOptions = {500};
    bloodbath.privateRoomCountdownTimeOptions = {15'000};
    bloodbath.privateRoomRoundsKeyCosts = {{6, 4}};
    // Three keys are exactly the price of 8 rounds and too few for the 5 that 16 rounds cost.
    player->playerPrivateRoomKeys = 3;
    Enter();
  }

  ui::Node Option(std::string_view group, int index) const { return ui::Node(screen->Child(group)->ChildAt(index)); }
  std::string LabelOf(std::string_view group, int index) {
    const ui::Node option = Option(group, index);
    // An option shows its number in "Label" or the word for zero in "None", so the text is taken
    // from the one that is visible.
    return TextOf(person.Sees(option.FindChild("Label")) ? option.FindChild("Label") : option.FindChild("None"));
  }
  // Counts only visible options, since a group may keep children that the current lobby does not
  // use.
  int Shown(std::string_view group) {
    int shown = 0;
    for (int i = 0; i < screen->Child(group)->ChildCount(); ++i) shown += person.Sees(Option(group, i)) ? 1 : 0;
    return shown;
  }

  Handle<PrivateRoomCreateScreenController> screen;
};

TEST_F(RoomCreation, OffersTheFirstLobbysOptionsAndHandsTheChoiceToTheGraph) {
  // The transitions stand outside the states, so they work from any of them and the graph can go
  // from Created to Poor to Closed.
  const test::TestGraph graph(R"(
    <Int name="lobby"/><Int name="rounds"/><Int name="swaps"/><Int name="countdown"/><Int name="bet"/>
    <State name="Create">
      <OpenPrivateRoomCreateScreen selectedLobbyNum="$lobby" selectedRounds="$rounds" selectedTileSwaps="$swaps"
                                   selectedCountdownTime="$countdown" selectedBaseBet="$bet" onCreateRoom="created"
                                   onInsufficientKeys="poor" onClose="closed"/>
    </State>
    <State name="Created"/><State name="Poor"/><State name="Closed"/>
    <On event="created" go="Created"/><On event="poor" go="Poor"/><On event="closed" go="Closed"/>)");
  screen = WaitFor<PrivateRoomCreateScreenController>();
  Settle();

  EXPECT_EQ(screen->selectedLobbyNum, 1);
  EXPECT_EQ(Shown("[Tile Swap Container]"), 3);
  EXPECT_EQ(LabelOf("[Tile Swap Container]", 0), "None");
  EXPECT_EQ(LabelOf("[Tile Swap Container]", 2), "2");
  EXPECT_EQ(LabelOf("[Base Bet Container]", 2), "10000");
  EXPECT_EQ(LabelOf("[Duration Container]", 0), "59 s");
  EXPECT_EQ(LabelOf("[Duration Container]", 1), "1 min");
  EXPECT_EQ(LabelOf("[Duration Container]", 2), "1 min");
  // The first option of each group is chosen at the start: 4 rounds for 2 keys.
  EXPECT_EQ(TextOf("[Cost]"), "2");
  Screenshot("private_room_create");
  Screenshot("private_room_create_4x3", 1024, 768);

  person.Click(Option("[Tile Swap Container]", 2));
  person.Click(Option("[Base Bet Container]", 1));
  person.Click(Option("[Duration Container]", 2));
  person.Click(Option("[Round Container]", 1));
  EXPECT_EQ(TextOf("[Cost]"), "3");
  // As many keys as the rounds cost are enough.
  person.Click("[Create Room]");
  EXPECT_EQ(graph.State(), "Created");
  // The graph gets the values behind the labels: 90,000 ms although its label says 1 min, and 8
  // rounds, not the place 1 that was clicked.
  EXPECT_EQ((std::array{graph.Get<int>("lobby"), graph.Get<int>("rounds"), graph.Get<int>("swaps"),
                        graph.Get<int>("countdown"), graph.Get<int>("bet")}),
            (std::array{1, 8, 2, 90'000, 1000}));

  person.Click(Option("[Round Container]", 2));
  person.Click("[Create Room]");
  EXPECT_EQ(graph.State(), "Poor");
  person.Click("[Close Btn]");
  EXPECT_EQ(graph.State(), "Closed");
}

TEST_F(RoomCreation, AnotherModeRefillsEveryGroupFromItsLobby) {
  screen = Open<PrivateRoomCreateScreenController>({});
  // The third place does not exist in the second lobby, so this choice must give way to the only
  // one there, 3 swaps.
  person.Click(Option("[Tile Swap Container]", 2));
  person.Click(Option("[Mode Container]", 1));
  EXPECT_EQ(screen->selectedLobbyNum, 2);
  for (const auto group :
       {"[Tile Swap Container]", "[Base Bet Container]", "[Duration Container]", "[Round Container]"}) {
    EXPECT_EQ(Shown(group), 1) << group;
    EXPECT_TRUE(Option(group, 0).Get<engine::Toggle>()->IsOn()) << group;
  }
  EXPECT_EQ(LabelOf("[Tile Swap Container]", 0), "3");
  EXPECT_EQ(LabelOf("[Duration Container]", 0), "15 s");
  EXPECT_EQ(TextOf("[Cost]"), "4");
  EXPECT_EQ(screen->selectedTileSwaps, 3);
  EXPECT_EQ(screen->selectedBaseBet, 500);
  SetLanguage("loc_tw");
  Screenshot("private_room_create_bloodbath_tw");

  // Back again, the option without a number has its own words once more.
  person.Click(Option("[Mode Container]", 0));
  // The same option has just shown the number 3, so it has to switch back from its number to the
  // word.
  EXPECT_EQ(LabelOf("[Tile Swap Container]", 0), "無");
}

TEST_F(RoomCreation, RoundsWithoutAPriceAreNeverRefusedForKeys) {
  // Here -1 stands for rounds without a price, next to 4 rounds that cost 2 keys.
  hub->GameConfig()->configLobby->GetLobby(model::LobbyType::PRIVATE_ROOM, 1)->privateRoomRoundsKeyCosts = {{4, 2},
                                                                                                            {6, -1}};
  // The keys change on a copy that is then handed to the player controller, so the screen opens
  // for a player with none.
  const auto poorer = PlayerCopy();
  poorer->playerPrivateRoomKeys = 0;
  hub->Player()->UpdateController(poorer);
  model::request::CreateRoomOptions chosen;
  std::vector<std::string> outcomes;
  screen =
      Open<PrivateRoomCreateScreenController>({.onCreateRoom = {hub.Get(),
                                                                [&](const model::request::CreateRoomOptions& options) {
                                                                  chosen = options;
                                                                  outcomes.push_back("create");
                                                                }},
                                               .onInsufficientKeys = {hub.Get(), [&] { outcomes.push_back("poor"); }}});
  person.Click("[Create Room]");
  person.Click(Option("[Round Container]", 1));
  EXPECT_EQ(TextOf("[Cost]"), "-1");
  person.Click("[Create Room]");
  // With 0 keys the 4 rounds chosen at the start are refused, while the 6 rounds at -1 go through.
  EXPECT_THAT(outcomes, testing::ElementsAre("poor", "create"));
  EXPECT_EQ(chosen.rounds, 6);
}

}  // namespace
}  // namespace tilehaven::match_screens
