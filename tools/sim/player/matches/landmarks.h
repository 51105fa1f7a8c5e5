// Where the player is, told by the buttons that the pointer can reach.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/shared.h"
#include "engine/scene/scene_object.h"

namespace tilehaven::sim {

class Person;

// The active buttons of one moment. A name may have ancestors before it, as "Queue Screen/[Cancel Btn]" has.
class Landmarks {
 public:
  explicit Landmarks(const Person& person);

  // Each is empty unless the pointer can reach it.
  Handle<engine::SceneObject> Button(std::string_view name) const;
  Handle<engine::SceneObject> DialogButton() const;
  // The way from a result to the menu.
  Handle<engine::SceneObject> ResultExit() const;
  // Whatever leads on from a screen of the start-up or the menus.
  Handle<engine::SceneObject> MenuButton() const;

  // Of all that can be reached, for a report.
  std::string Names() const;

 private:
  const Person& person;
  Shared<const std::vector<Handle<engine::SceneObject>>> buttons;
};

}  // namespace tilehaven::sim
