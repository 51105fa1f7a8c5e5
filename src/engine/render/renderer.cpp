/*
 * Turns the scene into passes, one for each camera without a target unless the overlay hides them,
 * and a last one for the overlay, then submits them in order. Draw submits them whole, while
 * DrawChanges compares each pass with the one it kept and redraws just the damaged areas. Cameras
 * with a target are drawn during the gathering itself. All views share one batcher as workspace:
 * Begin empties it, the painters fill it, and Keep or DrawTarget finishes it.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "base/run_state.h"
#include "engine/render/display.h"
#include "engine/render/drawable.h"
#include "engine/render/pipeline/damage.h"
#include "engine/render/pipeline/gl_device.h"
#include "engine/render/pipeline/mesh_painter.h"
#include "engine/render/pipeline/shape_painter.h"
#include "engine/scene/world.h"

namespace tilehaven::engine {
namespace {

// One slot per run, which the newest Renderer takes over.
struct CurrentRenderer {
  Handle<Renderer> renderer;
};

View ViewOf(const Handle<Camera>& camera) {
  return {camera, camera->WorldToClip(), camera->ViewSize(), camera->Owner().Position(), camera->Owner().Forward()};
}

// Depth plays no part in it.
View OverlayView() {
  const Vec2 size = Display::Size();
  // Maps pixels, counted from the bottom left, to clip space: on a display of 800 by 600, (0, 0)
  // goes to (-1, -1) and (400, 300) to the centre. The zero column drops z.
  return {nullptr, Mat4({2 / size.x, 0, 0, 0}, {0, 2 / size.y, 0, 0}, Vec4(0), {-1, -1, 0, 1}), size};
}

// Surveyed lists are reused from frame to frame, so each component is asked anew whether it is
// there, live and in view.
bool IsSeen(const Component* component, const Camera& camera) {
  return component && component->IsLive() && camera.Sees(component->Owner());
}

}  // namespace

// Everything that drawing keeps from one frame to the next.
class Renderer::Frame {
 public:
  // Leaves the kept passes and marks alone, so a frame drawn apart does not disturb what
  // DrawChanges compares with.
  void Draw(const RenderTexture* target) {
    Gather();
    device.SetTarget(target ? textures.FramebufferOf(*target) : 0, Display::Size());
    DrawPasses({});
  }

  bool DrawChanges(bool windowKeepsFrame) {
    Gather();
    const Vec2 size = Display::Size();
    if (windowKeepsFrame) {
      kept.reset();
    } else if (!kept || Vec2(kept->Width(), kept->Height()) != size) {
      kept = std::make_unique<RenderTexture>(static_cast<int>(size.x), static_cast<int>(size.y));
    }
    if (std::exchange(keptSize, size) != size || std::exchange(keptInWindow, windowKeepsFrame) != windowKeepsFrame) {
      keptIsWhole = false;
    }
    damage.Begin(static_cast<int>(size.x), static_cast<int>(size.y));
    // The exchange comes first so that the flag is always set, even when the generation alone
    // would force a full redraw. Marks hold texture names, so equal marks prove nothing once a
    // name may stand for other pixels.
    if (!std::exchange(keptIsWhole, true) || textures.Generation() != keptGeneration) damage.AddAll();
    keptGeneration = textures.Generation();
    // What shows a target's texture does not know when its picture changes.
    if (std::exchange(keptTargets, targets) != targets) damage.AddAll();
    // Passes are compared by position, which means little once their number differs.
    if (passCount != keptPasses.size()) damage.AddAll();
    keptPasses.resize(passCount);
    for (size_t i = 0; i < passCount; ++i) {
      Pass& pass = passes[i];
      pass.batcher.MarkShapes(marks);
      KeptPass& before = keptPasses[i];
      if (before.heading != pass.heading) damage.AddAll();
      // Once everything is damaged the comparison can add nothing, but the heading and marks below
      // are still stored for the next frame.
      if (!damage.IsWhole()) damage.Compare(before.marks, marks);
      before.heading = pass.heading;
      std::swap(before.marks, marks);
    }
    // This has to be settled before DrawPasses, which takes an empty list of areas to mean the
    // whole frame.
    if (damage.IsEmpty()) {
      drawCalls = 0;
      return false;
    }
    const uint32_t framebuffer = kept ? textures.FramebufferOf(*kept) : 0;
    device.SetTarget(framebuffer, size);
    DrawPasses(damage.IsWhole() ? std::span<const PixelArea>() : damage.Areas());
    if (kept) device.Show(framebuffer, kept->Width(), kept->Height());
    return true;
  }

  void ForgetKept() { keptIsWhole = false; }
  Bitmap ReadKept() { return kept ? Read(*kept) : Bitmap(); }

  // The camera must have a target. It is drawn at once because the batcher is needed again for the
  // next view.
  void DrawTarget(const Handle<Camera>& camera) {
    Survey();
    device.SetTarget(textures.FramebufferOf(*camera->target), camera->ViewSize());
    if (camera->clear) device.ClearColor(camera->background);
    device.ClearDepth();
    GatherCamera(camera);
    batcher.Finish();
    // Gathering may have met alpha textures for the first time, and these have storage but no
    // content until now.
    textures.Refresh();
    Submit(batcher, true);
    batcher.MarkShapes(marks);
    targets.emplace_back(camera->InstanceId(), marks.size());
    // Starts from the number of marks and depends on their order: two marks with digests 5 and 7
    // give 2 * 31 + 5 = 67, then 67 * 31 + 7 = 2084.
    for (const Batcher::Mark& mark : marks) targets.back().second = targets.back().second * 31 + mark.digest;
  }

  Bitmap Read(const RenderTexture& texture) {
    device.SetTarget(textures.FramebufferOf(texture), texture.Size());
    return device.ReadPixels(texture.Width(), texture.Height());
  }

  GlDevice device;
  int drawCalls = 0;

 private:
  // What is cleared before a view's shapes are drawn.
  struct Heading {
    // Zero stands for the overlay, which is drawn without clearing or testing depth.
    int64_t camera = 0;
    std::optional<Color> clear;
    bool operator==(const Heading&) const = default;
  };

  // A view gathered and waiting to be drawn.
  struct Pass {
    Heading heading;
    Batcher batcher;
  };

  struct KeptPass {
    Heading heading;
    std::vector<Batcher::Mark> marks;
  };

  // Every view of a frame, before any is drawn, so that a frame can be told from the last one.
  void Gather() {
    drawCalls = 0;
    passCount = 0;
    targets.clear();
    // Sweeping comes before any view is gathered, because the batches hold placements that must
    // stay good until they are drawn.
    textures.Sweep();
    Survey();
    SortCameras();

    // Targets come first, so that views showing their textures find this frame's picture in them.
    for (const Handle<Camera>& camera : cameras) {
      if (camera->target) DrawTarget(camera);
    }
    // An overlay that hid the scene a frame ago most likely still does, and then the cameras are spared.
    if (overlayCovers) GatherOverlay();
    // GatherOverlay has just set the flag anew. If the overlay no longer covers the scene, its
    // batch is thrown away and gathered again after the cameras, since the passes are drawn in
    // that order.
    if (!overlayCovers) {
      for (const Handle<Camera>& camera : cameras) {
        if (camera->target) continue;
        GatherCamera(camera);
        Keep({camera->InstanceId(), camera->clear ? std::optional(camera->background) : std::nullopt});
      }
      GatherOverlay();
    }
    Keep({});
    textures.Refresh();
  }

  void Keep(const Heading& heading) {
    batcher.Finish();
    // Passes are never removed, only counted by passCount, so their buffers serve again in later
    // frames.
    if (passCount == passes.size()) passes.emplace_back();
    Pass& pass = passes[passCount++];
    pass.heading = heading;
    // The buffers change places, and so none is given back or taken anew.
    std::swap(pass.batcher, batcher);
  }

  // Within the areas only, unless there are none.
  void DrawPasses(std::span<const PixelArea> areas) {
    const auto clear = [&](const Pass& pass, bool first) {
      // The first pass always starts from black, so nothing of an older frame shows through where
      // no camera clears.
      if (first) device.ClearColor(Color::Black());
      if (pass.heading.clear) device.ClearColor(*pass.heading.clear);
      if (pass.heading.camera) device.ClearDepth();
    };
    for (size_t i = 0; i < passCount; ++i) {
      const Pass& pass = passes[i];
      const bool testDepth = pass.heading.camera != 0;
      if (areas.empty()) {
        clear(pass, i == 0);
        Submit(pass.batcher, testDepth);
        continue;
      }
      // The areas lie apart, so each can be drawn to its end before the next, and only with what overlaps it.
      device.Upload(pass.batcher);
      for (const PixelArea& area : areas) {
        // The scissor confines the clears as well as the shapes, and so the pixels outside the
        // area keep the last frame.
        device.SetScissor(area);
        clear(pass, i == 0);
        pass.batcher.Select(damage.BoundsOf(area), selectedIndices, selectedCalls);
        device.DrawCalls(selectedIndices, selectedCalls, testDepth);
        drawCalls += static_cast<int>(selectedCalls.size());
      }
      // Lifted after each pass, or whatever is cleared or drawn next would be confined to the last
      // area.
      device.SetScissor(std::nullopt);
    }
  }

  void Survey() {
    const World& world = World::Current();
    // Walking the world is costly, so it is done only when its structure version has moved. The
    // initial -1 makes the first call differ from any version counted from zero.
    if (std::exchange(surveyedVersion, world.StructureVersion()) == world.StructureVersion()) return;
    meshRenderers.clear();
    drawables.clear();
    world.Visit(Inactive::Skip, [this](SceneObject& object) {
      for (int i = 0; i < object.ComponentCount(); ++i) {
        Component* component = &object.ComponentAt(i);
        // The two casts are independent, so a component that is both kinds would enter both lists.
        if (auto* mesh = dynamic_cast<MeshRenderer*>(component)) meshRenderers.emplace_back(mesh);
        if (auto* drawable = dynamic_cast<Drawable*>(component)) drawables.emplace_back(drawable);
      }
    });
  }

  void SortCameras() {
    cameras = Camera::Live();
    // The instance id settles ties, which keeps the passes in the same order from frame to frame,
    // as DrawChanges needs when it compares them by position.
    std::ranges::sort(cameras, {}, [](const Handle<Camera>& it) { return std::pair(it->order, it->InstanceId()); });
  }

  void GatherCamera(const Handle<Camera>& camera) {
    const View view = ViewOf(camera);
    Begin(view);
    for (const Handle<MeshRenderer>& renderer : meshRenderers) {
      if (IsSeen(renderer.Get(), *camera)) meshes.Add(*renderer, view);
    }
    for (const Handle<Drawable>& drawable : drawables) {
      if (!IsSeen(drawable.Get(), *camera)) continue;
      const SceneObject& object = drawable->Owner();
      shapes.BeginGroup({drawable->sortingLayer, drawable->sortingOrder, view.DistanceTo(object.Position())});
      shapes.SetTransform(object.LocalToWorld());
      Guard("drawing", [&] { drawable->Draw(shapes); });
    }
    GatherCanvases();
  }

  void GatherOverlay() {
    Begin(OverlayView());
    GatherCanvases();
    // Remembered for the next frame, where it decides whether the overlay is gathered before the
    // cameras.
    overlayCovers = batcher.DropCovered();
  }

  void Begin(const View& view) {
    batcher.Clear();
    shapes.Begin(view);
  }

  void GatherCanvases() {
    // The event is raised once for each view, so its listeners draw into every camera's list as
    // well as the overlay's.
    shapes.BeginGroup({});
    PerRun<DrawEvents>().drawing.Raise(&shapes);
  }

  void Submit(const Batcher& list, bool testDepth) {
    device.Draw(list, testDepth);
    drawCalls += static_cast<int>(list.Calls().size());
  }

  TextureStore textures;
  Batcher batcher;
  // The painters keep working on this same batcher: Keep swaps its contents, not the object, and
  // both it and the textures have to be declared ahead of them.
  ShapePainter shapes{textures, batcher};
  MeshPainter meshes{textures, batcher};
  std::vector<Pass> passes;
  size_t passCount = 0;

  // The last frame drawn by DrawChanges, and what it was drawn from.
  std::unique_ptr<RenderTexture> kept;
  Vec2 keptSize{0};
  bool keptInWindow = false;
  bool keptIsWhole = false;
  int64_t keptGeneration = -1;
  std::vector<KeptPass> keptPasses;
  // Of each camera drawn into a target this frame, and in the kept frame: its id, and a digest of its shapes' marks.
  std::vector<std::pair<int64_t, uint64_t>> targets;
  std::vector<std::pair<int64_t, uint64_t>> keptTargets;
  std::vector<Batcher::Mark> marks;
  Damage damage;
  std::vector<uint32_t> selectedIndices;
  std::vector<Batcher::Call> selectedCalls;

  bool overlayCovers = false;
  int64_t surveyedVersion = -1;
  std::vector<Handle<Camera>> cameras;
  std::vector<Handle<MeshRenderer>> meshRenderers;
  std::vector<Handle<Drawable>> drawables;
};

Renderer::Renderer() : frame(std::make_unique<Frame>()) { PerRun<CurrentRenderer>().renderer = this; }
// Defined here, where Frame is complete, because the unique_ptr has to destroy it.
Renderer::~Renderer() = default;

Handle<Renderer> Renderer::Current() { return PerRun<CurrentRenderer>().renderer; }

void Renderer::Draw(const RenderTexture* target) { frame->Draw(target); }
bool Renderer::DrawChanges(bool windowKeepsFrame) { return frame->DrawChanges(windowKeepsFrame); }
void Renderer::ForgetKept() { frame->ForgetKept(); }
Bitmap Renderer::ReadKept() { return frame->ReadKept(); }

Bitmap Renderer::Capture() {
  // The target lives only for this call; the next Sweep finds its source gone and frees the GL
  // objects.
  const RenderTexture target(Display::Width(), Display::Height());
  frame->Draw(&target);
  return Read(target);
}

void Renderer::DrawTarget(const Handle<Camera>& camera) { frame->DrawTarget(camera); }
Bitmap Renderer::Read(const RenderTexture& texture) { return frame->Read(texture); }

void Renderer::Finish() { frame->device.Finish(); }
int Renderer::DrawCalls() const { return frame->drawCalls; }

}  // namespace tilehaven::engine
