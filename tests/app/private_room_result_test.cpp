// The way from a private room's round result back into the room, through the shipped flows, on the virtual clock.
#include "app/lost_end.h"
#include "match/driver/game_network.h"
#include "model/messages/match_messages.h"
#include "model/messages/private_room_messages.h"
#include "model/messages/table_messages.h"
#include "sim/player/game.h"
#include "sim/player/script.h"
#include "support/temp_folder.h"

namespace tilehaven::app {
namespace {

// A room of two rounds, filled with bots and waiting for the player to be ready.
constexpr std::string_view INTO_A_ROOM = R"(login
click [Private Room]
wait [Create Room]
click [Create Room]
wait Private Room Create Screen/[Create Room]
click Private Room Create Screen/[Create Room]
wait [Add Bot Btn]
seconds 2
click [Add Bot Btn]
seconds 1
)";
constexpr std::string_view WON_BY_EAST =
    "deal RED RED RED GREEN GREEN GREEN WHITE WHITE WHITE EAST EAST EAST SOUTH SOUTH\n";
// From the round's result, as a player leaves it.
constexpr std::string_view LEAVE_THE_RESULT = R"(seconds 3
key escape
gone Private Room Results
click Main Menu Btn
)";

class PrivateRoomResult : public testing::Test {
 protected:
  void Run(std::string_view script) { sim::RunScript(game, script, shots.Path()); }

  const test::TempFolder shots;
  sim::Game game;
};

TEST_F(PrivateRoomResult, ADrawnRoundLeadsBackToTheRoomAndTheLastOneToTheWinner) {
  Run(R"(lobbies "lobbyMinFanToGame": 99)");
  Run(INTO_A_ROOM);
  for (const std::string_view next :
       {"wait [Ready Btn]\nexpect [Round Label] = Round 2/2", "wait Private Room Winner Screen"}) {
    Run("click [Ready Btn]\nfinish");
    ASSERT_TRUE(game.person.Sees("Draw Screen"));
    // The room's next round begins in the room.
    EXPECT_FALSE(game.person.Sees("Play Again Btn"));
    // Its scores come by themselves, as after a win.
    Run("wait Private Room Results");
    Run(LEAVE_THE_RESULT);
    Run(next);
    Run("seconds 2");
  }
  Run("click [Screen Container]\nwait [Quick Play Btn]");
}

// The last round's result is left as soon as it may be, before it has shown the room's scores by itself: they do not
// come over the winner, which leads to the menu.
TEST_F(PrivateRoomResult, TheWinnerOfARoomLeftEarlyStaysUncovered) {
  Run(INTO_A_ROOM);
  Run(WON_BY_EAST);
  Run("click [Ready Btn]\nfinish");
  Run(LEAVE_THE_RESULT);
  Run("wait [Ready Btn]\nseconds 2");
  Run(WON_BY_EAST);
  Run(R"(click [Ready Btn]
finish
click Main Menu Btn
wait Private Room Winner Screen
seconds 5
)");
  EXPECT_FALSE(game.person.Sees("Private Room Results"));
  Run("click [Screen Container]\nwait [Quick Play Btn]");
}

// The round that the player's ready begins is not heard of, its push lost: the refusal of the vote that follows tells
// that it runs, and the player is taken to its table.
TEST_F(PrivateRoomResult, ARoundBegunUnheardIsPlayedAtItsTable) {
  Run(INTO_A_ROOM);
  Run(WON_BY_EAST);
  Run("click [Ready Btn]\nfinish");
  Run(LEAVE_THE_RESULT);
  Run("wait [Ready Btn]\nseconds 2");
  Run(WON_BY_EAST);
  game.StandIn().onMessage = [&](const standin::Message& message) {
    const auto join = message.Peek<model::response::ResponseJoinTable>();
    return message.toClient && join && join->responseMatch ? standin::Fate::Drop : standin::Fate::Deliver;
  };
  Run(R"(click [Ready Btn]
seconds 3
click Private Room Waiting/[Close Btn]
click [Abandon btn]
finish
)");
}

