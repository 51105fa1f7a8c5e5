// The simulation's pace: game seconds played for each second of processor time, twenty matches of each mode with their
// start-ups, beside a fixed amount of content loading on the same machine, the part of a start that every sitting
// repeats.
#include <benchmark/benchmark.h>

#include <sstream>

#include "base/run_state_fwd.h"
#include "engine/content/catalog.h"
#include "engine/render/display.h"
#include "sim/driver/stage.h"
#include "sim/player/matches/simulation.h"
#include "sim/player/table_setup.h"

namespace tilehaven::bench {
namespace {

constexpr int MATCHES = 20;

void Matches(benchmark::State& state, standin::Mode mode, bool faults) {
  double gameSeconds = 0;
  for (auto _ : state) {
    std::ostringstream report;
    const sim::Tally tally = sim::PlayMatches({.matches = MATCHES, .seed = 1, .mode = mode, .faults = faults}, report);
    if (!tally.Passed()) return state.SkipWithError(report.str().c_str());
    gameSeconds += tally.gameSeconds;
  }
  state.counters["game_seconds"] = {gameSeconds, benchmark::Counter::kIsRate};
}

// The catalogue, the records that a hub needs and the table's scene, each read from its files.
void Content(benchmark::State& state) {
  for (auto _ : state) {
    sim::Stage stage;
    engine::Display::SetSize(1280, 720);
    sim::OpenContent(stage, TILEHAVEN_CONTENT_DIR);
    std::ignore = sim::CreateHub(stage);
    PerRun<engine::Catalog>().LoadScene("TableGame");
    if (!stage.RunUntil([&] { return stage.world.SceneName() == "TableGame"; })) {
      return state.SkipWithError("the table's scene was not loaded");
    }
  }
}

#define TILEHAVEN_SIMULATION(mode, faults, name)                \
  BENCHMARK_CAPTURE(Matches, name, standin::Mode::mode, faults) \
      ->Name("Simulation/" #name)                               \
      ->Unit(benchmark::kSecond)                                \
      ->MeasureProcessCPUTime()                                 \
      ->Iterations(1)

TILEHAVEN_SIMULATION(Normal, false, Normal);
TILEHAVEN_SIMULATION(Normal, true, NormalFaults);
TILEHAVEN_SIMULATION(Swap, false, Swap);
TILEHAVEN_SIMULATION(Swap, true, SwapFaults);
TILEHAVEN_SIMULATION(Bloodbath, false, Bloodbath);
TILEHAVEN_SIMULATION(Bloodbath, true, BloodbathFaults);
BENCHMARK(Content)->Name("Simulation/Content")->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
}  // namespace tilehaven::bench
