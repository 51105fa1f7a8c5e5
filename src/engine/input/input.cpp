/*
 * Holds posted events in a queue and, at Phase::Input, applies a run of them to one per-run state
 * that the static getters read. Post touches the queue alone, so an event shows in no other getter
 * until Update has reached it. `position`, `held` and `keysHeld` carry over between updates, while
 * the edges, the wheel and the event list start afresh. `updated` is raised last, so its
 * subscribers read a finished frame.
 */
#include "engine/input/input.h"

#include <bitset>
#include <deque>
#include <vector>

#include "base/run_state.h"
#include "engine/input/hit_test.h"
#include "engine/scene/world.h"

namespace tilehaven::engine {
namespace {

using KeySet = std::bitset<256>;

bool IsIn(const KeySet& keys, Key key) {
  // A negative code becomes a huge size_t here and fails the range test, so it reads as not
  // pressed.
  const auto code = static_cast<size_t>(key);
  return code < keys.size() && keys[code];
}

struct InputState final : Tracked {
  InputState() { World::Current().On(Phase::Input).Subscribe(this, &InputState::Update); }

  void Update() {
    wentDown = wentUp = false;
    wheel = {};
    keysDown.reset();
    keysUp.reset();
    events.clear();
    // The test runs before each event, so a press or release is the last one taken. With move,
    // press, release queued, one update takes the move and the press, and the next takes the
    // release.
    while (!queue.empty() && !wentDown && !wentUp) {
      events.push_back(std::move(queue.front()));
      queue.pop_front();
      std::visit([this](const auto& event) { Apply(event); }, events.back());
    }
    updated.Raise();
  }

  void Apply(const PointerMove& event) { position = event.position; }
  void Apply(const WheelTurn& event) { wheel += event.notches; }
  void Apply(const TypedText&) {}

  void Apply(const PointerButton& event) {
    position = event.position;
    // A press while already held, or a release while not held, changes nothing and leaves the loop
    // running.
    if (std::exchange(held, event.down) != event.down) (event.down ? wentDown : wentUp) = true;
  }

  void Apply(const KeyStroke& event) {
    const auto code = static_cast<size_t>(event.key);
    // Releases are let through, so a printing key that was held when text entry began can still
    // come up.
    const bool isTyped = textEntry && event.down && event.key >= Key::Space && event.key < Key::Delete;
    if (code >= keysHeld.size() || isTyped || keysHeld[code] == event.down) return;
    keysHeld[code] = event.down;
    (event.down ? keysDown : keysUp).set(code);
  }

  std::deque<InputEvent> queue;
  std::vector<InputEvent> events;
  Vec2 position{};
  Vec2 wheel{};
  bool wentDown = false;
  bool held = false;
  bool wentUp = false;
  // Key strokes do not end an update. A key pressed and released within one is in both `keysDown`
  // and `keysUp`, and no longer in `keysHeld`.
  KeySet keysDown;
  KeySet keysHeld;
  KeySet keysUp;
  std::optional<Rect> textEntry;
  Event<> updated;
};

InputState& State() { return PerRun<InputState>(); }

}  // namespace

void Input::Post(InputEvent event) { State().queue.push_back(std::move(event)); }

Vec2 Input::PointerPosition() { return State().position; }
bool Input::PointerWentDown() { return State().wentDown; }
bool Input::PointerHeld() { return State().held; }
bool Input::PointerWentUp() { return State().wentUp; }
bool Input::PointerOverUi() { return bool(HitTest(PointerPosition())); }
Vec2 Input::Wheel() { return State().wheel; }

bool Input::KeyWentDown(Key key) { return IsIn(State().keysDown, key); }
bool Input::KeyHeld(Key key) { return IsIn(State().keysHeld, key); }
bool Input::KeyWentUp(Key key) { return IsIn(State().keysUp, key); }

// The span views a vector that the next Update clears, so it must not be kept across frames.
std::span<const InputEvent> Input::Events() { return State().events; }
std::optional<Rect> Input::TextEntry() { return State().textEntry; }
void Input::SetTextEntry(std::optional<Rect> area) { State().textEntry = area; }

Event<>& Input::Updated() { return State().updated; }

}  // namespace tilehaven::engine