// The vote that ends the room is heard neither in its answer nor in the room's end, lost with the link: the refusal of
// the next vote tells that the room is over, and leads to its winner.
TEST_F(PrivateRoomResult, ARoomThatEndedUnheardLeadsToItsWinner) {
  Run(INTO_A_ROOM);
  Run(WON_BY_EAST);
  Run("click [Ready Btn]\nfinish");
  Run(LEAVE_THE_RESULT);
  Run(R"(wait [Ready Btn]
seconds 2
click Private Room Waiting/[Close Btn]
wait [Abandon btn]
seconds 1
)");
  standin::InProcessServer& link = game.StandIn();
  bool voted = false;
  link.onMessage = [&](const standin::Message& message) {
    voted |= !message.toClient && message.Peek<model::request::RequestSetPrivateRoomAbandon>();
    return voted && message.toClient ? standin::Fate::Drop : standin::Fate::Deliver;
  };
  Run("click [Abandon btn]\nseconds 3");
  ASSERT_TRUE(voted);
  link.onMessage = nullptr;
  link.Cut();
  Run(R"(seconds 40
click Private Room Waiting/[Close Btn]
click [Abandon btn]
wait Private Room Winner Screen
seconds 2
click [Screen Container]
wait [Quick Play Btn]
)");
}

// Ready is pressed as soon as the room is open or back, before the scene's session has logged in and joined.
TEST_F(PrivateRoomResult, AReadyPressedBeforeTheLoginStillStartsTheRound) {
  Run(R"(login
click [Private Room]
wait [Create Room]
click [Create Room]
wait Private Room Create Screen/[Create Room]
click Private Room Create Screen/[Create Room]
click [Ready Btn]
seconds 3
click [Add Bot Btn]
finish
)");
  Run(LEAVE_THE_RESULT);
  Run("click [Ready Btn]\nfinish");
}

// The round begins while the link is down, so that only the waiting room's next login tells of it: the player is
// taken to its table, as a join that brings the match would.
TEST_F(PrivateRoomResult, ARoundThatTheLoginBringsIsPlayedAtItsTable) {
  Run(INTO_A_ROOM);
  Run(WON_BY_EAST);
  standin::InProcessServer& link = game.StandIn();
  bool lost = false;
  link.onMessage = [&](const standin::Message& message) {
    if (const auto join = message.Peek<model::response::ResponseJoinTable>())
      lost |= message.toClient && join->responseMatch;
    return lost ? standin::Fate::Drop : standin::Fate::Deliver;
  };
  Run("click [Ready Btn]");
  bool cut = false;
  ASSERT_TRUE(game.RunUntil(
      [&] {
        if (lost && !std::exchange(cut, true)) {
          link.onMessage = nullptr;
          link.Cut();
        }
        return cut;
      },
      30));
  Run("finish");
  Run(LEAVE_THE_RESULT);
  Run("wait [Ready Btn]\nexpect [Round Label] = Round 2/2");
}

// The link is lost as the last round ends, so that only the state asked for after the reconnection tells of the end.
TEST_F(PrivateRoomResult, TheLastEndLostWithTheLinkStillLeadsToTheWinner) {
  Run(INTO_A_ROOM);
  Run(WON_BY_EAST);
  Run("click [Ready Btn]\nfinish");
  Run(LEAVE_THE_RESULT);
  Run("wait [Ready Btn]\nseconds 2");
  Run(WON_BY_EAST);

  ASSERT_TRUE(sim::LoseTheEndWithTheLink(game, [&] { Run("click [Ready Btn]"); }));
  Run("wait Private Room Results");
  Run(LEAVE_THE_RESULT);
  Run("wait Private Room Winner Screen");
}

}  // namespace
}  // namespace tilehaven::app
