// A second confirm dialog, with two buttons, that can be open beside the first.
#pragma once

#include <string>

#include "ui/screen/screen.h"

namespace tilehaven::ui {

struct ReconnectingScreenOption {
  std::string title;
  std::string message;
  bool showAcceptBtn = false;
  std::string acceptBtnLabel;
  Callback<> onAccept;
  bool showCancelBtn = false;
  std::string cancelBtnLabel;
  // Runs on every close, also after onAccept.
  Callback<> onCancel;
};

class ReconnectingScreenController final : public Screen<ReconnectingScreenController, ReconnectingScreenOption> {
  DECLARE_CLASS(ReconnectingScreenController, Screen);

  static constexpr std::string_view TEMPLATE_NAME = "Confirm Screen";
  static void Register(engine::Registries& registries);

 private:
  void Fill() override;
  void Bind() override;
  void OnScreenClosing() override { option.onCancel(); }
  TransitionStyle Transition() const override { return TransitionStyle::Dialog(); }
};

}  // namespace tilehaven::ui
