// A few sittings of the simulation; `make sim` plays many more.
#include "sim/player/matches/simulation.h"

#include "sim/player/game.h"
#include "support/log_watch.h"
#include "support/paths.h"
#include "support/process/child_process.h"

namespace tilehaven::sim {
namespace {

using enum standin::Mode;

struct Sitting {
  std::string name;
  SimulationOptions options;
};

const Sitting SITTINGS[] = {
    {"Normal", {.matches = 2, .mode = Normal}},
    {"Swap", {.mode = Swap}},
    // These have failed.
    {"LateFailureOfALogin", {.seed = 133, .faults = true}},
    {"LostEndOnALateClock", {.seed = 32, .faults = true}},
    {"SnapshotJustInTime", {.matches = 5, .seed = 2003, .mode = Swap, .faults = true}},
    {"DiscardAfterItsTime", {.seed = 2018, .mode = Bloodbath, .faults = true}},
    {"ResumedMatchIsGone", {.matches = 4, .seed = 10064, .mode = Bloodbath, .faults = true}},
    {"RevivePromptWithoutAMatch", {.matches = 2, .seed = 10106, .mode = Bloodbath, .faults = true}},
    {"PromptInALostStep", {.matches = 5, .seed = 20025, .mode = Bloodbath, .faults = true}},
    {"TableLeftBetweenTwoTaps", {.matches = 5, .seed = 10045, .faults = true}},
    {"BoostsGoneWhileChoosing", {.matches = 5, .seed = 30127, .mode = Bloodbath, .faults = true}},
    {"DiscardAfterALostTimeOut", {.matches = 3, .seed = 53, .mode = Bloodbath, .faults = true}},
    {"TapsAfterResigning", {.seed = 7, .mode = Bloodbath}},
};

using Simulation = testing::TestWithParam<Sitting>;

TEST_P(Simulation, NeverLeavesThePlayerStuck) {
  const SimulationOptions& options = GetParam().options;
  // The inspector knows which errors belong to a fault.
  if (options.faults) test::AllowErrors("");
  const Tally tally = PlaySitting(options);
  EXPECT_THAT(tally.failures, testing::IsEmpty());
  EXPECT_EQ(tally.matches, options.matches);
  EXPECT_EQ(tally.faults > 0, options.faults);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Simulation, testing::ValuesIn(SITTINGS),
                         [](const auto& info) { return info.param.name; });

TEST(BadConnection, TheDialogThatQuitsOutlastsTheChangeToTheMenu) {
  Game game;
  game.LogIn();
  game.StandIn().reachable = false;
  game.Click("[Quick Play Btn]");
  game.Click("[Play Btn]");
  game.RunSeconds(3);
  // As when the device sleeps: otherwise the rebuilds run out first.
  game.platform.Clock().AdvanceSeconds(60);
  game.RunSeconds(3);
  EXPECT_EQ(game.world.SceneName(), "Main Scene");
  game.Click("[Ok btn]");
  EXPECT_TRUE(game.world.QuitRequested());
}

TEST(SimulationProgram, RepeatsASeedExactly) {
  const auto play = [] {
    const auto run = test::RunProcess(
        {test::BinaryDir() / "bin/tilehaven-sim", "--matches", "1", "--seed", "3", "--faults", "--verbose"});
    EXPECT_EQ(run.exitStatus, 0);
    return run.output.substr(0, run.output.rfind(" wall_seconds="));
  };
  const std::string first = play();
  EXPECT_THAT(first, testing::ContainsRegex("\nmatches=1 finished=1 stuck=0 mismatches=0 errors=0 resyncs=[0-9]+ "
                                            "faults=[0-9]+ game_seconds=[0-9]+$"));
  EXPECT_EQ(first, play());
}

}  // namespace
}  // namespace tilehaven::sim
