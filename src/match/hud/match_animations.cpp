/*
 * Keeps the table's animations by the name of their scene object and plays them at a seat, at a
 * point of the scene or in the centre. Objects are registered when the component is created, or
 * later through `AddAnimation` and `ReplaceAnimation`, and stay inactive until shown. The entries
 * hold handles to objects that may be destroyed meanwhile, so lookups go through `GetAnimation`,
 * which treats an entry without its object as missing.
 */
#include "match/hud/match_animations.h"

#include "engine/animation/animator.h"
#include "engine/canvas/controls/pointer_trigger.h"
#include "engine/canvas/rectangle.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"

namespace tilehaven::match {

using namespace engine;

namespace {

// From the centre, then by client seat.
constexpr std::array<Vec2, 4> SEAT_PLACES{{{0, 0}, {0, -220}, {620, 220}, {-620, 220}}};

// A location in the scene comes before the seat, and a location of exactly zero means that none
// was given. A seat outside the table of places leaves the object where it is.
void Place(Rectangle& area, int clientseat, Vec3 eventlocation) {
  // As shares of the screen's height.
  constexpr float LIFT = 0.2f;
  constexpr float HIGHEST = 0.85f;

  if (eventlocation != Vec3(0)) {
    const Vec3 point = Camera::Main()->WorldToScreen(eventlocation);
    const float height = Display::Size().y;
    // On a screen 1000 high, a point at 500 is lifted to 700. One at 800 would come to 1000 and is
    // held at 850.
    area.Owner().SetPosition({point.x, std::min(point.y + LIFT * height, HIGHEST * height), 0});
  } else if (clientseat >= MatchAnimations::CENTRE && clientseat < std::ssize(SEAT_PLACES) - 1) {
    // The centre has the first entry, so client seat 0 takes the second, {0, -220}.
    area.SetAnchoredPosition(SEAT_PLACES[clientseat + 1]);
  }
}

void Show(const MatchAnimation& animation, float speed, float normalizedTime) {
  // The object is activated before its animator is told to play, since it lies inactive between
  // animations.
  animation.SceneObject->SetActive(true);
  animation.Animator->SetSpeed(speed);
  animation.Animator->Play(animation.AnimationName, normalizedTime);
}

}  // namespace

DEFINE_CLASS(MatchAnimations, "MatchAnimations", FIELD(AnimationObjects));

void MatchAnimations::OnCreate() {
  Base::OnCreate();
  for (const Handle<SceneObject>& object : AnimationObjects) AddAnimation(object);
}

void MatchAnimations::AddAnimation(Handle<SceneObject> sceneObject) {
  // Inactive children are searched too, because an animation's object may already be switched off
  // when it is registered.
  const Handle<Animator> animator = sceneObject->FindInChildren<Animator>(Inactive::Include);
  if (!animator || animator->Clips().empty()) return log::Error("{0} HAS NO ANIMATOR", sceneObject->Name());
  // Only the first clip is used; it gives the entry its name to play and its length. An object
  // registered under a name already in use takes over that entry.
  const AnimationClip& clip = *animator->Clips().front();
  Animations[sceneObject->Name()] =
      MakeShared<MatchAnimation>(MatchAnimation{sceneObject, animator, clip.Name(), clip.Length()});
  sceneObject->SetActive(false);
}

void MatchAnimations::RemoveAnimation(Handle<SceneObject> sceneObject) {
  // A newer object of the same name keeps its entry.
  const Shared<MatchAnimation> entry = GetAnimation(sceneObject->Name());
  // The object is destroyed in either case, but the entry goes only if it still refers to this
  // object.
  if (entry && entry->SceneObject == sceneObject) Animations.Remove(sceneObject->Name());
  sceneObject->Destroy();
}

// Puts an object in the place of the one registered under the same name, taking over its parent
// and its local position, scale and rotation. Without such an entry it goes under `parent`, if one
// is given. An object that is already registered is just registered again.
void MatchAnimations::ReplaceAnimation(Handle<SceneObject> sceneObject, Handle<SceneObject> parent) {
  const Shared<MatchAnimation> entry = GetAnimation(sceneObject->Name());
  if (entry && entry->SceneObject != sceneObject) {
    SceneObject& old = *entry->SceneObject;
    sceneObject->SetParent(old.Parent(), Keep::Local);
    sceneObject->SetLocalPosition(old.LocalPosition());
    sceneObject->SetLocalScale(old.LocalScale());
    sceneObject->SetLocalRotation(old.LocalRotation());
    Animations.Remove(old.Name());
    // The old object's pose and name have been read by now; nothing may use `old` after this line.
    old.DestroyNow();
  } else if (!entry && parent) {
    sceneObject->SetParent(parent, Keep::Local);
  }
  AddAnimation(sceneObject);
}

void MatchAnimations::ClearAnimations() {
  for (const Shared<MatchAnimation>& animation : Animations.Values()) {
    if (animation->SceneObject) animation->SceneObject->SetActive(false);
  }
}

Shared<MatchAnimation> MatchAnimations::GetAnimation(std::string_view name) const {
  const Shared<MatchAnimation> animation = Animations.ValueOr(name);
  return animation && animation->SceneObject ? animation : nullptr;
}

void MatchAnimations::SetAnimationFrame(std::string_view name, float frameTime) {
  const Shared<MatchAnimation> animation = GetAnimation(name);
  // The speed of 0 holds the animation at the given moment. The time is turned into a share of the
  // clip: 0.5 seconds of a clip of 2 gives 0.25. A clip without length is shown from its start,
  // which avoids a division by zero.
  if (animation) Show(*animation, 0, animation->Duration > 0 ? frameTime / animation->Duration : 0);
}

Routine MatchAnimations::PlayAnimation(std::string name, int clientseat, Vec3 eventlocation, bool hideAnimationOnFinish,
                                       float delayBeforeHiding) {
  const Shared<MatchAnimation> animation = GetAnimation(name);
  if (!animation) co_return;
  Show(*animation, 1, 0);
  const Handle<SceneObject> object = animation->SceneObject;
  // An object without a rectangle is played where it stands.
  if (const Handle<Rectangle> area = object->Get<Rectangle>()) Place(*area, clientseat, eventlocation);
  co_await Seconds(animation->Duration + delayBeforeHiding);
  // The object may have been destroyed during the wait, so its handle is checked again before it
  // is hidden.
  if (hideAnimationOnFinish && object) object->SetActive(false);
}

Routine MatchAnimations::PlayAnimation(std::string name, float delayBeforeHiding) {
  return PlayAnimation(std::move(name), CENTRE, Vec3(0), true, delayBeforeHiding);
}

Routine MatchAnimations::PlayAnimationForPreview(std::string name, bool hideAnimationOnFinish) {
  isPlayingPreviewAnimation = true;
  co_await PlayAnimation(name, CENTRE, Vec3(0), hideAnimationOnFinish, 0);
  // Cleared once the clip has run its length, even if the animation stays visible until it is
  // clicked.
  isPlayingPreviewAnimation = false;

  // Looked up afresh, as the entry may have been replaced or removed while the preview ran.
  const Shared<MatchAnimation> animation = GetAnimation(name);
  if (!animation) co_return;
  const Handle<SceneObject> object = animation->SceneObject;
  const Handle<PointerTrigger> trigger = object->GetOrAdd<PointerTrigger>();
  // Earlier click handlers are removed first, so that repeated previews do not pile them up on the
  // same object.
  trigger->RemoveAll(PointerEventType::Click);
  trigger->Add(PointerEventType::Click, {NO_OWNER, [object] { object->SetActive(false); }});
}

}  // namespace tilehaven::match
