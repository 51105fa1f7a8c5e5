// The yardstick for the cost of frames on whatever draws them: one blended, textured quad over the whole display.
#include <benchmark/benchmark.h>

#include "base/run_state_fwd.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite.h"
#include "sim/driver/screenshot.h"
#include "sim/driver/stage.h"

namespace tilehaven::bench {
namespace {

void Fill(benchmark::State& state) {
  const sim::Stage stage;
  engine::Display::SetSize(1280, 720);
  const engine::RenderTexture target(1280, 720);
  const engine::Sprite picture(engine::Bitmap(1280, 720, {30, 160, 110, 200}));
  PerRun<engine::DrawEvents>().drawing.Subscribe(
      &picture, [&](engine::DrawList* list) { list->AddQuad({&picture}, {0, 0, 1280, 720}, engine::Color::White()); });

  engine::Renderer& renderer = sim::UseRenderer();
  const auto draw = [&] {
    renderer.Draw(&target);
    renderer.Finish();
  };
  draw();
  for (auto _ : state) draw();
}

BENCHMARK(Fill)->Name("Frame/Fill")->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
}  // namespace tilehaven::bench
