// A list of 200 rows with icons and labels: what a frame costs while nothing changes, and what a new layout costs.
#include <benchmark/benchmark.h>

#include "allocations.h"
#include "base/format.h"
#include "base/run_state_fwd.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/scroll_view.h"
#include "engine/canvas/image.h"
#include "engine/canvas/layout/line_layout.h"
#include "engine/canvas/mask.h"
#include "engine/content/catalog.h"
#include "engine/registries.h"
#include "engine/render/sprite.h"
#include "engine/text/label.h"
#include "sim/driver/screenshot.h"
#include "sim/driver/stage.h"

namespace tilehaven::bench {
namespace {

using namespace engine;

constexpr int ROWS = 200;
constexpr int ICONS = 40;
constexpr int MOST_DRAW_CALLS = 20;
constexpr float ROW_HEIGHT = 96;

// Builds the whole list in its constructor and lays it out before returning, so that a benchmark
// starts from a settled screen.
class List {
 public:
  explicit List(float scale = 1) {
    RegisterEngine(PerRun<Registries>());
    PerRun<Catalog>().Open(TILEHAVEN_CONTENT_DIR);
    Display::SetSize(1280, 720);
    const Handle<SceneObject> screen = SceneObject::Create("Screen");
    screen->Add<Canvas>();
    // The height is divided by the scale that the next line applies, so the view stays 1000 high
    // on the screen. At scale 1 it shows about ten rows of 96; at 1000 / 19200 it is 19200 high
    // inside and holds all 200.
    SceneObject& view = AddPart(*screen, 0, {1200, 1000 / scale});
    view.SetLocalScale(Vec3(scale));
    view.Add<ScrollView>();
    content = AddPart(view, 0, {1200, 0});
    content->Add<ColumnLayout>();
    content->Add<SizeToContent>()->SetAxes(false, true);

    backing->SetBorder(Vec4(24));
    // The red channel is the counter, so no two icons have the same pixels. As the counter is a
    // byte, ICONS must stay below 256, or the loop would never end.
    for (uint8_t i = 0; i < ICONS; ++i) icons.push_back(MakeShared<Sprite>(Bitmap(128, 128, {i, 120, 200, 255})));
    for (int i = 0; i < ROWS; ++i) AddRow(i);
    stage.RunFrames(2);
  }

  // Declared first, so it is made before the sprites and the handle below and destroyed after
  // them.
  sim::Stage stage;
  Handle<SceneObject> content;

 private:
  static SceneObject& AddPart(SceneObject& parent, float x, Vec2 size) {
    SceneObject& part = *SceneObject::Create("Part", parent);
    part.Add<Rectangle>()->SetSize(size);
    part.SetAnchoredPosition({x, 0, 0});
    return part;
  }

  // With what every view has: a canvas, a raycaster and a group.
  void AddRow(int index) {
    SceneObject& row = AddPart(*content, 0, {1200, ROW_HEIGHT});
    row.Add<Canvas>();
    row.Add<Raycaster>();
    row.Add<CanvasGroup>();
    row.Add<Button>();
    row.Add<Image>()->SetSprite(backing);
    SceneObject& avatar = AddPart(row, -520, {80, 80});
    avatar.Add<Mask>()->SetRound(true);
    // Forty icons over 200 rows: each serves five avatars, so rows 0, 40, 80, 120 and 160 share
    // one. The smaller picture below takes turns among the first three.
    avatar.Add<Image>()->SetSprite(icons[index % ICONS]);
    AddPart(row, -200, {500, 60}).Add<Label>()->SetText(Format("Player {0} 玩家", index));
    AddPart(row, 260, {56, 56}).Add<Image>()->SetSprite(icons[index % 3]);
    AddPart(row, 440, {260, 60}).Add<Label>()->SetText(Format("{0:N0}", index * 12345));
  }

  Shared<Sprite> backing = MakeShared<Sprite>(Bitmap(96, 96, {20, 70, 50, 255}));
  std::vector<Shared<Sprite>> icons;
};

// A layout gathers its items on the heap, so a frame without an allocation has laid nothing out either.
template <class Frame>
void RunStillFrames(benchmark::State& state, Frame frame) {
  // Two frames go uncounted, so that what is only made once does not count against the still
  // frames.
  frame();
  frame();
  int64_t allocations = 0;
  for (auto _ : state) {
    // Taking away the count before a frame and adding the one after it leaves the difference: 500
    // before and 503 after add 3. What happens between frames stays out.
    allocations -= AllocationCount();
    frame();
    allocations += AllocationCount();
  }
  // The total of all iterations, not an average, so a single allocation in any frame fails the
  // run.
  state.counters["allocations"] = static_cast<double>(allocations);
  if (allocations > 0) state.SkipWithError("a still frame allocated");
}

void Draw(benchmark::State& state, float scale) {
  List list(scale);
  // The list must exist by now, because its constructor sets the display's size.
  const RenderTexture target(Display::Width(), Display::Height());
  Renderer& renderer = sim::UseRenderer();
  RunStillFrames(state, [&] {
    list.stage.RunFrames();
    renderer.Draw(&target);
    renderer.Finish();
  });
  state.counters["drawCalls"] = renderer.DrawCalls();
  // One call a row would break this limit once all rows are in view, so it holds only while rows
  // share their calls.
  if (renderer.DrawCalls() > MOST_DRAW_CALLS) state.SkipWithError("too many draw calls");
}

void RunUnseen(benchmark::State& state) {
  List list;
  RunStillFrames(state, [&] { list.stage.RunFrames(); });
}

void LayOut(benchmark::State& state) {
  List list;
  SceneObject& first = list.content->ChildAt(0);
  for (auto _ : state) {
    // Each iteration flips the first row, hidden and then shown again, so that every frame has a
    // changed column to lay out. Allocations are not checked here.
    first.SetActive(!first.IsActive());
    list.stage.RunFrames();
  }
}

BENCHMARK_CAPTURE(Draw, , 1.0f)->Name("List/Drawn")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Draw, , 1000 / (ROWS * ROW_HEIGHT))
    ->Name("List/DrawnWithAllRowsInView")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(RunUnseen)->Name("List/NoWindow")->Unit(benchmark::kMicrosecond);
BENCHMARK(LayOut)->Name("List/Layout")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tilehaven::bench
