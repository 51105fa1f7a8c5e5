/*
 * Checks the two screens that add up the rounds of a private room: one lists the rounds with
 * places and totals, the other crowns the best. The rooms are put into the controller's cache
 * before a screen opens, and the screen finds its room by the code passed to it or else by the
 * controller's current room. Totals() and Crowns() read the outcome from what the player sees, so
 * `results` or `winner` must be set first.
 */
#include "match_screens/private_room/result_screens.h"

#include "rooms_test.h"

namespace tilehaven::match_screens {
namespace {

class RoomResults : public test::RoomsTest {
 public:
  RoomResults() { Enter(); }

  // The seat with the highest winnings is flagged as the round's winner, provided it won
  // something. For 300, 300, -600 max_element finds the first, so seat 0 alone is flagged; for 0,
  // 0, 0 nobody is, and -1 is passed.
  Shared<model::Table> Played(std::string code, std::vector<std::array<int64_t, 3>> rounds) {
    const auto table = Room(std::move(code));
    table->tableOpen = false;
    Seat(*table, 0, Someone(ME, "Mei"));
    Seat(*table, 1, Someone("player-2", "Ling"));
    Seat(*table, 2, Someone("player-3", "Wen"));
    for (const auto& winnings : rounds) {
      const auto best = std::ranges::max_element(winnings) - winnings.begin();
      AddRound(*table, winnings, winnings[static_cast<size_t>(best)] > 0 ? static_cast<int>(best) : -1);
    }
    return table;
  }
  // The place and the total of each seat.
  std::vector<std::string> Totals() {
    std::vector<std::string> totals;
    for (int seat = 1; seat <= 3; ++seat) {
      const ui::Node total = results->Child(Format("[Result Player {0}]", seat));
      // Stays when no badge is visible, so a missing place fails the comparison instead of passing
      // for a real one.
      std::string place = "?";
      for (int rank = 1; rank <= 3; ++rank) {
        if (person.Sees(total.FindChild(Format("[Badge {0}]", rank)))) place = ToText(rank);
      }
      totals.push_back(place + " " + TextOf(total.FindChild("[Winnings]")));
    }
    return totals;
  }
  std::vector<bool> Crowns() {
    std::vector<bool> crowns;
    for (int seat = 1; seat <= 3; ++seat) {
      crowns.push_back(person.Sees(winner->Child(Format("[Player {0}]", seat)).FindChild("[Winner Crown]")));
    }
    return crowns;
  }

