#include "engine/input/hit_test.h"

#include <ranges>

#include "base/run_state.h"
#include "engine/canvas/canvas_parts.h"
#include "engine/canvas/canvas_system.h"
#include "engine/render/camera.h"

namespace tilehaven::engine {
namespace {

struct HitSearch {
  // Walks against the order of painting. `isOpen` is whether the nearest canvas takes the pointer.
  void Search(SceneObject& object, bool isOpen, bool isTop = false) {
    const CanvasParts parts(object);
    if ((!isTop && parts.EndsParentCanvas()) || (parts.group && !parts.group->IsHitTarget())) return;
    if (object.LocalScale().x == 0 || object.LocalScale().y == 0) return;
    if (parts.canvas) isOpen = !parts.raycaster || parts.raycaster->IsEnabled();
    if (parts.clips && !Covers(object)) return;

    for (int i = object.ChildCount() - 1; i >= 0 && !IsDone(); --i) {
      if (object.ChildAt(i).IsActive()) Search(object.ChildAt(i), isOpen);
    }
    if (!IsDone() && isOpen && parts.isHitTarget && Covers(object)) found.emplace_back(object);
  }

  bool Covers(const SceneObject& object) const {
    const Rectangle* area = Rectangle::Of(object);
    const std::optional<Vec2> local = root->ScreenToLocal(object, point);
    return area && local && area->LocalRect().Contains(*local);
  }

  bool IsDone() const { return firstOnly && !found.empty(); }

  Vec2 point;
  bool firstOnly;
  Handle<Canvas> root{};
  std::vector<Handle<SceneObject>> found{};
};

bool GroupsLetPointerThrough(const SceneObject& object) {
  for (Handle<SceneObject> above = object.Parent(); above; above = above->Parent()) {
    const CanvasParts parts(*above);
    if (parts.group && !parts.group->IsHitTarget()) return true;
  }
  return false;
}

std::vector<Handle<SceneObject>> FindHits(Vec2 point, bool firstOnly) {
  HitSearch search{point, firstOnly};
  for (const CanvasSystem::Layer& layer : std::views::reverse(PerRun<CanvasSystem>().SortedLayers())) {
    if (search.IsDone()) break;
    SceneObject& top = layer.canvas->Owner();
    if ((layer.camera && layer.camera->target) || GroupsLetPointerThrough(top)) continue;
    search.root = Canvas::RootOf(top);
    search.Search(top, true, true);
  }
  return search.found;
}

}  // namespace

Handle<SceneObject> HitTest(Vec2 screenPoint) {
  const std::vector<Handle<SceneObject>> hits = FindHits(screenPoint, true);
  return hits.empty() ? nullptr : hits.front();
}

std::vector<Handle<SceneObject>> HitTestAll(Vec2 screenPoint) { return FindHits(screenPoint, false); }

}  // namespace tilehaven::engine
