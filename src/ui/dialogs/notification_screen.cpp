/*
 * Shows a dialog described by an option, which comes either from a flow-graph action or from the
 * static helpers for dialogs with one button. Filling writes the texts into the template and shows
 * or hides its buttons. Binding ties the two accept buttons to their callbacks and cancel to plain
 * closing. What onCancel does hangs on the closing itself, so an accept callback must not count on
 * being the only one to run.
 */
#include "ui/dialogs/notification_screen.h"

#include "base/run_state_fwd.h"
#include "engine/content/catalog.h"
#include "engine/scene/world.h"
#include "services/localization/localizable.h"
#include "ui/screen/screen_actions.h"

namespace tilehaven::ui {

using services::Localizable;

namespace {

class OpenNotificationScreen final : public OpenScreen<NotificationScreenController> {
  DECLARE_CLASS(OpenNotificationScreen, OpenScreen);

  StringParam title, message, acceptLabel, acceptOtherLabel, cancelLabel;
  // These defaults differ from the option's own, where all three buttons start hidden.
  bool showAcceptBtn = true;
  bool showAcceptOtherBtn = false;
  bool showCancelBtn = true;
  EventParam onAccept, onAcceptOther, onCancel;

 private:
  Option BuildOption() override {
    // C++ requires designated initializers in the order of the option's members, so a new member
    // goes in at the same place here.
    return {
        .title = title.Get(),
        .message = message.Get(),
        .showAcceptBtn = showAcceptBtn,
        .acceptBtnLabel = acceptLabel.Get(),
        .onAccept = Raises(onAccept),
        .showAcceptOtherBtn = showAcceptOtherBtn,
        .acceptOtherBtnLabel = acceptOtherLabel.Get(),
        .onAcceptOther = Raises(onAcceptOther),
        .showCancelBtn = showCancelBtn,
        .cancelBtnLabel = cancelLabel.Get(),
        .onCancel = Raises(onCancel),
    };
  }
};

DEFINE_CLASS(OpenNotificationScreen, "Nimbra.Tilehaven.UI.OpenNotificationScreen", FIELD(title), FIELD(message),
             FIELD(showAcceptBtn), FIELD(acceptLabel), FIELD(onAccept), FIELD(showAcceptOtherBtn),
             FIELD(acceptOtherLabel), FIELD(onAcceptOther), FIELD(showCancelBtn), FIELD(cancelLabel), FIELD(onCancel));

// Gives the helpers below a localized OK button, so that they differ only in their texts and in
// what accepting does.
void OpenStatusDialog(std::string title, std::string message, Callback<> onAccept) {
  NotificationScreenController::OpenWithOneButton(std::move(title), std::move(message),
                                                  Localizable::Localize("common.inform.ok.label", {}, "OK"),
                                                  std::move(onAccept));
}

}  // namespace

DEFINE_CLASS(NotificationScreenController, "Nimbra.Tilehaven.UI.NotificationScreenController");

// Registers the screen through its action, which names the controller as its template argument.
void NotificationScreenController::Register(engine::Registries& registries) {
  AddScreen<OpenNotificationScreen>(registries);
}

void NotificationScreenController::OpenWithOneButton(std::string title, std::string message, std::string label,
                                                     Callback<> onAccept) {
  // Members not named here keep their defaults, which leaves the other two buttons hidden.
  Open({.title = std::move(title),
        .message = std::move(message),
        .showAcceptBtn = true,
        .acceptBtnLabel = std::move(label),
        .onAccept = std::move(onAccept)},
       /*forceReopen=*/true, SetCloseOnEscape(false));
}

// The callback captures nothing, so it does not depend on an object that the scene change may take
// away.
void NotificationScreenController::OpenServerMaintenanceScreen() {
  OpenStatusDialog(
      Localizable::Localize("loc.splash.server_check.maintenance.title", {}, "Server under maintenance"),
      Localizable::Localize("common.maintenance.redirect.msg", {}, "Server under maintenance, please try again later."),
      {NO_OWNER, [] { PerRun<engine::Catalog>().LoadScene("Splash Scene"); }});
}

// The world is looked up when the button is pressed, not when the dialog opens.
void NotificationScreenController::OpenUnauthorizedScreen() {
  OpenStatusDialog(Localizable::Localize("common.error.title.label", {}, "Error"),
                   Localizable::Localize("ERR_UNAUTHORIZED", {}, "Unable to Authenticate."),
                   {NO_OWNER, [] { engine::World::Current().RequestQuit(); }});
}

void NotificationScreenController::Fill() {
  Child("[Title]").SetText(option.title);
  Child("[Message]").SetText(option.message);
  // These names have to agree with those in Bind: "Ok Other" leads to "[Ok Other btn]" and "[Ok
  // Other label]".
  FillDialogButton(*this, "Ok", option.showAcceptBtn, option.acceptBtnLabel, "Ok");
  FillDialogButton(*this, "Ok Other", option.showAcceptOtherBtn, option.acceptOtherBtnLabel, "Got It");
  FillDialogButton(*this, "Cancel", option.showCancelBtn, option.cancelBtnLabel, "Cancel");
}

void NotificationScreenController::Bind() {
  CloseAfter("[Ok btn]", &Option::onAccept);
  CloseAfter("[Ok Other btn]", &Option::onAcceptOther);
  // Needs no callback of its own, since OnScreenClosing runs onCancel.
  CloseOn("[Cancel btn]");
}

// The label is written even for a hidden button. The fallback is used as it is, without
// localizing.
void FillDialogButton(const ViewController& dialog, std::string_view name, bool shown, std::string_view label,
                      std::string_view fallback) {
  dialog.Child(Format("[{0} btn]", name)).SetActive(shown);
  dialog.Child(Format("[{0} label]", name)).SetText(label.empty() ? fallback : label);
}

}  // namespace tilehaven::ui
