// A corner label for the network delay, kept across scenes. Nothing measures the delay, so it shows a dash.
#pragma once

#include "ui/screen/screen.h"

namespace tilehaven::screens {

struct PingOverlayOption {};

class PingOverlayController final : public ui::Screen<PingOverlayController, PingOverlayOption> {
  DECLARE_CLASS(PingOverlayController, Screen);

  static constexpr std::string_view TEMPLATE_NAME = "Ping Overlay";
  static constexpr std::string_view LOAD_FAILURE = "Cannot load PingOverlayScreen from catalog bundle";
  static void Register(engine::Registries& registries);

  void UpdatePing();

 private:
  void Fill() override;
  void Bind() override;
};

}  // namespace tilehaven::screens
