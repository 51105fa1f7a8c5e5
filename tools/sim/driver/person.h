// The steps that a person takes, made only of pointer and key events. Each step runs the frames that it needs, and
// throws an Error that says why when a person could not have taken it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/input/input.h"
#include "engine/scene/scene_object.h"

namespace tilehaven::sim {

class Stage;

// An object, or its name: "[Yes Btn]". "Shop Screen/[Close Btn]" is one of that name anywhere below a "Shop Screen".
// Of several with the name, the first that the pointer can reach is meant, or else the first that is visible.
struct Target {
  Target(const char* path) : path(path) {}
  Target(std::string_view path) : path(path) {}
  Target(std::string path) : path(std::move(path)) {}
  Target(Handle<engine::SceneObject> object) : object(std::move(object)) {}
  Target(engine::SceneObject& object) : object(object) {}

  std::string path;
  Handle<engine::SceneObject> object;
};

class Person {
 public:
  explicit Person(Stage& stage) : stage(stage) {}

  // Active, not faded out, and at least partly on the screen and within its masks. Empty when there is none.
  Handle<engine::SceneObject> FindVisible(const Target& target) const;
  bool Sees(const Target& target) const { return bool(FindVisible(target)); }
  // The reason, if there is one: missing, hidden, covered, not interactable, or nothing there takes a click.
  std::optional<std::string> WhyNotClickable(const Target& target) const;
  bool CanClick(const Target& target) const;
  // Whether a press would reach it, as for a drag, whether it takes a click or not.
  bool CanTouch(const Target& target) const;

  void Click(const Target& target);
  // Waits first until it can be clicked, as for a screen that is opening.
  void ClickWhenReady(const Target& target, double seconds = 10);
  // From a point of the target that is not covered. The pointer rests before it lets go, unless it flings.
  void Drag(const Target& target, engine::Vec2 pixels, bool fling = false);
  void Wheel(const Target& target, float notches);
  // Turns the wheel over the scroll view that holds the target until the target has come into view.
  void ScrollTo(const Target& target);

  // At screen points, whatever is there.
  void ClickAt(engine::Vec2 point);
  void DragBetween(engine::Vec2 from, engine::Vec2 to, bool fling = false);
  void PressAt(engine::Vec2 point);
  void MoveTo(engine::Vec2 point);
  void ReleaseAt(engine::Vec2 point);

  // Into the text field that was clicked.
  void Type(std::string text);
  void PressKey(engine::Key key, bool control = false, bool shift = false);

 private:
  void Do(engine::InputEvent event);

  Stage& stage;
};

}  // namespace tilehaven::sim
