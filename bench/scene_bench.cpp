// A frame of each real scene, with nothing in flight: updated, drawn and finished.
#include <benchmark/benchmark.h>

#include "allocations.h"
#include "base/run_state_fwd.h"
#include "engine/content/catalog.h"
#include "engine/render/texture.h"
#include "match/indicators/timer_bar.h"
#include "match/indicators/turn_indicator.h"
#include "match/seats/participant_manager.h"
#include "match/tiles/tile_row.h"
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
  // The scene needs time to run before the managers below are asked for.
  stage.RunSeconds(1);

  const Handle<match::ParticipantManager> seats = match::ParticipantManager::Instance();
  for (const Handle<match::Participant>& seat : seats->Participants) {
    // Every seat gets the same tiles, so the table is well filled and equal from run to run.
    sim::FillSeat(*seat, {.kongs = 1, .discards = 9, .bonusTiles = 5});
    seat->SetBadge("Player", "Silver III", "", "majorrank_1", 1);
    seat->PlayerBadge->Owner().SetActive(true);
  }
  seats->Player->TimerBar->StartTimerNow(20, 20);
  match::TurnIndicator::Instance()->SetDirection(0, true);
  // Lets what was just started come to rest before the frames are measured.
  stage.RunSeconds(2);
}

// The clock stands still, so every frame shows the same: drawn whole, or, as the window draws, from what changed,
// which is nothing.
void MeasureFrames(benchmark::State& state, sim::Stage& stage, bool kept = false) {
  // Used only when frames are drawn whole; DrawChanges takes no target.
  const engine::RenderTexture target(1280, 720);
  engine::Renderer& renderer = sim::UseRenderer();
  const auto frame = [&] {
    stage.world.RunFrame();
    if (kept) {
      renderer.DrawChanges();
    } else {
      renderer.Draw(&target);
    }
    // Finishing belongs to the frame, so that the drawing is timed with it and does not spill over
    // into the next.
    renderer.Finish();
  };
  // Three frames go unmeasured, so that first-time work stays out of the time and the count.
  for (int warmUp = 0; warmUp < 3; ++warmUp) frame();

  int64_t allocations = 0;
  for (auto _ : state) {
    const int64_t before = AllocationCount();
    frame();
    allocations += AllocationCount() - before;
  }
  // An average for each frame, 6 allocations over 3 frames being reported as 2. Only this thread's
  // are counted, and unlike the still list they do not fail the run.
  state.counters["allocations"] = {static_cast<double>(allocations), benchmark::Counter::kAvgIterations};
  state.counters["draw_calls"] = renderer.DrawCalls();
}

void Table(benchmark::State& state) {
  sim::Stage stage;
  engine::Display::SetSize(1280, 720);
  SetTable(stage);
  MeasureFrames(state, stage);
}

// A discard in flight: the tile moves at every frame, drawn whole or from what changed.
void Moving(benchmark::State& state, bool kept) {
  sim::Stage stage;
  engine::Display::SetSize(1280, 720);
  SetTable(stage);
  const Handle<match::TileRow> discards = match::ParticipantManager::Instance()->Player->DiscardRow;
  // The newest discard is taken below, so an empty row has to end the run here.
  if (!discards || discards->Count() == 0) return state.SkipWithError("no discard to move");
  const Handle<engine::SceneObject> flying = &discards->TileList.back()->Owner();
  // Kept from before the first move, because each position is worked out from it and not from the
  // last one.
  const engine::Vec3 from = flying->Position();
  const engine::RenderTexture target(1280, 720);
  engine::Renderer& renderer = sim::UseRenderer();
  int step = 0;
  const auto frame = [&] {
    // Moves away for 29 frames and then jumps back to the start: step 15 is off by (0, 150, -60)
    // and step 30 by nothing. Two frames in a row never have the same position, so there is always
    // a change to draw.
    flying->SetPosition(from + engine::Vec3(0, 10, -4) * static_cast<float>(++step % 30));
    stage.world.RunFrame();
    if (kept) {
      renderer.DrawChanges();
    } else {
      renderer.Draw(&target);
    }
    renderer.Finish();
  };
  for (int warmUp = 0; warmUp < 3; ++warmUp) frame();
  for (auto _ : state) frame();
  state.counters["draw_calls"] = renderer.DrawCalls();
}

void TableKept(benchmark::State& state) {
  sim::Stage stage;
  engine::Display::SetSize(1280, 720);
  SetTable(stage);
  MeasureFrames(state, stage, true);
}

// Logs in, lets the walk go on from there to the wanted scene, and waits two seconds before
// measuring. The walk is a plain function pointer, so a lambda given here cannot capture anything.
void WalkAndMeasure(benchmark::State& state, void (*walk)(sim::Game&), bool kept = false) {
  sim::Game game;
  game.LogIn();
  walk(game);
  game.RunSeconds(2);
  MeasureFrames(state, game, kept);
}

void Menu(benchmark::State& state) {
  // An empty walk: the scene measured is the one that logging in leads to.
  WalkAndMeasure(state, [](sim::Game&) {});
}
void MenuKept(benchmark::State& state) {
  WalkAndMeasure(state, [](sim::Game&) {}, true);
}
void Map(benchmark::State& state) {
  WalkAndMeasure(state, [](sim::Game& game) { game.Click("Normal Button"); });
}
void Result(benchmark::State& state) {
  WalkAndMeasure(state, [](sim::Game& game) { game.Play(); });
}

// The rasteriser's threads do most of the work.
void OfAllThreads(benchmark::internal::Benchmark* frames) {
  // Without the process's time only the benchmark's own thread would be counted. Real time decides
  // how many iterations are run.
  frames->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
}

// The summary in main.cpp divides this one's processor time by that of Frame/Fill, which is
// measured with the same settings, and looks both up by name.
BENCHMARK(Table)->Name("Frame/Table")->Apply(OfAllThreads);
BENCHMARK(Menu)->Name("Frame/Menu")->Apply(OfAllThreads);
BENCHMARK(TableKept)->Name("Frame/TableKept")->Apply(OfAllThreads);
BENCHMARK(MenuKept)->Name("Frame/MenuKept")->Apply(OfAllThreads);
// The flag chooses between drawing the whole frame and drawing only the changes, with the same
// moving tile in both.
BENCHMARK_CAPTURE(Moving, Whole, false)->Name("Frame/TableMoving")->Apply(OfAllThreads);
BENCHMARK_CAPTURE(Moving, Kept, true)->Name("Frame/TableMovingKept")->Apply(OfAllThreads);
BENCHMARK(Map)->Name("Frame/Map")->Apply(OfAllThreads);
BENCHMARK(Result)->Name("Frame/Result")->Apply(OfAllThreads);

}  // namespace
}  // namespace tilehaven::bench
