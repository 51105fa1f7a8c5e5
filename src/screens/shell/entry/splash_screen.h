// The first thing that the player sees: the logo, a message with running dots, and perhaps a progress bar.
#pragma once

#include <string>

#include "ui/screen/screen.h"

namespace tilehaven::screens {

struct SplashScreenOption {
  std::string message;
  bool showSlider = false;
  float sliderPercentage = 0;  // From 0 to 1.
};

class SplashScreenController final : public ui::Screen<SplashScreenController, SplashScreenOption> {
  DECLARE_CLASS(SplashScreenController, Screen);

  static constexpr std::string_view TEMPLATE_NAME = "Splash Screen";
  static void Register(engine::Registries& registries);

  // Unless they are forced, these show with the next slow update.
  void SetMessage(std::string message, bool forceUpdate);
  void SetSlider(bool show, float percentage, bool forceUpdate);

 private:
  void OnEnable() override { StartRoutine(CycleDots()); }
  void OnDisable() override { StopAllRoutines(); }
  void Fill() override { UpdateLabel(); }
  void SlowUpdate() override;
  ui::TransitionStyle Transition() const override { return ui::TransitionStyle::None(); }

  engine::Routine CycleDots();
  void UpdateLabel();
  void UpdateSlider();

  int dotCount = 0;
};

}  // namespace tilehaven::screens
