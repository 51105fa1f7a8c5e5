#include "engine/input/hit_test.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <ranges>
#include <span>
#include <typeinfo>
#include <unordered_map>

#include "base/run_state.h"
#include "engine/canvas/canvas_system.h"
#include "engine/canvas/controls/scroll_view.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/mask.h"
#include "engine/render/camera.h"

namespace tilehaven::engine {
namespace {

// Which of CanvasParts' casts a component's class first answers. It depends on the class alone, so it is found once
// for each: the casts took most of a search, made for every component of every object, several times a look.
enum class Kind : uint8_t { CANVAS, RAYCASTER, GROUP, MASK, GRAPHIC, HANDLER, SCROLL_VIEW, OTHER };

Kind KindOf(const Component& component) {
  // Keyed by the address of the class's type: were one class to have two, it is merely found twice.
  thread_local std::unordered_map<const std::type_info*, Kind> known;
  const auto [place, isNew] = known.try_emplace(&typeid(component), Kind::OTHER);
  if (!isNew) return place->second;
  const Component* const asked = &component;
  Kind& kind = place->second;
  if (dynamic_cast<const Canvas*>(asked)) {
    kind = Kind::CANVAS;
  } else if (dynamic_cast<const Raycaster*>(asked)) {
    kind = Kind::RAYCASTER;
  } else if (dynamic_cast<const CanvasGroup*>(asked)) {
    kind = Kind::GROUP;
  } else if (dynamic_cast<const Mask*>(asked)) {
    kind = Kind::MASK;
  } else if (dynamic_cast<const Graphic*>(asked)) {
    kind = Kind::GRAPHIC;
  } else if (dynamic_cast<const ScrollView*>(asked)) {
    kind = Kind::SCROLL_VIEW;
  } else if (dynamic_cast<const PointerHandler*>(asked)) {
    kind = Kind::HANDLER;
  }
  return kind;
}

// What CanvasParts tells of an object, as far as the search needs it.
struct HitParts {
  explicit HitParts(const SceneObject& object) {
    for (int i = 0; i < object.ComponentCount(); ++i) {
      const Component* component = &object.ComponentAt(i);
      if (component == object.GetAnchor()) continue;
      const Kind kind = KindOf(*component);
      if (kind == Kind::CANVAS) {
        canvas = static_cast<const Canvas*>(component);
      } else if (kind == Kind::RAYCASTER) {
        raycaster = static_cast<const Raycaster*>(component);
      } else if (kind == Kind::OTHER || !component->IsEnabled()) {
        continue;
      } else if (kind == Kind::GROUP) {
        group = static_cast<const CanvasGroup*>(component);
      } else if (kind == Kind::MASK) {
        clips = true;
      } else if (kind == Kind::GRAPHIC) {
        isHitTarget |= static_cast<const Graphic*>(component)->IsHitTarget();
      } else {
        isHitTarget |= static_cast<const PointerHandler*>(component)->IsHitTarget();
        if (kind == Kind::SCROLL_VIEW) clips |= static_cast<const ScrollView*>(component)->Clips();
      }
    }
  }

  bool EndsParentCanvas() const { return canvas && (!canvas->IsEnabled() || canvas->HasOwnOrder()); }

  const Canvas* canvas = nullptr;
  const Raycaster* raycaster = nullptr;
  const CanvasGroup* group = nullptr;
  bool clips = false;
  bool isHitTarget = false;
};

// As the scene's own sum gives it: a point in the space of the parent, taken into the child's, whose place in the
// parent is `position`.
Vec3 IntoChild(const SceneObject& child, Vec3 position, Vec3 inParent) {
  Vec3 local = glm::conjugate(child.LocalRotation()) * (inParent - position);
  const Vec3 scale = child.LocalScale();
  for (int axis = 0; axis < 3; ++axis) local[axis] = scale[axis] == 0 ? 0 : local[axis] / scale[axis];
  return local;
}

bool SameBits(const Vec3& a, const Vec3& b) { return std::memcmp(&a, &b, sizeof(Vec3)) == 0; }

struct HitSearch {
  // Walks against the order of painting. `isOpen` is whether the nearest canvas takes the pointer; `pending` holds the
  // points still looked for in this part of the tree. `depth` counts from the canvas that the walk began at.
  void Search(SceneObject& object, bool isOpen, uint32_t pending, size_t depth = 0) {
    const HitParts parts(object);
    if ((depth > 0 && parts.EndsParentCanvas()) || (parts.group && !parts.group->IsHitTarget())) return;
    if (object.LocalScale().x == 0 || object.LocalScale().y == 0) return;
    if (parts.canvas) isOpen = !parts.raycaster || parts.raycaster->IsEnabled();
    Enter(object, depth);
    if (parts.clips) pending = Covered(depth, pending);

    for (int i = object.ChildCount() - 1; i >= 0 && (pending &= ~done); --i) {
      if (object.ChildAt(i).IsActive()) Search(object.ChildAt(i), isOpen, pending, depth + 1);
    }
    if (!isOpen || !parts.isHitTarget || !(pending &= ~done)) return;
    for (uint32_t rest = Covered(depth, pending); rest; rest &= rest - 1) {
      const int at = std::countr_zero(rest);
      if (!firstOnly) {
        every.emplace_back(object);
        continue;
      }
      found[at] = object;
      done |= 1u << at;
    }
  }

