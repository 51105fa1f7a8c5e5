/*
 * Recognises taps and hands each to at most one registered object. Objects add themselves to a
 * shared manager when enabled and leave it when disabled. The manager notes where and when the
 * pointer went down, and on release checks that the press was short and still, casts it onto the
 * ground and picks the object. The other objects hear of the tap before the chosen one does.
 */
#include "ui/widgets/clickable_object.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/time.h"

namespace tilehaven::ui {

using namespace engine;

namespace {

constexpr double LONGEST_TAP = 0.5;
constexpr float FARTHEST_TAP = 3;  // In pixels.

}  // namespace

DEFINE_CLASS(ClickableObject, "Nimbra.Utilities.Clickable.ClickableObject", FIELD(detectRadius));
DEFINE_CLASS(ClickableObjectManager, "Nimbra.Utilities.Clickable.ClickableObjectManager");

void ClickableObject::OnEnable() {
  manager = ClickableObjectManager::Instance();
  manager->AddClickableObject(this);
}

void ClickableObject::OnDisable() {
  // The manager may already be gone, for instance when both are being destroyed.
  if (manager) manager->RemoveClickableObject(this);
}

Handle<ClickableObjectManager> ClickableObjectManager::Instance() {
  return _instance ? _instance : SceneObject::Create("ClickableObjectManager")->Add<ClickableObjectManager>();
}

bool ClickableObjectManager::IsAnyTouchOverUI() { return Input::PointerOverUi(); }

void ClickableObjectManager::AddClickableObject(Handle<ClickableObject> object) {
  if (std::ranges::count(clickableObjects, object) == 0) clickableObjects.push_back(object);
}

void ClickableObjectManager::OnCreate() {
  // A second manager removes itself, so that one tap is not handled twice.
  if (_instance) {
    SetEnabled(false);
    return Destroy();
  }
  _instance = this;
  Owner().KeepAcrossScenes();
}

void ClickableObjectManager::OnFrame() {
  if (Input::PointerWentDown()) {
    pointerDownTimestamp = Time::UnscaledNow();
    pointerDownScreenPos = Input::PointerPosition();
  }
  if (Input::PointerWentUp() && !IsAnyTouchOverUI()) OnPointerUp(Input::PointerPosition());
}

void ClickableObjectManager::OnPointerUp(Vec2 screenPos) {
  const Handle<Camera> camera = Camera::Main();
  if (!camera) return;
  // Takes the press away as it is read, so one press can give no more than one tap.
  const std::optional<double> downAt = std::exchange(pointerDownTimestamp, std::nullopt);
  if (!downAt || Time::UnscaledNow() - *downAt >= LONGEST_TAP) return;
  if (glm::distance(screenPos, pointerDownScreenPos) >= FARTHEST_TAP) return;
  const std::optional<Vec3> point = camera->ScreenToRay(screenPos).HitPlane(Vec3(0), UP);
  if (!point) return;

  const Handle<ClickableObject> tapped = NearestTo(*point);
  if (!tapped) return onNothingClick.Raise();
  // Runs over a copy, since a handler may enable or disable clickable objects and so change the
  // list.
  for (const Handle<ClickableObject>& other : std::vector(clickableObjects)) {
    if (other && other != tapped) other->OnSomethingElseClick();
  }
  // Tested again because a handler above may have destroyed it.
  if (tapped) tapped->OnClick();
}

Handle<ClickableObject> ClickableObjectManager::NearestTo(Vec3 point) const {
  Handle<ClickableObject> nearest;
  // Starting at 1 leaves out objects whose radius does not reach the point. An object 1.5 away
  // with radius 2 has a share of 0.75 and loses to one 2 away with radius 5, whose share is 0.4.
  // On a tie the one registered earlier wins.
  float leastShare = 1;
  for (const Handle<ClickableObject>& object : clickableObjects) {
    if (!object || object->detectRadius <= 0) continue;
    const float share = glm::distance(object->Owner().Position(), point) / object->detectRadius;
    if (share >= leastShare) continue;
    leastShare = share;
    nearest = object;
  }
  return nearest;
}

}  // namespace tilehaven::ui
