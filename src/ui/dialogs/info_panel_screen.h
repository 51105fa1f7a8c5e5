// A small explanation that opens where the player tapped, and that any tap dismisses. Only code opens it.
#pragma once

#include <string>

#include "services/localization/localizable.h"
#include "ui/screen/screen.h"

namespace tilehaven::ui {

struct InfoPanelScreenOption {
  std::string infoTitleKey;
  std::string infoMsgKey;
  services::ParameterList infoMsgParams;
};

class InfoPanelScreenController final : public Screen<InfoPanelScreenController, InfoPanelScreenOption> {
  DECLARE_CLASS(InfoPanelScreenController, Screen);

  static constexpr std::string_view TEMPLATE_NAME = "Info Panel Screen";

 private:
  void Fill() override;
  void Bind() override;
  TransitionStyle Transition() const override { return TransitionStyle::Dialog(0.2f); }

  void MoveToPointer();
};

}  // namespace tilehaven::ui