  // A canvas's walk begins: the rays of the points are those of its view.
  void Begin(const Canvas& canvas) {
    const Handle<Camera> view = canvas.ViewCamera();
    rays.clear();
    for (const Vec2 point : points) rays.push_back(view ? view->ScreenToRay(point) : Ray{{point, 0}, FORWARD});
  }

  void Enter(const SceneObject& object, size_t depth) {
    if (path.size() <= depth) {
      path.resize(depth + 1);
      local.resize((depth + 1) * points.size());
    }
    path[depth] = {&object};
  }

  // Of the points in `among`, those that the object at `depth` covers.
  uint32_t Covered(size_t depth, uint32_t among) {
    const SceneObject& object = *path[depth].object;
    const Rectangle* area = Rectangle::Of(object);
    if (!area) return 0;
    std::optional<Rect> rect;
    uint32_t covered = 0;
    for (uint32_t rest = among; rest; rest &= rest - 1) {
      const int at = std::countr_zero(rest);
      const std::optional<Vec2> point = ScreenToLocal(depth, at);
      if (point && (rect ? *rect : rect.emplace(area->LocalRect())).Contains(*point)) covered |= 1u << at;
    }
    return covered;
  }

  // As Canvas::ScreenToLocal finds it, by the same sums. The point on the object's plane is taken down from the
  // canvas's object; where it is the one on the parent's plane, as on a flat canvas, the parent's part is reused.
  std::optional<Vec2> ScreenToLocal(size_t depth, int at) {
    const SceneObject& object = *path[depth].object;
    const Ray& ray = rays[at];
    const Vec3 normal = object.Forward();
    const float slope = glm::dot(ray.direction, normal);
    if (std::abs(slope) < 1e-4f) return std::nullopt;
    return Vec2(
        ToLocal(depth, at, ray.origin + ray.direction * (glm::dot(object.Position() - ray.origin, normal) / slope)));
  }

  Vec3 ToLocal(size_t depth, int at, Vec3 world) {
    Step& step = path[depth];
    Memo& memo = local[depth * points.size() + at];
    const uint32_t bit = 1u << at;
    if ((step.known & bit) && SameBits(memo.world, world)) return memo.local;
    if (depth == 0) {
      memo = {world, step.object->PointToLocal(world)};
    } else {
      const Vec3 inParent = ToLocal(depth - 1, at, world);
      const Vec3 position = step.position ? *step.position : step.position.emplace(step.object->LocalPosition());
      memo = {world, IntoChild(*step.object, position, inParent)};
    }
    step.known |= bit;
    return memo.local;
  }

  // The objects from the canvas's down to the one looked at, and for each what its points were found to be.
  struct Step {
    const SceneObject* object = nullptr;
    uint32_t known = 0;
    std::optional<Vec3> position{};
  };
  struct Memo {
    Vec3 world;
    Vec3 local;
  };

  std::span<const Vec2> points;
  bool firstOnly;
  uint32_t done = 0;
  std::vector<Ray> rays{};
  std::vector<Step> path{};
  std::vector<Memo> local{};
  // The first hit at each point, or with `firstOnly` false every hit at the one point.
  std::vector<Handle<SceneObject>> found = std::vector<Handle<SceneObject>>(points.size());
  std::vector<Handle<SceneObject>> every{};
};

bool GroupsLetPointerThrough(const SceneObject& object) {
  for (Handle<SceneObject> above = object.Parent(); above; above = above->Parent()) {
    const HitParts parts(*above);
    if (parts.group && !parts.group->IsHitTarget()) return true;
  }
  return false;
}

// At most 32 points, each as if it were searched for alone: the search changes nothing that it asks.
HitSearch FindHits(std::span<const Vec2> points, bool firstOnly) {
  HitSearch search{points, firstOnly};
  const uint32_t all = points.size() >= 32 ? ~0u : (1u << points.size()) - 1;
  for (const CanvasSystem::Layer& layer : std::views::reverse(PerRun<CanvasSystem>().SortedLayers())) {
    if (search.done == all) break;
    SceneObject& top = layer.canvas->Owner();
    if ((layer.camera && layer.camera->target) || GroupsLetPointerThrough(top)) continue;
    search.Begin(*Canvas::RootOf(top));
    search.Search(top, true, all & ~search.done);
  }
  return search;
}

}  // namespace

Handle<SceneObject> HitTest(Vec2 screenPoint) { return FindHits({&screenPoint, 1}, true).found.front(); }

std::vector<Handle<SceneObject>> HitTestEach(std::span<const Vec2> screenPoints) {
  std::vector<Handle<SceneObject>> hits;
  hits.reserve(screenPoints.size());
  for (size_t start = 0; start < screenPoints.size(); start += 32) {
    const HitSearch search =
        FindHits(screenPoints.subspan(start, std::min<size_t>(32, screenPoints.size() - start)), true);
    hits.insert(hits.end(), search.found.begin(), search.found.end());
  }
  return hits;
}

std::vector<Handle<SceneObject>> HitTestAll(Vec2 screenPoint) { return FindHits({&screenPoint, 1}, false).every; }

}  // namespace tilehaven::engine
