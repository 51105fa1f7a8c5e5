#include "engine/input/hit_test.h"

#include <algorithm>
#include <bit>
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

struct HitSearch {
  // Walks against the order of painting. `isOpen` is whether the nearest canvas takes the pointer; `pending` holds the
  // points still looked for in this part of the tree.
  void Search(SceneObject& object, bool isOpen, uint32_t pending, bool isTop = false) {
    const HitParts parts(object);
    if ((!isTop && parts.EndsParentCanvas()) || (parts.group && !parts.group->IsHitTarget())) return;
    if (object.LocalScale().x == 0 || object.LocalScale().y == 0) return;
    if (parts.canvas) isOpen = !parts.raycaster || parts.raycaster->IsEnabled();
    if (parts.clips) pending = Covered(object, pending);

    for (int i = object.ChildCount() - 1; i >= 0 && (pending &= ~done); --i) {
      if (object.ChildAt(i).IsActive()) Search(object.ChildAt(i), isOpen, pending);
    }
    if (!isOpen || !parts.isHitTarget || !(pending &= ~done)) return;
    for (uint32_t rest = Covered(object, pending); rest; rest &= rest - 1) {
      const int at = std::countr_zero(rest);
      if (!firstOnly) {
        every.emplace_back(object);
        continue;
      }
      found[at] = object;
      done |= 1u << at;
    }
  }

  // Of the points in `among`, those that the object covers.
  uint32_t Covered(const SceneObject& object, uint32_t among) const {
    const Rectangle* area = Rectangle::Of(object);
    uint32_t covered = 0;
    for (uint32_t rest = among; rest; rest &= rest - 1) {
      const int at = std::countr_zero(rest);
      const std::optional<Vec2> local = root->ScreenToLocal(object, points[at]);
      if (area && local && area->LocalRect().Contains(*local)) covered |= 1u << at;
    }
    return covered;
  }

  std::span<const Vec2> points;
  bool firstOnly;
  Handle<Canvas> root{};
  uint32_t done = 0;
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
    search.root = Canvas::RootOf(top);
    search.Search(top, true, all & ~search.done, true);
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
