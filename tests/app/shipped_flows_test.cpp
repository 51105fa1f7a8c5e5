// Flows that the shipped graphs lead through, walked as a player would, on the virtual clock.
#include "sim/player/game.h"
#include "sim/player/script.h"
#include "support/temp_folder.h"

namespace tilehaven::app {
namespace {

class ShippedFlows : public testing::Test {
 protected:
  void Run(std::string_view script) { sim::RunScript(game, script, shots.Path()); }

  const test::TempFolder shots;
  sim::Game game;
};

// A bloodbath room of two rounds, filled with bots and waiting for the player to be ready.
TEST_F(ShippedFlows, ABloodbathRoomShowsItsScoresByItselfAndAgainOnItsButton) {
  Run(R"(login
click [Private Room]
wait [Create Room]
click [Create Room]
wait Private Room Create Screen/[Create Room]
seconds 1
)");
  const auto modes = game.person.FindVisible("[Mode Container]");
  ASSERT_TRUE(modes);
  game.person.Click(modes->ChildAt(1));
  Run(R"(click Private Room Create Screen/[Create Room]
wait [Add Bot Btn]
seconds 2
click [Add Bot Btn]
seconds 1
deal RED RED RED GREEN GREEN GREEN WHITE WHITE WHITE EAST EAST EAST SOUTH SOUTH
click [Ready Btn]
finish
wait Private Room Results
key escape
gone Private Room Results
click [Result Btn]
wait Private Room Results
key escape
gone Private Room Results
click [Exit Btn]
wait [Ready Btn]
)");
}

}  // namespace
}  // namespace tilehaven::app
