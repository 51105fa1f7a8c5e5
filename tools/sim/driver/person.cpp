#include "sim/driver/person.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/format.h"
#include "engine/canvas/canvas_parts.h"
#include "engine/canvas/controls/control.h"
#include "engine/canvas/controls/scroll_view.h"
#include "engine/input/hit_test.h"
#include "engine/input/pointer_router.h"
#include "engine/render/display.h"
#include "sim/driver/stage.h"

namespace tilehaven::sim {
namespace {

using namespace engine;

constexpr float FAINTEST_ALPHA = 0.01f;
constexpr int DRAG_STEPS = 6;
constexpr double REST_SECONDS = 0.4;
constexpr int MOST_WHEEL_TURNS = 40;

// Where on an object to try the pointer, the middle first.
constexpr Vec2 AIMS[] = {{0.5f, 0.5f},   {0.25f, 0.5f},  {0.75f, 0.5f},  {0.5f, 0.2f},  {0.5f, 0.8f},
                         {0.04f, 0.04f}, {0.96f, 0.04f}, {0.04f, 0.96f}, {0.96f, 0.96f}};

// A point of an object, or why there is none. The further a search came, the more its reason tells.
struct Aim {
  enum Progress { MISSING, INACTIVE, HIDDEN, COVERED, REFUSED, REACHED };

