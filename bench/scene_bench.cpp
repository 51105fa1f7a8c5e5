// A frame of each real scene, with nothing in flight: updated, drawn and finished.
#include <benchmark/benchmark.h>

#include "allocations.h"
#include "base/run_state.h"
#include "engine/content/catalog.h"
#include "engine/render/texture.h"
#include "match/indicators/timer_bar.h"
#include "match/indicators/turn_indicator.h"
#include "match/seats/participant_manager.h"
#include "sim/driver/screenshot.h"
#include "sim/driver/stage.h"
#include "sim/player/full_table.h"
#include "sim/player/game.h"
#include "sim/player/table_setup.h"

namespace tilehaven::bench {
namespace {

void SetTable(sim::Stage& stage) {
  sim::OpenContent(stage, TILEHAVEN_CONTENT_DIR);
  PerRun<engine::Catalog>().LoadScene("TableGame");
  stage.RunSeconds(1);

  const Handle<match::ParticipantManager> seats = match::ParticipantManager::Instance();
  for (const Handle<match::Participant>& seat : seats->Participants) {
    sim::FillSeat(*seat, {.kongs = 1, .discards = 9, .bonusTiles = 5});
    seat->SetBadge("Player", "Silver III", "", "majorrank_1", 1);
    seat->PlayerBadge->Owner().SetActive(true);
  }
  seats->Player->TimerBar->StartTimerNow(20, 20);
  match::TurnIndicator::Instance()->SetDirection(0, true);
  stage.RunSeconds(2);
}

// The clock stands still, so every frame shows the same.
void MeasureFrames(benchmark::State& state, sim::Stage& stage) {
  const engine::RenderTexture target(1280, 720);
  engine::Renderer& renderer = sim::UseRenderer();
  const auto frame = [&] {
    stage.world.RunFrame();
    renderer.Draw(&target);
    renderer.Finish();
  };
  for (int warmUp = 0; warmUp < 3; ++warmUp) frame();

  int64_t allocations = 0;
  for (auto _ : state) {
    const int64_t before = AllocationCount();
    frame();
    allocations += AllocationCount() - before;
  }
  state.counters["allocations"] = {static_cast<double>(allocations), benchmark::Counter::kAvgIterations};
  state.counters["draw_calls"] = renderer.DrawCalls();
}

void Table(benchmark::State& state) {
  sim::Stage stage;
  engine::Display::SetSize(1280, 720);
  SetTable(stage);
  MeasureFrames(state, stage);
}

void WalkAndMeasure(benchmark::State& state, void (*walk)(sim::Game&)) {
  sim::Game game;
  game.LogIn();
  walk(game);
  game.RunSeconds(2);
  MeasureFrames(state, game);
}

void Menu(benchmark::State& state) {
  WalkAndMeasure(state, [](sim::Game&) {});
}
void Map(benchmark::State& state) {
  WalkAndMeasure(state, [](sim::Game& game) { game.Click("Normal Button"); });
}
void Result(benchmark::State& state) {
  WalkAndMeasure(state, [](sim::Game& game) { game.Play(); });
}

// The rasteriser's threads do most of the work.
void OfAllThreads(benchmark::internal::Benchmark* frames) {
  frames->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
}

BENCHMARK(Table)->Name("Frame/Table")->Apply(OfAllThreads);
BENCHMARK(Menu)->Name("Frame/Menu")->Apply(OfAllThreads);
BENCHMARK(Map)->Name("Frame/Map")->Apply(OfAllThreads);
BENCHMARK(Result)->Name("Frame/Result")->Apply(OfAllThreads);

}  // namespace
}  // namespace tilehaven::bench
