// The way from a private room's round result back into the room, through the shipped flows, on the virtual clock.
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
    Run(LEAVE_THE_RESULT);
    Run(next);
    Run("seconds 2");
  }
  Run("click [Screen Container]\nwait [Quick Play Btn]");
}

}  // namespace
}  // namespace tilehaven::app
