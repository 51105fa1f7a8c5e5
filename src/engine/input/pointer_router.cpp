/*
 * Runs once for each Input::Updated and turns the polled pointer state into events. A press or a
 * movement is dealt with first, then a release, then the wheel. FindTaker climbs from the object
 * that was hit to the nearest one that takes an event, and Send delivers the event to the handlers
 * there. `pressed` and `dragged` carry a gesture from one update to the next.
 */
#include "engine/input/pointer_router.h"

#include "engine/input/hit_test.h"
#include "engine/input/input.h"
#include "engine/render/display.h"

namespace tilehaven::engine {
namespace {

// Of the screen's height: how far a press may wander and still be a click.
constexpr float DRAG_THRESHOLD = 0.01f;

// Asked for each press and for each point that the player aims at: the handlers are looked at in place, asking
// changes nothing.
Handle<SceneObject> FindTaker(const Handle<SceneObject>& hit, const PointerEvent& event) {
  for (SceneObject* object = hit.Get(); object; object = object->Parent().Get()) {
    for (int i = 0; i < object->ComponentCount(); ++i) {
      const auto* handler = dynamic_cast<const PointerHandler*>(&object->ComponentAt(i));
      if (handler && handler->IsLive() && handler->Takes(event)) return *object;
    }
  }
  return nullptr;
}

// An empty object is accepted and ignored, so callers pass on what FindTaker gives without a test.
void Send(const Handle<SceneObject>& object, const PointerEvent& event) {
  if (!object) return;
  // Who hears it is settled beforehand: a button that closes its screen must not silence the trigger beside it.
  std::vector<Handle<PointerHandler>> handlers = object->GetAll<PointerHandler>();
  std::erase_if(handlers, [&](const auto& handler) { return !handler->IsLive() || !handler->Takes(event); });
  for (const Handle<PointerHandler>& handler : handlers) {
    if (handler) Guard("a pointer handler", [&] { handler->OnPointer(event); });
  }
}

}  // namespace

PointerRouter::PointerRouter() { Input::Updated().Subscribe(this, &PointerRouter::Update); }

Handle<SceneObject> PointerRouter::PressTarget(Handle<SceneObject> hit) {
  // The event asked about has just its type, with positions left at zero.
  return FindTaker(std::move(hit), {.type = PointerEventType::Down});
}

// A movement in the same update as the release goes out before it, so a drag gets its final
// position as Drag before EndDrag.
void PointerRouter::Update() {
  if (Input::PointerWentDown()) {
    Press();
  } else if ((Input::PointerHeld() || Input::PointerWentUp()) && Input::PointerPosition() != lastPosition) {
    Move();
  }
  lastPosition = Input::PointerPosition();
  if (Input::PointerWentUp()) Release();

  if (Input::Wheel() != Vec2(0)) {
    const PointerEvent event = MakeEvent(PointerEventType::Wheel);
    Send(FindTaker(HitTest(event.position), event), event);
  }
}

void PointerRouter::Press() {
  pressPosition = Input::PointerPosition();
  hitAtPress = HitTest(pressPosition);
  pressed = PressTarget(hitAtPress);
  // `lastPressed` outlives the release, unlike `pressed`. A press on nothing stores empty here, so
  // the earlier object is told once and not again at the next press.
  if (const Handle<SceneObject> before = std::exchange(lastPressed, pressed); before && before != pressed) {
    for (const Handle<PointerHandler>& handler : before->GetAll<PointerHandler>()) {
      if (handler) Guard("a pointer handler", [&] { handler->OnPressedElsewhere(); });
    }
  }
  Send(pressed, MakeEvent(PointerEventType::Down));
}

void PointerRouter::Move() {
  if (!dragged) {
    const PointerEvent begin = MakeEvent(PointerEventType::BeginDrag);
    // On a screen 1080 pixels high the limit is 10.8: a move of 10 pixels from the press leaves
    // the click possible, one of 11 looks for a drag taker.
    if (glm::distance(begin.position, pressPosition) < DRAG_THRESHOLD * Display::Size().y) return;
    // The search starts from what lay under the press, not from what the pointer has reached
    // since. If nothing takes the drag, `dragged` stays empty and the press can still end as a
    // click.
    dragged = FindTaker(hitAtPress, begin);
    if (!dragged) return;
    hitAtPress = nullptr;
    // When another object takes the drag, such as a list around a button, the pressed one gets its
    // Up now and is forgotten, so Release sends it nothing more. If both are the same object, its
    // Up waits for Release.
    if (dragged != pressed) Send(std::exchange(pressed, nullptr), MakeEvent(PointerEventType::Up));
    Send(dragged, begin);
  }
  Send(dragged, MakeEvent(PointerEventType::Drag));
}

void PointerRouter::Release() {
  const Handle<SceneObject> target = std::exchange(pressed, nullptr);
  // Worked out before Up is sent, because a handler of Up may change the scene and so what a hit
  // test finds. Takers are compared rather than hits: pressing a button's label and releasing on
  // its icon is a click if both lead up to the button.
  const bool isClick = target && !dragged && PressTarget(HitTest(Input::PointerPosition())) == target;
  hitAtPress = nullptr;
  Send(target, MakeEvent(PointerEventType::Up));
  if (isClick) Send(target, MakeEvent(PointerEventType::Click));
  Send(std::exchange(dragged, nullptr), MakeEvent(PointerEventType::EndDrag));
}

PointerEvent PointerRouter::MakeEvent(PointerEventType type) const {
  return {type, Input::PointerPosition(), pressPosition, Input::Wheel()};
}

}  // namespace tilehaven::engine
