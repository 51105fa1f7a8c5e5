/*
 * Registers the screens that cover a wait and gives two of them a life beyond their scene. Both
 * ask for that in their first run, after the base class has done its part. The message screen also
 * writes its title and text from the option that its opening action builds.
 */
#include "screens/shell/entry/transition_screens.h"

#include "ui/screen/screen_actions.h"

namespace tilehaven::screens {
namespace {

class OpenTransitionMessageScreen final : public ui::OpenScreen<TransitionMessageScreenController> {
  DECLARE_CLASS(OpenTransitionMessageScreen, OpenScreen);

  StringParam title, message;

 private:
  Option BuildOption() override { return {.title = title.Get(), .message = message.Get()}; }
};

DEFINE_CLASS(OpenTransitionMessageScreen, "Nimbra.Tilehaven.UI.OpenTransitionMessageScreen", FIELD(title),
             FIELD(message));
}  // namespace

DEFINE_CLASS(LoadingScreenController, "Nimbra.Tilehaven.UI.LoadingScreenController");
DEFINE_CLASS(TransitionScreenController, "Nimbra.Tilehaven.UI.TransitionScreenController");
DEFINE_CLASS(TransitionMessageScreenController, "Nimbra.Tilehaven.UI.TransitionMessageScreenController");
// The method is listed by name so that an animation clip's event can find it.
DEFINE_CLASS(ImageTransitionAnimationEvent, "Nimbra.Tilehaven.UI.ImageTransitionAnimationEvent",
             METHOD(ChangeLobbyImage));

void RegisterTransitionScreens(engine::Registries& registries) {
  // These two take no values, so the controller is registered directly. The message screen needs a
  // title and a message, and so goes through an opening action of its own.
  ui::AddScreen<LoadingScreenController>(registries);
  ui::AddScreen<TransitionScreenController>(registries);
  ui::AddScreen<OpenTransitionMessageScreen>(registries);
  // This is a plain component and not a screen, so it goes straight to the component registry.
  registries.components.Add<ImageTransitionAnimationEvent>();
}

void TransitionScreenController::OnFirstRun() {
  Base::OnFirstRun();
  Owner().KeepAcrossScenes();
}

void TransitionMessageScreenController::OnFirstRun() {
  Base::OnFirstRun();
  Owner().KeepAcrossScenes();
}

void TransitionMessageScreenController::Fill() {
  Child("[Title]").SetText(option.title);
  Child("[Message]").SetText(option.message);
}

}  // namespace tilehaven::screens
