/*
 * Checks the popup in which the players of a private room vote on abandoning the match. A test
 * sets the initiator and any earlier votes on the shared table, then Show caches that table and
 * opens the popup by its room code. Clicking a button sends the player's vote and hides both
 * buttons, while the mark beside a name comes from the table that the server pushes.
 */
#include "match_screens/private_room/abandon_screen.h"

#include "rooms_test.h"

namespace tilehaven::match_screens {
namespace {

using model::request::RequestSetPrivateRoomAbandon;

class AbandonVote : public test::RoomsTest {
 public:
  AbandonVote() {
    Enter();
    table = Room("AB123");
    // The room is closed to newcomers, with three seats taken and the player at seat 0.
    table->tableOpen = false;
    Seat(*table, 0, Someone(ME, "Mei"));
    Seat(*table, 1, Someone("player-2", "Ling"));
    Seat(*table, 2, Someone("player-3", "Wen"));
  }

  void Show() {
    // The popup is given only the room code, so the table has to be in the cache before it opens.
    Cache({table});
    screen = Open<PrivateRoomAbandonScreenController>({.roomCode = "AB123", .onClose = Hear("close")});
  }
  bool Marked(int seat, std::string_view mark) const {
    // The popup counts players from 1 and the table from 0: "[Player 1]" is seat 0.
    return person.Sees(screen->Child(Format("[Player {0}]", seat)).FindChild(mark));
  }

  Shared<model::Table> table;
  Handle<PrivateRoomAbandonScreenController> screen;
};

TEST_F(AbandonVote, TheOneWhoAskedHasVotedAlready) {
  // Seat 0 is the player's own, and asking counts as a yes, so there is nothing left to vote on.
  table->privateRoomAbandonInitiator = 0;
  Show();
  EXPECT_FALSE(person.Sees("[Abandon btn]"));
  EXPECT_FALSE(person.Sees("[Cancel btn]"));
  EXPECT_EQ(TextOf("[Voted Label]"), "Your vote is in. Waiting for the others to vote.");
  EXPECT_TRUE(Marked(1, "[Vote Yes]"));
  // No mark at all means no vote yet, which differs from a no.
  EXPECT_FALSE(Marked(2, "[Vote Yes]") || Marked(2, "[Vote No]"));
  EXPECT_EQ(TextOf(screen->Child("[Player 2]").FindChild("[Player Name]")), "Ling");
  Screenshot("private_room_abandon_asked");
}

// A player whose client started again during the vote finds the popup anew, with the vote already in.
TEST_F(AbandonVote, AVoteGivenBeforeARestartIsIn) {
  table->privateRoomAbandonInitiator = 1;
  table->tablePlayers[0]->playerAbandon = true;
  Show();
  EXPECT_FALSE(person.Sees("[Abandon btn]"));
  EXPECT_FALSE(person.Sees("[Cancel btn]"));
  EXPECT_TRUE(person.Sees("[Voted Label]"));
  EXPECT_TRUE(Marked(1, "[Vote Yes]"));
  EXPECT_TRUE(Marked(2, "[Vote Yes]"));
  EXPECT_FALSE(Marked(3, "[Vote Yes]") || Marked(3, "[Vote No]"));
}

TEST_F(AbandonVote, AVoteGoesToTheServerAndItsPushShowsIt) {
  table->privateRoomAbandonInitiator = 1;
  Show();
  Screenshot("private_room_abandon");
  // While a vote is running, this button declines instead of closing the popup.
  person.Click("[Cancel btn]");
  Settle();
  ASSERT_EQ(server.Count<RequestSetPrivateRoomAbandon>(), 1);
  EXPECT_FALSE(server.Last<RequestSetPrivateRoomAbandon>()->requestAbandon);
  EXPECT_EQ(server.Last<RequestSetPrivateRoomAbandon>()->requestTableID, "table-AB123");
  // The buttons go before any push has come, so that a vote is not sent twice.
  EXPECT_FALSE(person.Sees("[Abandon btn]"));
  EXPECT_FALSE(person.Sees("[Cancel btn]"));

  // The test plays the server's side: it records the no on the table and pushes it.
  table->tablePlayers[0]->playerDeclineAbandon = true;
  Push<model::response::ResponseJoinTable>(table);
  EXPECT_TRUE(Marked(1, "[Vote No]"));
  EXPECT_FALSE(Marked(1, "[Vote Yes]"));
  EXPECT_TRUE(Marked(2, "[Vote Yes]"));
  // Nobody has heard from the third seat yet.
  EXPECT_FALSE(Marked(3, "[Vote Yes]") || Marked(3, "[Vote No]"));
  SetLanguage("loc_tw");
  Screenshot("private_room_abandon_tw");
  EXPECT_TRUE(heard.empty());
}

TEST_F(AbandonVote, CancelWithoutAVoteOnlyReports) {
  // No initiator is set, so there is no vote to decline and the same button merely reports
  // "close". The popup stays open, which lets the test go on to ask for a vote.
  Show();
  person.Click("[Cancel btn]");
  Settle();
  EXPECT_THAT(heard, testing::ElementsAre("close"));
  EXPECT_EQ(server.Count<RequestSetPrivateRoomAbandon>(), 0);
  EXPECT_TRUE(person.Sees("[Abandon btn]"));
  EXPECT_FALSE(person.Sees("[Voted Label]"));

  person.Click("[Abandon btn]");
  Settle();
  EXPECT_TRUE(server.Last<RequestSetPrivateRoomAbandon>()->requestAbandon);
  EXPECT_FALSE(person.Sees("[Abandon btn]"));
  EXPECT_TRUE(person.Sees("[Voted Label]"));
}

}  // namespace
}  // namespace tilehaven::match_screens
