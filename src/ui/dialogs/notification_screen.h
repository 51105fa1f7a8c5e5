// The confirm dialog: a title, a message and up to three buttons.
#pragma once

#include <string>

#include "ui/screen/screen.h"

namespace tilehaven::ui {

// An empty label shows the button's fixed English one.
struct NotificationScreenOption {
  std::string title;
  std::string message;
  bool showAcceptBtn = false;
  std::string acceptBtnLabel;
  Callback<> onAccept;
  bool showAcceptOtherBtn = false;
  std::string acceptOtherBtnLabel;
  Callback<> onAcceptOther;
  bool showCancelBtn = false;
  std::string cancelBtnLabel;
  // Runs on every close, also after one of the other two.
  Callback<> onCancel;
};

class NotificationScreenController final : public Screen<NotificationScreenController, NotificationScreenOption> {
  DECLARE_CLASS(NotificationScreenController, Screen);

  static constexpr std::string_view TEMPLATE_NAME = "Confirm Screen";
  static constexpr std::string_view LOAD_FAILURE = "Cannot load NotitifationScreen catalog bundle";
  static void Register(engine::Registries& registries);

  // Replaces an open dialog with one whose only button is the only way on: it does not answer Back/Escape.
  static void OpenWithOneButton(std::string title, std::string message, std::string label, Callback<> onAccept);
  // Two such dialogs. Their button goes back to the splash scene, and quits.
  static void OpenServerMaintenanceScreen();
  static void OpenUnauthorizedScreen();

 private:
  void Fill() override;
  void Bind() override;
  void OnScreenClosing() override { option.onCancel(); }
  TransitionStyle Transition() const override { return TransitionStyle::Dialog(); }
};

// Fills "[<name> btn]" and "[<name> label]" of the confirm dialog's template.
void FillDialogButton(const ViewController& dialog, std::string_view name, bool shown, std::string_view label,
                      std::string_view fallback);

}  // namespace tilehaven::ui