  Progress progress = MISSING;
  std::string reason;
  Vec2 point{};
};

bool Matches(const SceneObject& object, std::string_view path) {
  // Most objects of a search are told apart by their name's length alone: it ends the path, or is followed by a
  // slash, before any of its text is compared.
  const size_t length = object.Name().size();
  if (length > path.size() || (length < path.size() && path[path.size() - length - 1] != '/')) return false;
  if (!path.ends_with(object.Name())) return false;
  path.remove_suffix(length);
  if (path.empty()) return true;
  if (!path.ends_with('/')) return false;
  path.remove_suffix(1);
  for (Handle<SceneObject> above = object.Parent(); above; above = above->Parent()) {
    if (Matches(*above, path)) return true;
  }
  return false;
}

// In the scene's order. A path's search reads every object of the scene, and the same few paths are asked before
// every frame while a prompt is open: what it found is kept until the scene's structure or a name changes.
// With `activeOnly` the objects below a switched-off one are left out: they could be neither seen nor reached, and
// are two thirds of the scene at the table. Only a reason for a failure needs them.
std::vector<Handle<SceneObject>> Candidates(const Target& target, bool activeOnly) {
  if (target.object) return {target.object};
  if (target.path.empty()) return {};
  static int64_t searched = -1;
  static std::unordered_map<std::string, std::vector<Handle<SceneObject>>> found[2];
  const World& world = World::Current();
  if (std::exchange(searched, world.StructureVersion()) != world.StructureVersion()) {
    for (auto& kept : found) kept.clear();
  }
  const auto [place, isNew] = found[activeOnly].try_emplace(target.path);
  if (isNew) {
    world.Visit(activeOnly ? Inactive::Skip : Inactive::Include, [&](SceneObject& object) {
      if (Matches(object, target.path)) place->second.emplace_back(object);
    });
  }
  return place->second;
}

Rect Intersection(const Rect& a, const Rect& b) {
  const Vec2 min = glm::max(a.Min(), b.Min());
  const Vec2 size = glm::min(a.Max(), b.Max()) - min;
  return {min.x, min.y, size.x, size.y};
}

// An object that only groups others, or a label that spills out of an empty rectangle, is taken as a dot.
Rect PlaceOnScreen(const SceneObject& object, const Canvas& root) {
  const Rectangle* area = Rectangle::Of(object);
  if (area && area->Width() > 0 && area->Height() > 0) return area->ScreenRect();
  const Vec2 point = root.WorldToScreen(object.Position());
  return {point.x - 1, point.y - 1, 2, 2};
}

// Sets `shown` to its part of the screen, or gives the reason why it has none. The reason is written only when it is
// to be told: a mere question of whether a button can be clicked is asked many times a second.
std::optional<Aim> WhyHidden(SceneObject& object, Rect& shown, bool explain) {
  const auto hidden = [&](const auto& why, Aim::Progress progress = Aim::HIDDEN) {
    return Aim{progress, explain ? Format("{0} is hidden: {1}", object.Path(), why()) : std::string()};
  };
  for (Handle<SceneObject> above = object; above; above = above->Parent()) {
    if (!above->IsActive()) return hidden([&] { return above->Name() + " is inactive"; }, Aim::INACTIVE);
  }
  const Handle<Canvas> root = Canvas::RootOf(object);
  if (!root || !object.IsActiveInScene()) return hidden([] { return "it is on no canvas of the scene"; });
  if (CanvasGroup::AlphaOf(object) < FAINTEST_ALPHA) return hidden([] { return "it is faded out"; });

  shown = Intersection(PlaceOnScreen(object, *root), {0, 0, Display::Size().x, Display::Size().y});
  if (!(shown.width > 0 && shown.height > 0)) {
    return hidden([] { return "it is off the screen or scaled to nothing"; });
  }
  for (Handle<SceneObject> above = object; above; above = above->Parent()) {
    const CanvasParts parts(*above);
    if (parts.canvas && !parts.canvas->IsEnabled()) {
      return hidden([&] { return "the canvas " + above->Name() + " is disabled"; });
    }
    if (parts.clips) shown = Intersection(shown, PlaceOnScreen(*above, *root));
    if (!(shown.width > 0 && shown.height > 0)) return hidden([&] { return "it lies outside " + above->Name(); });
    if (parts.EndsParentCanvas()) break;
  }
  return std::nullopt;
}

// What a judge has found out in one aim, for the next points of the same object: nothing runs between two points, so
// whom the target and a hit would give the press to does not change.
struct Seen {
  Handle<SceneObject> object;
  Handle<SceneObject> meant;
  Handle<SceneObject> hit;
  Handle<SceneObject> taker;
  std::optional<bool> answers;
};

// A click on a label counts as one on the button that holds it, but one on a button is not one on its panel.
Aim JudgeClick(SceneObject& object, const Handle<SceneObject>& hit, bool explain, Seen& seen) {
  const auto fail = [&](Aim::Progress progress, const auto& why) {
    return Aim{progress, explain ? why() : std::string()};
  };
  if (seen.object.Get() != &object) seen = {.object = object, .meant = PointerRouter::PressTarget(object)};
  // A fresh record agrees with itself: an empty hit has no taker.
  if (seen.hit != hit) {
    seen.hit = hit;
    seen.taker = PointerRouter::PressTarget(hit);
    seen.answers.reset();
  }
  const Handle<SceneObject>& meant = seen.meant;
  const Handle<SceneObject>& taker = seen.taker;
  if (!hit) return fail(Aim::COVERED, [&] { return object.Path() + " lets the pointer through"; });
  if (!hit->IsWithin(object) && (!meant || taker != meant || !object.IsWithin(*hit))) {
    return fail(Aim::COVERED, [&] { return Format("{0} is covered by {1}", object.Path(), hit->Path()); });
  }
  if (!taker) return fail(Aim::REFUSED, [&] { return object.Path() + " takes no click"; });
  if (meant.Get() == &object && taker != meant) {
    return fail(Aim::COVERED, [&] { return Format("{0} is covered by {1}", object.Path(), taker->Path()); });
  }
  const auto answer = [](const Handle<PointerHandler>& handler) {
    const Handle<Control> control = handler.As<Control>();
    return control ? control->AcceptsInput() : handler->IsLive() && handler->Takes({});
  };
  if (!seen.answers) seen.answers = std::ranges::any_of(taker->GetAll<PointerHandler>(), answer);
  if (!*seen.answers) return fail(Aim::REFUSED, [&] { return taker->Path() + " is not interactable"; });
  return {Aim::REACHED};
}

Aim JudgeTouch(SceneObject& object, const Handle<SceneObject>& hit, bool explain, Seen&) {
  if (hit && (hit->IsWithin(object) || object.IsWithin(*hit))) return {Aim::REACHED};
  if (!explain) return {Aim::COVERED};
  return {Aim::COVERED, object.Path() + (hit ? " is covered by " + hit->Path() : " lets the pointer through")};
}

using Judge = Aim (*)(SceneObject&, const Handle<SceneObject>&, bool explain, Seen& seen);

// Without `explain` only the progress and the point are told.
Aim TakeAim(const Target& target, Judge judge, bool explain = true) {
  Aim best{Aim::MISSING, !explain ? "" : target.path.empty() ? "the object is gone" : "there is no " + target.path};
  const auto consider = [&](Aim aim) {
    if (aim.progress > best.progress) best = std::move(aim);
    return best.progress == Aim::REACHED;
  };
  Seen seen;
  // An inactive object is never reached, and only the reason tells of it.
  for (const Handle<SceneObject>& object : Candidates(target, !explain)) {
    Rect shown;
    if (std::optional<Aim> hidden = WhyHidden(*object, shown, explain)) {
      consider(std::move(*hidden));
      continue;
    }
    std::array<Vec2, std::size(AIMS)> points;
    std::ranges::transform(AIMS, points.begin(), [&](Vec2 share) { return shown.Min() + shown.Size() * share; });
    // The middle mostly answers; when it does not, the other points are looked up together.
    std::vector<Handle<SceneObject>> hits = {HitTest(points.front())};
    for (size_t at = 0; at < points.size(); ++at) {
      if (at == hits.size()) std::ranges::move(HitTestEach(std::span(points).subspan(at)), std::back_inserter(hits));
      Aim aim = judge(*object, hits[at], explain, seen);
      aim.point = points[at];
      if (consider(std::move(aim))) return best;
    }
  }
  return best;
}

Vec2 Reach(const Target& target, Judge judge, std::string_view step) {
  const Aim aim = TakeAim(target, judge, false);
  if (aim.progress != Aim::REACHED) throw Error(Format("cannot {0}: {1}", step, TakeAim(target, judge).reason));
  return aim.point;
}

}  // namespace

Handle<SceneObject> Person::FindVisible(const Target& target) const {
  Rect shown;
  for (const Handle<SceneObject>& object : Candidates(target, true)) {
    if (object->IsActiveInScene() && !WhyHidden(*object, shown, false)) return object;
  }
  return nullptr;
}

std::optional<std::string> Person::WhyNotClickable(const Target& target) const {
  const Aim aim = TakeAim(target, JudgeClick);
  return aim.progress == Aim::REACHED ? std::nullopt : std::optional(aim.reason);
}

bool Person::CanClick(const Target& target) const {
  return TakeAim(target, JudgeClick, false).progress == Aim::REACHED;
}

bool Person::CanTouch(const Target& target) const {
  return TakeAim(target, JudgeTouch, false).progress == Aim::REACHED;
}

void Person::Click(const Target& target) { ClickAt(Reach(target, JudgeClick, "click")); }

void Person::ClickWhenReady(const Target& target, double seconds) {
  // Something that is still sliding in would be gone from under the pointer by the release.
  std::optional<Vec2> lastPoint;
  const auto isAtRest = [&] {
    const Aim aim = TakeAim(target, JudgeClick, false);
    const std::optional<Vec2> point = aim.progress == Aim::REACHED ? std::optional(aim.point) : std::nullopt;
    const std::optional<Vec2> before = std::exchange(lastPoint, point);
    return point && before && glm::distance(*point, *before) < 2;
  };
  std::ignore = stage.RunUntil(isAtRest, seconds);
  Click(target);
}

void Person::Drag(const Target& target, Vec2 pixels, bool fling) {
  const Vec2 from = Reach(target, JudgeTouch, "drag");
  DragBetween(from, from + pixels, fling);
}

void Person::Wheel(const Target& target, float notches) {
  Input::Post(PointerMove{Reach(target, JudgeTouch, "turn the wheel")});
  Do(WheelTurn{{0, notches}});
}

void Person::ScrollTo(const Target& target) {
  for (const Handle<SceneObject>& object : Candidates(target, true)) {
    const Handle<ScrollView> view = object->IsActiveInScene() ? object->FindInParents<ScrollView>() : nullptr;
    const Handle<Canvas> root = Canvas::RootOf(*object);
    if (!view || !root) continue;
    for (int turn = 0; turn < MOST_WHEEL_TURNS; ++turn) {
      const Rect window = view->Area().ScreenRect();
      const Vec2 middle = PlaceOnScreen(*object, *root).Center();
      if (window.Contains(middle)) return;
      const Vec2 notches = (middle - window.Center()) / (view->Owner().WorldScale().x / root->Owner().WorldScale().x *
                                                         root->ScaleFactor() * ScrollView::WHEEL_STEP);
      Wheel(view->Owner(), view->Scrolls(VERTICAL) ? notches.y : -notches.x);
      stage.RunSeconds(2 * REST_SECONDS);
    }
    throw Error("cannot scroll: " + object->Path() + " does not come into view");
  }
  throw Error("cannot scroll: no scroll view shows " + (target.object ? target.object->Path() : target.path));
}

void Person::ClickAt(Vec2 point) {
  PressAt(point);
  ReleaseAt(point);
}

void Person::DragBetween(Vec2 from, Vec2 to, bool fling) {
  PressAt(from);
  for (int step = 1; step <= DRAG_STEPS; ++step) MoveTo(Lerp(from, to, static_cast<float>(step) / DRAG_STEPS));
  if (!fling) stage.RunSeconds(REST_SECONDS);
  ReleaseAt(to);
}

void Person::PressAt(Vec2 point) { Do(PointerButton{point, true}); }

void Person::MoveTo(Vec2 point) { Do(PointerMove{point}); }

void Person::ReleaseAt(Vec2 point) { Do(PointerButton{point, false}); }

void Person::Type(std::string text) {
  if (!Input::TextEntry()) throw Error("cannot type: no text field has the caret");
  Do(TypedText{std::move(text)});
}

void Person::PressKey(Key key, bool control, bool shift) {
  Do(KeyStroke{key, true, control, shift});
  Do(KeyStroke{key, false, control, shift});
}

void Person::Do(InputEvent event) {
  Input::Post(std::move(event));
  stage.RunFrames();
}

}  // namespace tilehaven::sim
