/*
 * A flow action copies its texts, flags and events into the option; Fill then writes the title and
 * message and sets up both buttons. Accepting runs onAccept through CloseAfter, whereas cancelling
 * merely closes and leaves onCancel to the closing hook.
 */
#include "ui/dialogs/reconnecting_screen.h"

#include "ui/dialogs/notification_screen.h"
#include "ui/screen/screen_actions.h"

namespace tilehaven::ui {
namespace {

class OpenReconnectingScreen final : public OpenScreen<ReconnectingScreenController> {
  DECLARE_CLASS(OpenReconnectingScreen, OpenScreen);

  StringParam title, message, acceptLabel, cancelLabel;
  // Both flags start true here but false in the option, so content that sets neither gets two
  // buttons, while code that builds an option itself has to ask for each.
  bool showAcceptBtn = true;
  bool showCancelBtn = true;
  EventParam onAccept, onCancel;

 private:
  Option BuildOption() override {
    return {
        .title = title.Get(),
        .message = message.Get(),
        .showAcceptBtn = showAcceptBtn,
        .acceptBtnLabel = acceptLabel.Get(),
        .onAccept = Raises(onAccept),
        .showCancelBtn = showCancelBtn,
        .cancelBtnLabel = cancelLabel.Get(),
        .onCancel = Raises(onCancel),
    };
  }
};

DEFINE_CLASS(OpenReconnectingScreen, "Nimbra.Tilehaven.UI.OpenReconnectingScreen", FIELD(title), FIELD(message),
             FIELD(showAcceptBtn), FIELD(acceptLabel), FIELD(onAccept), FIELD(showCancelBtn), FIELD(cancelLabel),
             FIELD(onCancel));

}  // namespace

DEFINE_CLASS(ReconnectingScreenController, "Nimbra.Tilehaven.UI.ReconnectingScreenController");

void ReconnectingScreenController::Register(engine::Registries& registries) {
  AddScreen<OpenReconnectingScreen>(registries);
}

void ReconnectingScreenController::Fill() {
  Child("[Title]").SetText(option.title);
  Child("[Message]").SetText(option.message);
  FillDialogButton(*this, "Ok", option.showAcceptBtn, option.acceptBtnLabel, "Ok");
  FillDialogButton(*this, "Cancel", option.showCancelBtn, option.cancelBtnLabel, "Cancel");
}

void ReconnectingScreenController::Bind() {
  CloseAfter("[Ok btn]", &Option::onAccept);
  // CloseAfter with onCancel would run that callback twice, since OnScreenClosing calls it as
  // well.
  CloseOn("[Cancel btn]");
}

}  // namespace tilehaven::ui
