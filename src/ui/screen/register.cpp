/*
 * Defines two graph actions, one that fetches a view's child by name and one that switches the
 * verbosity of UIScreenController, and registers them along with the screen components. Both
 * actions finish within OnEnter.
 */
#include "ui/screen/register.h"

#include "engine/graph/action.h"
#include "engine/registries.h"
#include "ui/screen/screen_stack.h"

namespace tilehaven::ui {

using namespace engine;

namespace {

class GetViewControllerChild final : public Action {
  DECLARE_CLASS(GetViewControllerChild, Action);

  SceneObjectParam sceneObject;
  StringParam childName;
  SceneObjectParam result;

 private:
  void OnEnter() override {
    // Going through Node makes a missing object yield an empty view here, where `->` would throw.
    const auto view = Node(sceneObject.Get()).Get<ViewController>();
    // The result is written even without a view, so no object from an earlier run stays in it.
    result.Set(view ? view->Child(childName.Get()) : nullptr);
    Finish();
  }
};

class ToggleUIScreenVerbose final : public Action {
  DECLARE_CLASS(ToggleUIScreenVerbose, Action);

  bool verbose = false;

 private:
  void OnEnter() override {
    UIScreenController::SetVerbose(verbose);
    Finish();
  }
};

DEFINE_CLASS(GetViewControllerChild, "UIToolKit.GetViewControllerChild", FIELD(sceneObject), FIELD(childName),
             FIELD(result));
DEFINE_CLASS(ToggleUIScreenVerbose, "UIToolKit.UIScreenController.ToggleUIScreenVerbose", FIELD(verbose));

}  // namespace

void RegisterScreenFramework(Registries& registries) {
  registries.components.Add<UIScreenController, UIScreenStack>();
  registries.actions.Add<GetViewControllerChild, ToggleUIScreenVerbose>();
}

}  // namespace tilehaven::ui
