// From starting the real program, as a new player, until its log tells of the first frame. It opens a window where
// there is a display, and draws off screen where there is none.
#include <benchmark/benchmark.h>

#include <thread>

#include "engine/window/window.h"
#include "platform/files.h"
#include "support/process/child_process.h"
#include "support/temp_folder.h"

namespace tilehaven::bench {
namespace {

using Stopwatch = std::chrono::steady_clock;

const bool HAS_DISPLAY =
    !platform::EnvironmentVariable("DISPLAY").empty() || !platform::EnvironmentVariable("WAYLAND_DISPLAY").empty();

void FirstFrame(benchmark::State& state) {
  test::ProcessOptions options{.captureErrors = true};
  if (!HAS_DISPLAY) options.environment = {"SDL_VIDEODRIVER=offscreen"};
  state.SetLabel(HAS_DISPLAY ? "window" : "off screen");

  for (auto _ : state) {
    const test::TempFolder data;
    const auto start = Stopwatch::now();
    const test::ChildProcess game({TILEHAVEN_PROGRAM, "--data-dir", data.Path()}, options);
    while (platform::ReadFile(data / "tilehaven.log").value_or("").find(engine::Window::FIRST_FRAME_LOG) ==
           std::string::npos) {
      if (Stopwatch::now() - start > std::chrono::seconds(20)) return state.SkipWithError("no frame was shown");
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    state.SetIterationTime(std::chrono::duration<double>(Stopwatch::now() - start).count());
  }
}

BENCHMARK(FirstFrame)->Name("Start/FirstFrame")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace
}  // namespace tilehaven::bench
