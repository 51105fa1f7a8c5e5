#include "sim/player/matches/landmarks.h"

#include <utility>

#include "engine/canvas/controls/button.h"
#include "engine/scene/world.h"
#include "sim/driver/person.h"

namespace tilehaven::sim {

using engine::SceneObject;

namespace {

// The scene's buttons, surveyed again only once its structure has changed: most glances find it as it was.
const std::vector<Handle<SceneObject>>& ButtonsInScene() {
  static int64_t surveyed = -1;
  static std::vector<Handle<SceneObject>> buttons;
  const engine::World& world = engine::World::Current();
  if (std::exchange(surveyed, world.StructureVersion()) == world.StructureVersion()) return buttons;
  buttons.clear();
  // As FindAll would, in the scene's order, but by the class table, which a dynamic cast takes many times as long for.
  const ClassInfo& button = engine::Button::Class();
  world.Visit(engine::Inactive::Skip, [&](SceneObject& object) {
    for (int i = 0; i < object.ComponentCount(); ++i) {
      if (object.ComponentAt(i).GetClass().IsA(button)) buttons.emplace_back(object);
    }
  });
  return buttons;
}

}  // namespace

Landmarks::Landmarks(const Person& person) : person(person), buttons(ButtonsInScene()) {}

Handle<SceneObject> Landmarks::Button(std::string_view name) const {
  const size_t slash = name.find('/');
  const std::string_view ancestor = slash == name.npos ? "" : name.substr(0, slash);
  for (const Handle<SceneObject>& button : buttons) {
    if (button->Name() != name.substr(slash + 1)) continue;
    if (!ancestor.empty() && button->Path().find(ancestor) == std::string::npos) continue;
    if (person.CanClick(button)) return button;
  }
  return nullptr;
}

Handle<SceneObject> Landmarks::DialogButton() const {
  const Handle<SceneObject> accept = Button("[Ok btn]");
  return accept ? accept : Button("[Cancel btn]");
}

Handle<SceneObject> Landmarks::ResultExit() const {
  const Handle<SceneObject> exit = Button("Main Menu Btn");
  return exit ? exit : Button("[Buttons Container]/[Exit Btn]");
}

Handle<SceneObject> Landmarks::MenuButton() const {
  for (const std::string_view name :
       {"[Play Btn]", "[Enter Btn]", "[Btn Maingame]", "[Quick Play Btn]", "[Guest Login Btn]",
        "Language/[Confirm Btn]", "Register/[Cancel Btn]", "Popup/[Background]"}) {
    if (const Handle<SceneObject> button = Button(name)) return button;
  }
  // A stray tap in the menu may open any of its features; each has a way back.
  if (engine::World::Current().SceneName() != "Main Scene") return nullptr;
  for (const std::string_view name : {"[Close Btn]", "[Exit Btn]"}) {
    if (const Handle<SceneObject> button = Button(name)) return button;
  }
  return nullptr;
}

std::string Landmarks::Names() const {
  std::string names;
  for (const Handle<SceneObject>& button : buttons) {
    if (person.CanClick(button)) names += (names.empty() ? "" : ", ") + button->Name();
  }
  return names;
}

}  // namespace tilehaven::sim