  Handle<PrivateRoomResultScreenController> results;
  Handle<PrivateRoomWinnerScreenController> winner;
};

TEST_F(RoomResults, EveryRoundWithItsWindsAndTheTotals) {
  // Over the rounds the totals are 500 - 100 + 0 = 400, -200 + 400 + 0 = 200 and -300 - 300 + 0 =
  // -600. OTHER has no rounds, so the count of three at the end proves that opening it again
  // replaced nothing.
  Cache({Played("AB123", {{500, -200, -300}, {-100, 400, -300}, {0, 0, 0}}), Played("OTHER", {})});
  // The graph passes no room code, so the screen has to take this one.
  rooms->currentRoomID = "AB123";
  const test::TestGraph graph(R"(
    <State name="Results"><OpenPrivateRoomResultScreen onClose="->Closed"/></State><State name="Closed"/>)");
  results = WaitFor<PrivateRoomResultScreenController>();
  Settle();
  const ui::Node rounds = results->Child("[Match Container]");
  ASSERT_EQ(rounds->ChildCount(), 3);
  const ui::Node first(rounds->ChildAt(0));
  EXPECT_EQ(TextOf(first.FindChild("[Round Number]")), "1");
  EXPECT_EQ(TextOf(ui::Node(rounds->ChildAt(2)).FindChild("[Round Number]")), "3");
  const ui::Node south = first.FindChild("[Player 2]");
  EXPECT_TRUE(person.Sees(south.FindChild("[SOUTH]")));
  EXPECT_FALSE(person.Sees(south.FindChild("[EAST]")));
  EXPECT_EQ(TextOf(south.FindChild("[Winnings]")), "-200");
  EXPECT_TRUE(person.Sees(first.FindChild("[Player 1]").FindChild("[Winner]")));
  EXPECT_FALSE(person.Sees(south.FindChild("[Winner]")));
  EXPECT_EQ(Totals(), (std::vector<std::string>{"1 400", "2 200", "3 -600"}));
  EXPECT_FALSE(person.Sees("[No Match]"));
  Screenshot("private_room_results");
  Screenshot("private_room_results_21x9", 2520, 1080);

  person.Click("[Close Btn]");
  EXPECT_EQ(graph.State(), "Closed");

  // Opened again while open, it keeps what it shows.
  PrivateRoomResultScreenController::Open({.roomCode = "OTHER"});
  Settle();
  EXPECT_EQ(rounds->ChildCount(), 3);
}

TEST_F(RoomResults, EachHeadShowsThePlayerOfItsSeatWhateverOrderTheSeatsWereTaken) {
  const auto table = Room("AB123");
  table->tableOpen = false;
  // Seat 2 is filled before seat 0, and seat 1 stays empty: its head has no name, yet its total of
  // 0 still takes second place.
  Seat(*table, 2, Someone("player-3", "Wen"));
  Seat(*table, 0, Someone(ME, "Mei"));
  AddRound(*table, {900, 0, -900}, 0);
  Cache({table});
  for (const char* language : {"loc_en", "loc_tw"}) {
    SetLanguage(language);
    results = Open<PrivateRoomResultScreenController>({.roomCode = "AB123"});
    const auto name = [this](int view) {
      return TextOf(*results->Child(Format("[Player {0}]", view))->FindDescendant("[Name]"));
    };
    EXPECT_EQ(name(1), "Mei");
    EXPECT_EQ(name(2), "");
    EXPECT_EQ(name(3), "Wen");
    EXPECT_EQ(Totals(), (std::vector<std::string>{"1 900", "2 0", "3 -900"}));
    Screenshot(Format("private_room_results_seats_out_of_order_{0}", language));
    // An open screen keeps what it shows, so it must be gone before the next language opens it.
    results->CloseImmediately();
    RunFrames(2);
  }
}

TEST_F(RoomResults, ARoomWithoutRoundsHasEveryoneFirst) {
  Cache({Played("OTHER", {})});
  // The code passed to Open has to win over this one, for which no room is cached.
  rooms->currentRoomID = "AB123";
  results = Open<PrivateRoomResultScreenController>({.roomCode = "OTHER"});
  EXPECT_TRUE(person.Sees("[No Match]"));
  EXPECT_EQ(Totals(), (std::vector<std::string>{"1 0", "1 0", "1 0"}));
  SetLanguage("loc_cn");
  Screenshot("private_room_results_empty_cn");
}

TEST_F(RoomResults, TheWinnerScreenCrownsEveryBestTotal) {
  const struct {
    std::vector<std::array<int64_t, 3>> rounds;
    std::vector<bool> crowns;
  } cases[] = {
      {{{500, -200, -300}, {-100, 400, -300}, {0, 0, 0}}, {true, false, false}},
      {{{300, 300, -600}}, {true, true, false}},
      {{}, {true, true, true}},
  };
  for (const auto& [rounds, crowns] : cases) {
    Cache({Played("AB123", rounds)});
    rooms->currentRoomID = "AB123";
    winner = Open<PrivateRoomWinnerScreenController>({.onClose = Hear("tap")});
    EXPECT_EQ(Crowns(), crowns);
    // The tied case is the one with a single round.
    if (rounds.size() == 1) {
      EXPECT_EQ(TextOf(winner->Child("[Player 3]").FindChild("[Winnings]")), "-600");
      Screenshot("private_room_winner");
      SetLanguage("loc_tw");
      Screenshot("private_room_winner_tw");
      SetLanguage("loc_en");
    }
    person.ClickAt({640, 650});
    // Closing reports to onClose as the tap did, which makes two calls a case and six for the
    // three.
    winner->CloseImmediately();
    RunFrames(2);
  }
  // Each tap, and each close after it.
  EXPECT_EQ(heard, std::vector<std::string>(6, "tap"));
}

}  // namespace
}  // namespace tilehaven::match_screens
