// The cost of a busy frame with nothing to draw: it must not allocate, nor grow with the objects that are switched off.
#include <benchmark/benchmark.h>

#include "allocations.h"
#include "engine/tween/pose_tweens.h"
#include "sim/driver/stage.h"

namespace tilehaven::bench {
namespace {

using namespace engine;

constexpr int IDLE_OBJECTS = 2000;
constexpr int TWEENS = 100;
constexpr int ROUTINES = 100;

// Does nothing itself; it gives an object a component to carry and a place to start a routine.
class Idler final : public Component {};

// About 31 years, so the routine is still waiting when the run ends.
Routine WaitForGood() { co_await Seconds(1e9); }

void AddObjects(int count, bool active) {
  // The component is added while the object is still active, and only then is the object switched
  // off.
  for (int i = 0; i < count; ++i) SceneObject::Create("Idle")->Add<Idler>()->Owner().SetActive(active);
}

void BusyFrame(benchmark::State& state) {
  sim::Stage stage;
  AddObjects(IDLE_OBJECTS, true);
  AddObjects(static_cast<int>(state.range(0)), false);
  for (int i = 0; i < TWEENS; ++i) {
    // Endless and back and forth, so that all the tweens are still moving in the last frame
    // measured.
    MoveTo(SceneObject::Create("Mover"), Vec3(100), 1).Loops(Tween::FOREVER, LoopMode::Yoyo);
  }
  for (int i = 0; i < ROUTINES; ++i) SceneObject::Create("Waiter")->Add<Idler>()->StartRoutine(WaitForGood());
  // Settles the new objects before anything is counted.
  stage.RunFrames(3);

  int64_t allocations = 0;
  for (auto _ : state) {
    const int64_t before = AllocationCount();
    stage.RunFrames();
    allocations += AllocationCount() - before;
  }
  state.counters["allocations"] = static_cast<double>(allocations);
  if (allocations > 0) state.SkipWithError("a frame took memory from the heap");
}

// The two runs differ only in the 20,000 inactive objects, so their times should be close.
BENCHMARK(BusyFrame)->Name("Frame/Busy")->ArgName("inactive")->Arg(0)->Arg(20'000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tilehaven::bench
