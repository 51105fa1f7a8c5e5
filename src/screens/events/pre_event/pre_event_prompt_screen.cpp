/*
 * Shows a note of three texts and supplies the graph action that opens it. The action turns its
 * params into the screen's option, Fill writes the texts into the nodes that the layout has, and
 * closing raises the action's onClose event.
 */
#include "screens/events/pre_event/pre_event_prompt_screen.h"

#include "ui/screen/screen_actions.h"
#include "views/optional_child.h"

namespace tilehaven::screens {

namespace {

class OpenPreEventPromptScreen final : public ui::OpenScreen<PreEventPromptScreenController> {
  DECLARE_CLASS(OpenPreEventPromptScreen, OpenScreen);

  EventParam onClose;
  StringParam title, subtitle, message;

 private:
  // The params are read when the option is built, so the screen holds its own strings and doesn't
  // follow later changes to them.
  Option BuildOption() override {
    return {.title = title.Get(), .subtitle = subtitle.Get(), .message = message.Get(), .onClose = Raises(onClose)};
  }
};

DEFINE_CLASS(OpenPreEventPromptScreen, "Nimbra.Tilehaven.UI.OpenPreEventPromptScreen", FIELD(onClose), FIELD(title),
             FIELD(subtitle), FIELD(message));

}  // namespace

DEFINE_CLASS(PreEventPromptScreenController, "Nimbra.Tilehaven.UI.PreEventPromptScreenController");

void PreEventPromptScreenController::Register(engine::Registries& registries) {
  ui::AddScreen<OpenPreEventPromptScreen>(registries);
}

void PreEventPromptScreenController::Fill() {
  views::WriteIfPresent(Child("[Title Label]"), option.title);
  views::WriteIfPresent(Child("[Subtitle]"), option.subtitle);
  views::WriteIfPresent(Child("[Message]"), option.message);
}

}  // namespace tilehaven::screens
