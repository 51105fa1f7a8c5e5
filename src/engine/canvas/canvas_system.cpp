/*
 * Fits and lays out the listed canvases in two of the world's phases, and paints them when a draw
 * list is being filled. Canvases report themselves through SetListed, and SortedLayers rebuilds
 * its result from that list on each call, so it follows the current parents, cameras and orders.
 */
#include "engine/canvas/canvas_system.h"

#include <algorithm>
#include <tuple>

#include "base/run_state_fwd.h"
#include "engine/canvas/canvas_painter.h"
#include "engine/canvas/layout/layout.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/scene/world.h"

namespace tilehaven::engine {

CanvasSystem::CanvasSystem() {
  for (const Phase phase : {Phase::BeforeFirstRuns, Phase::Layout}) {
    World::Current().On(phase).Subscribe(this, &CanvasSystem::LayOut);
  }
  PerRun<DrawEvents>().drawing.Subscribe(this, &CanvasSystem::Draw);
}

void CanvasSystem::SetListed(Canvas& canvas, bool listed) {
  // Erasing first keeps a canvas from being listed twice.
  std::erase(canvases, Handle<Canvas>(canvas));
  if (listed) canvases.emplace_back(canvas);
}

std::span<const CanvasSystem::Layer> CanvasSystem::SortedLayers() {
  layers.clear();
  for (const Handle<Canvas>& canvas : canvases) {
    // A listed root may have been given a canvas above it since.
    const Handle<Canvas> root = Canvas::RootOf(canvas->Owner());
    if (root == canvas || canvas->HasOwnOrder()) layers.push_back({canvas, root->ViewCamera(), canvas->SortOrder()});
  }
  std::ranges::sort(layers, {}, [](const Layer& layer) {
    // False sorts before true, so layers with a camera come first and overlays end up in front.
    // Equal orders fall back to the instance id.
    return std::tuple(!layer.camera, layer.order, layer.canvas->InstanceId());
  });
  return layers;
}

void CanvasSystem::LayOut() {
  // Fitting comes before the flush because it can change a root's layout size.
  for (const Handle<Canvas>& canvas : canvases) canvas->FitScreen();
  FlushLayout();
}

void CanvasSystem::Draw(DrawList* list) {
  for (const Layer& layer : SortedLayers()) {
    if (layer.camera.Get() != list->ViewCamera()) continue;
    SortKey key{.order = layer.order};
    if (layer.camera) {
      // Distance is measured to the root, so a nested canvas with its own order sorts at the same
      // depth as the canvas it belongs to.
      const SceneObject& root = Canvas::RootOf(layer.canvas->Owner())->Owner();
      key.distance = glm::distance(layer.camera->Owner().Position(), root.Position());
    }
    list->BeginGroup(key);
    PaintCanvas(*layer.canvas, *list);
  }
}

}  // namespace tilehaven::engine
