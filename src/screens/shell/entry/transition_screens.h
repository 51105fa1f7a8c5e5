// The screens that cover a wait. The two transition screens outlive their scene, so the next one must close them.
#pragma once

#include <string>

#include "ui/screen/screen.h"

namespace tilehaven::screens {

struct LoadingScreenOption {};

class LoadingScreenController final : public ui::Screen<LoadingScreenController, LoadingScreenOption> {
  DECLARE_CLASS(LoadingScreenController, Screen);

  static constexpr std::string_view TEMPLATE_NAME = "Loading Screen";

 private:
  ui::TransitionStyle Transition() const override { return ui::TransitionStyle::Fade(0.25f); }
};

struct TransitionScreenControllerOption {};

class TransitionScreenController final
    : public ui::Screen<TransitionScreenController, TransitionScreenControllerOption> {
  DECLARE_CLASS(TransitionScreenController, Screen);

  static constexpr std::string_view TEMPLATE_NAME = "Transition Screen";
  static constexpr std::string_view LOAD_FAILURE = "Cannot load TransitionScreenController from catalog bundle";

 private:
  void OnFirstRun() override;
};

struct TransitionMessageScreenOption {
  std::string title;
  std::string message;
};

class TransitionMessageScreenController final
    : public ui::Screen<TransitionMessageScreenController, TransitionMessageScreenOption> {
  DECLARE_CLASS(TransitionMessageScreenController, Screen);

  static constexpr std::string_view TEMPLATE_NAME = "Transition Message Screen";

 private:
  void OnFirstRun() override;
  void Fill() override;
};

// Takes the event that a transition's clip may send halfway, which needs no answer.
class ImageTransitionAnimationEvent final : public engine::Component {
  DECLARE_CLASS(ImageTransitionAnimationEvent, Component);

  void ChangeLobbyImage() {}
};

void RegisterTransitionScreens(engine::Registries& registries);

}  // namespace tilehaven::screens
