#include "engine/render/renderer.h"

#include <algorithm>

#include "base/run_state.h"
#include "engine/render/display.h"
#include "engine/render/drawable.h"
#include "engine/render/pipeline/gl_device.h"
#include "engine/render/pipeline/mesh_painter.h"
#include "engine/render/pipeline/shape_painter.h"
#include "engine/scene/world.h"

namespace tilehaven::engine {
namespace {

struct CurrentRenderer {
  Handle<Renderer> renderer;
};

View ViewOf(const Handle<Camera>& camera) {
  return {camera, camera->WorldToClip(), camera->ViewSize(), camera->Owner().Position(), camera->Owner().Forward()};
}

// Depth plays no part in it.
View OverlayView() {
  const Vec2 size = Display::Size();
  return {nullptr, Mat4({2 / size.x, 0, 0, 0}, {0, 2 / size.y, 0, 0}, Vec4(0), {-1, -1, 0, 1}), size};
}

bool IsSeen(const Component* component, const Camera& camera) {
  return component && component->IsLive() && camera.Sees(component->Owner());
}

}  // namespace

// Everything that drawing keeps from one frame to the next.
class Renderer::Frame {
 public:
  void Draw(const RenderTexture* target) {
    drawCalls = 0;
    textures.Sweep();
    Survey();
    SortCameras();

    for (const Handle<Camera>& camera : cameras) {
      if (camera->target) DrawTarget(camera);
    }
    device.SetTarget(target ? textures.FramebufferOf(*target) : 0, Display::Size());
    device.ClearColor(Color::Black());
    // An overlay that hid the scene a frame ago most likely still does, and then the cameras are spared.
    if (overlayCovers) GatherOverlay();
    if (!overlayCovers) {
      for (const Handle<Camera>& camera : cameras) {
        if (!camera->target) DrawCamera(camera);
      }
      GatherOverlay();
    }
    Submit(false);
  }

  void DrawTarget(const Handle<Camera>& camera) {
    Survey();
    device.SetTarget(textures.FramebufferOf(*camera->target), camera->ViewSize());
    DrawCamera(camera);
  }

  Bitmap Read(const RenderTexture& texture) {
    device.SetTarget(textures.FramebufferOf(texture), texture.Size());
    return device.ReadPixels(texture.Width(), texture.Height());
  }

  GlDevice device;
  int drawCalls = 0;

 private:
  void Survey() {
    const World& world = World::Current();
    if (std::exchange(surveyedVersion, world.StructureVersion()) == world.StructureVersion()) return;
    meshRenderers.clear();
    drawables.clear();
    world.Visit(Inactive::Skip, [this](SceneObject& object) {
      for (int i = 0; i < object.ComponentCount(); ++i) {
        Component* component = &object.ComponentAt(i);
        if (auto* mesh = dynamic_cast<MeshRenderer*>(component)) meshRenderers.emplace_back(mesh);
        if (auto* drawable = dynamic_cast<Drawable*>(component)) drawables.emplace_back(drawable);
      }
    });
  }

  void SortCameras() {
    cameras = Camera::Live();
    std::ranges::sort(cameras, {}, [](const Handle<Camera>& it) { return std::pair(it->order, it->InstanceId()); });
  }

  void DrawCamera(const Handle<Camera>& camera) {
    if (camera->clear) device.ClearColor(camera->background);
    device.ClearDepth();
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
    Submit(true);
  }

  void GatherOverlay() {
    Begin(OverlayView());
    GatherCanvases();
    overlayCovers = batcher.DropCovered();
  }

  void Begin(const View& view) {
    batcher.Clear();
    shapes.Begin(view);
  }

  void GatherCanvases() {
    shapes.BeginGroup({});
    PerRun<DrawEvents>().drawing.Raise(&shapes);
  }

  void Submit(bool testDepth) {
    batcher.Finish();
    textures.Refresh();
    device.Draw(batcher, testDepth);
    drawCalls += static_cast<int>(batcher.Calls().size());
  }

  TextureStore textures;
  Batcher batcher;
  ShapePainter shapes{textures, batcher};
  MeshPainter meshes{textures, batcher};

  bool overlayCovers = false;
  int64_t surveyedVersion = -1;
  std::vector<Handle<Camera>> cameras;
  std::vector<Handle<MeshRenderer>> meshRenderers;
  std::vector<Handle<Drawable>> drawables;
};

Renderer::Renderer() : frame(std::make_unique<Frame>()) { PerRun<CurrentRenderer>().renderer = this; }
Renderer::~Renderer() = default;

Handle<Renderer> Renderer::Current() { return PerRun<CurrentRenderer>().renderer; }

void Renderer::Draw(const RenderTexture* target) { frame->Draw(target); }

Bitmap Renderer::Capture() {
  const RenderTexture target(Display::Width(), Display::Height());
  frame->Draw(&target);
  return Read(target);
}

void Renderer::DrawTarget(const Handle<Camera>& camera) { frame->DrawTarget(camera); }
Bitmap Renderer::Read(const RenderTexture& texture) { return frame->Read(texture); }

void Renderer::Finish() { frame->device.Finish(); }
int Renderer::DrawCalls() const { return frame->drawCalls; }

}  // namespace tilehaven::engine
