#include "sim/player/matches/landmarks.h"

#include <algorithm>
#include <span>
#include <utility>

#include "base/run_state.h"
#include "engine/canvas/canvas_system.h"
#include "engine/canvas/controls/button.h"
#include "engine/scene/world.h"
#include "sim/driver/person.h"

namespace tilehaven::sim {

using engine::SceneObject;

namespace {

using Layers = std::span<const engine::CanvasSystem::Layer>;

bool HasOwners(Layers layers, const std::vector<Handle<SceneObject>>& owners) {
  return std::ranges::equal(layers, owners,
                            [](const engine::CanvasSystem::Layer& layer, const Handle<SceneObject>& owner) {
                              return &layer.canvas->Owner() == owner.Get();
                            });
}

bool Holds(const std::vector<const SceneObject*>& objects, const SceneObject* object) {
  return std::ranges::find(objects, object) != objects.end();
}

// The scene's buttons that the pointer may reach, in the scene's order. A hit lies within the object of a canvas that
// the hit test searches, and a button is reached only by a hit within it or one that holds it: so a button that lies
// neither within such an object nor above one can never be clicked. The rest of the scene, most of it (the tiles, the
// services), is left out. Surveyed again only once the scene's structure or those canvases have changed.
// Shared with the landmarks of the moments that find it unchanged, which keep theirs when it is surveyed again.
Shared<const std::vector<Handle<SceneObject>>> ButtonsInScene() {
  static int64_t surveyed = -1;
  // The owners of the canvases that the pointer is searched in, in the order that the hit test gives them.
  static std::vector<Handle<SceneObject>> surveyedCanvases;
  static Shared<const std::vector<Handle<SceneObject>>> survey;
  const engine::World& world = engine::World::Current();
  const Layers layers = PerRun<engine::CanvasSystem>().SortedLayers();
  if (std::exchange(surveyed, world.StructureVersion()) == world.StructureVersion() &&
      HasOwners(layers, surveyedCanvases)) {
    return survey;
  }
  surveyedCanvases.clear();
  for (const engine::CanvasSystem::Layer& layer : layers) surveyedCanvases.emplace_back(layer.canvas->Owner());
  auto buttons = std::make_shared<std::vector<Handle<SceneObject>>>();

  // A few canvases and their few ancestors: a list is quicker to search than a set is to fill.
  std::vector<const SceneObject*> tops;
  std::vector<const SceneObject*> above;
  for (const Handle<SceneObject>& owner : surveyedCanvases) {
    tops.push_back(owner.Get());
    for (Handle<SceneObject> parent = owner->Parent(); parent && !Holds(above, parent.Get());) {
      above.push_back(parent.Get());
      parent = parent->Parent();
    }
  }
  // By the class table, which a dynamic cast takes many times as long for.
  const ClassInfo& button = engine::Button::Class();
  const auto take = [&](SceneObject& object) {
    for (int i = 0; i < object.ComponentCount(); ++i) {
      if (object.ComponentAt(i).GetClass().IsA(button)) buttons->emplace_back(object);
    }
  };
  // As the whole scene's visit would meet them, skipping what is switched off.
  const auto isOnTheWay = [&](const SceneObject& object) {
    return object.IsActive() && (Holds(tops, &object) || Holds(above, &object));
  };
  const auto walk = [&](const auto& self, SceneObject& object) -> void {
    if (Holds(tops, &object)) return object.Visit(engine::Inactive::Skip, take);
    take(object);
    for (int i = 0; i < object.ChildCount(); ++i) {
      if (isOnTheWay(object.ChildAt(i))) self(self, object.ChildAt(i));
    }
  };
  for (int i = 0; i < world.RootCount(); ++i) {
    if (isOnTheWay(world.RootAt(i))) walk(walk, world.RootAt(i));
  }
  return survey = std::move(buttons);
}

}  // namespace

Landmarks::Landmarks(const Person& person) : person(person), buttons(ButtonsInScene()) {}

Handle<SceneObject> Landmarks::Button(std::string_view name) const {
  const size_t slash = name.find('/');
  const std::string_view ancestor = slash == name.npos ? "" : name.substr(0, slash);
  for (const Handle<SceneObject>& button : *buttons) {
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
  for (const Handle<SceneObject>& button : *buttons) {
    if (person.CanClick(button)) names += (names.empty() ? "" : ", ") + button->Name();
  }
  return names;
}

}  // namespace tilehaven::sim
