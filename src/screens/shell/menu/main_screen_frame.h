// The footer and the background of the menus, which are only pictures, and the slide that footer and header share.
#pragma once

#include "ui/screen/screen.h"

namespace tilehaven::screens {

enum class ScreenEdge { Top, Bottom };

// These move the screen's "[Screen Container]".
Handle<ui::ScreenTransitionGroup> SlideInFrom(ScreenEdge edge, ui::ScreenBase& screen);
Handle<ui::ScreenTransitionGroup> SlideOutTo(ScreenEdge edge, ui::ScreenBase& screen);

struct MainScreenFooterOption {};

class MainScreenFooterController final : public ui::Screen<MainScreenFooterController, MainScreenFooterOption> {
  DECLARE_CLASS(MainScreenFooterController, Screen);

  static constexpr std::string_view TEMPLATE_NAME = "Main Menu Footer Screen";
  static void Register(engine::Registries& registries);

 private:
  Handle<ui::ScreenTransitionGroup> GenerateOpenningTransition() override;
  Handle<ui::ScreenTransitionGroup> GenerateClosingTransition() override;
};

struct BackgroundScreenOption {};

class BackgroundScreenController final : public ui::Screen<BackgroundScreenController, BackgroundScreenOption> {
  DECLARE_CLASS(BackgroundScreenController, Screen);

  static constexpr std::string_view TEMPLATE_NAME = "Main Menu Background Screen";
  static void Register(engine::Registries& registries);

 private:
  ui::TransitionStyle Transition() const override { return ui::TransitionStyle::None(); }
};

}  // namespace tilehaven::screens
