/*
 * Fits root canvases to the display or to a camera's view, and answers questions about order,
 * coordinates and groups by walking up the parents. FitScreen is the centre: it saves the object's
 * own pose when the canvas first acts as a root, writes the fitted pose, and puts the saved one
 * back once there is a canvas above. Enabling and reparenting lead to a fit and then to
 * UpdateListing, which tells the run's CanvasSystem whether this canvas gets a turn of its own.
 * Without a camera the fit depends only on display, reference and pivot, so it is cached.
 */
#include "engine/canvas/canvas.h"

#include <cstring>

#include "base/run_state.h"
#include "engine/canvas/canvas_system.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/scene/known_cast.h"

namespace tilehaven::engine {
namespace {

Handle<Canvas> CanvasAbove(const SceneObject& object) {
  for (const SceneObject* above = object.ParentObject(); above; above = above->ParentObject()) {
    if (const Handle<Canvas> canvas = FindComponent<Canvas>(*above)) return canvas;
  }
  return nullptr;
}

// Whether CanvasAbove would give a live canvas, without making a handle to learn it: asked at every fit.
bool HasCanvasAbove(const SceneObject& object) {
  for (const SceneObject* above = object.ParentObject(); above; above = above->ParentObject()) {
    for (int i = 0, count = above->ComponentCount(); i < count; ++i) {
      if (const Canvas* canvas = KnownCast<Canvas>(&above->ComponentAt(i))) return canvas->IsAlive();
    }
  }
  return false;
}

// The smaller ratio wins, so the whole reference fits: a view of 2560x1080 with a reference of
// 1920x1080 gives min(1.33, 1) = 1, and a layout of 2560x1080. Each side of the reference is
// raised to at least 1, so a zero there never divides.
float ScaleFactorIn(Vec2 viewSize, Vec2 reference) {
  const Vec2 factors = viewSize / glm::max(reference, Vec2(1));
  return std::min(factors.x, factors.y);
}

// The tolerance grows with b: at a length of 1000 a gap of about 0.001 still counts as near, while
// for a b of zero only an exact match does.
bool IsNear(Vec3 a, Vec3 b) { return glm::distance(a, b) <= 1e-6f * glm::length(b); }

// The same bits, where == would take -0 for 0.
template <class T>
bool IsSame(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

template <class Visitor>
void VisitGroupsAbove(const SceneObject& object, Visitor visit) {
  for (const SceneObject* above = &object; above; above = above->ParentObject()) {
    if (const Handle<CanvasGroup> group = FindComponent<CanvasGroup>(*above); group && group->IsEnabled())
      visit(*group);
  }
}

}  // namespace

DEFINE_CLASS(Canvas, "Canvas", FIELD(order), FIELD(mode), FIELD(camera), FIELD(distance), FIELD(reference));
DEFINE_CLASS(Raycaster, "Raycaster");
DEFINE_CLASS(CanvasGroup, "CanvasGroup", FIELD(alpha), FIELD(interactable), FIELD(hit));

Handle<Canvas> Canvas::RootOf(const SceneObject& object) {
  Handle<Canvas> root = object.FindInParents<Canvas>();
  // Each step goes to the next canvas above, so the last one found is the outermost. An object on
  // no canvas leaves root empty.
  for (Handle<Canvas> above = root; above; above = CanvasAbove(above->Owner())) root = above;
  return root;
}

bool Canvas::IsRoot() const { return !HasCanvasAbove(Owner()); }

int Canvas::SortOrder() const {
  if (order) return *order;
  const Handle<Canvas> above = CanvasAbove(Owner());
  return above ? above->SortOrder() : 0;
}

void Canvas::SetSortOrder(int value) {
  order = value;
  UpdateListing();
}

void Canvas::InheritSortOrder() {
  order.reset();
  UpdateListing();
}

void Canvas::SetCamera(Handle<Camera> value) {
  // An empty value still switches the mode, and ViewCamera then falls back to the main camera.
  mode = CanvasMode::Camera;
  camera = std::move(value);
  FitScreen();
}

Handle<Camera> Canvas::ViewCamera() const {
  if (mode == CanvasMode::Overlay) return nullptr;
  return camera && camera->IsLive() ? camera : Camera::Main();
}

Vec2 Canvas::ViewSize() const {
  const Handle<Camera> view = ViewCamera();
  return view ? view->ViewSize() : Display::Size();
}

float Canvas::ScaleFactor() const { return ScaleFactorIn(ViewSize(), reference); }

Vec2 Canvas::LayoutSize() const {
  const Vec2 viewSize = ViewSize();
  return viewSize / ScaleFactorIn(viewSize, reference);
}

Vec2 Canvas::WorldToScreen(Vec3 point) const {
  const Handle<Camera> view = ViewCamera();
  return view ? view->WorldToScreen(point) : point;
}

std::optional<Vec2> Canvas::ScreenToLocal(const SceneObject& object, Vec2 point) const {
  const Handle<Camera> view = ViewCamera();
  // Without a camera, world units are pixels, so the ray starts at the screen point itself and
  // runs straight forward.
  const Ray ray = view ? view->ScreenToRay(point) : Ray{{point, 0}, FORWARD};
  const Vec3 normal = object.Forward();
  const float slope = glm::dot(ray.direction, normal);
  // A ray almost parallel to the plane would make the division below blow up.
  if (std::abs(slope) < 1e-4f) return std::nullopt;
  return object.PointToLocal(ray.origin + ray.direction * (glm::dot(object.Position() - ray.origin, normal) / slope));
}

Canvas::Pose Canvas::FittedPose() const {
  // The view is looked at once: it runs in every frame, and nothing here can change it.
  const Handle<Camera> view = ViewCamera();
  const Vec2 viewSize = view ? view->ViewSize() : Display::Size();
  const float scaleFactor = ScaleFactorIn(viewSize, reference);
  const Vec2 layoutSize = viewSize / scaleFactor;
  Pose pose{{Display::Size() / 2.0f, 0}, NO_ROTATION, Vec3(scaleFactor)};
  if (view) {
    const SceneObject& eye = view->Owner();
    // The scale makes the layout's height fill the view at that distance: a HeightAt of 108 and a
    // layout 1080 high give 0.1.
    pose = {eye.Position() + eye.Forward() * distance, eye.Rotation(), Vec3(view->HeightAt(distance) / layoutSize.y)};
  }
  // So far the position is the centre of the view, but the object stands at its pivot. On a
  // 1920x1080 overlay at scale 1, a pivot of (0, 0) moves it by (-960, -540), from (960, 540) to
  // the corner at (0, 0).
  pose.position += pose.rotation * (Vec3((Area().Pivot() - 0.5f) * layoutSize, 0) * pose.scale);
  return pose;
}

void Canvas::FitScreen() {
  SceneObject& object = Owner();
  Rectangle& area = Area();
  if (!IsRoot()) {
    // Without a saved pose it never acted as a root, so there is nothing to undo.
    if (!ownPose) return;
    object.SetAnchoredPosition(ownPose->position);
    object.SetLocalRotation(ownPose->rotation);
    object.SetLocalScale(ownPose->scale);
    ownPose.reset();
    // Forgetting the size makes the next fit as a root note a resize again.
    fittedSize = {};
    area.rootCanvas = nullptr;
    area.NoteResize();
    return;
  }

  // Saved only on the first fit as a root. Saving on a later one would store the fitted pose as
  // the object's own.
  if (!ownPose) {
    ownPose = Pose{object.AnchoredPosition(), object.LocalRotation(), object.LocalScale()};
    area.rootCanvas = this;
  }
  if (!ViewCamera()) {
    FitOverlayPose(area);
    return;
  }
  // The exchange stores the new size and compares the old one in a single step, so a resize is
  // noted only when the layout size really changes.
  if (const Vec2 size = LayoutSize(); std::exchange(fittedSize, size) != size) area.NoteResize();

  // Setting a pose makes every pose below it stale, so a canvas at rest is left alone.
  const Pose pose = FittedPose();
  if (!IsNear(object.Position(), pose.position)) object.SetPosition(pose.position);
  if (object.Rotation() != pose.rotation) object.SetRotation(pose.rotation);
  if (!IsNear(object.WorldScale(), pose.scale)) FitScale(pose.scale);
}

void Canvas::FitOverlayPose(Rectangle& area) {
  // The same steps as for a camera's canvas, with what does not change from frame to frame worked out once.
  SceneObject& object = Owner();
  const Vec2 display = Display::Size();
  const Vec2 pivot = area.Pivot();
  if (!overlayFit || !IsSame(overlayFit->display, display) || !IsSame(overlayFit->reference, reference) ||
      !IsSame(overlayFit->pivot, pivot)) {
    // A new fit starts with both near values empty, so nothing that was near the old pose passes
    // for the new one.
    overlayFit = OverlayFit{display, reference, pivot, display / ScaleFactorIn(display, reference), FittedPose()};
  }
  if (std::exchange(fittedSize, overlayFit->layoutSize) != overlayFit->layoutSize) area.NoteResize();

  const Pose& pose = overlayFit->pose;
  if (!IsNearOnce(object.Position(), pose.position, overlayFit->nearPosition)) object.SetPosition(pose.position);
  if (object.Rotation() != pose.rotation) object.SetRotation(pose.rotation);
  if (!IsNearOnce(object.WorldScale(), pose.scale, overlayFit->nearScale)) FitScale(pose.scale);
}

// A value with the same bits as the last one found near passes without measuring. That holds only
// while fitted stays the same, which is why near lives in the OverlayFit beside the pose.
bool Canvas::IsNearOnce(Vec3 value, Vec3 fitted, std::optional<Vec3>& near) {
  if (near && IsSame(*near, value)) return true;
  if (!IsNear(value, fitted)) return false;
  near = value;
  return true;
}

void Canvas::FitScale(Vec3 scale) {
  SceneObject& object = Owner();
  // Only the local scale can be set, so the parent's share is divided out: a wanted 2 under a
  // parent of 4 becomes 0.5. If any axis of the parent is zero, the scale is left alone.
  const Vec3 inherited = object.Parent() ? object.Parent()->WorldScale() : Vec3(1);
  if (inherited.x * inherited.y * inherited.z != 0) object.SetLocalScale(scale / inherited);
}

void Canvas::OnCreate() {
  if (IsEnabled()) FitScreen();
}

void Canvas::OnEnable() { OnParentChanged(); }

void Canvas::OnDisable() { UpdateListing(); }

void Canvas::OnParentChanged() {
  // A disabled canvas that still holds a saved pose must also pass through here, or moving it
  // under another canvas would not give that pose back.
  if (IsEnabled() || ownPose) FitScreen();
  UpdateListing();
}

// A nested canvas without its own order stays off the list, because it is painted as part of the
// canvas above it.
void Canvas::UpdateListing() { PerRun<CanvasSystem>().SetListed(*this, IsLive() && (order || IsRoot())); }

float CanvasGroup::AlphaOf(const SceneObject& object) {
  // Alphas multiply, so two groups of 0.5 give 0.25, and an object in no group gets 1.
  float product = 1;
  VisitGroupsAbove(object, [&](const CanvasGroup& group) { product *= group.Alpha(); });
  return product;
}

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
  bool allowed = true;
  VisitGroupsAbove(object, [&](const CanvasGroup& group) { allowed = allowed && group.interactable; });
  return allowed;
}

}  // namespace tilehaven::engine
