// A part of the match table's UI that shows and hides itself with a fade and a pop. The menus' screens are built on
// ui/screen/ instead.
#pragma once

#include "engine/tween/tween.h"
#include "ui/scene/ui_screen_component.h"

namespace tilehaven::engine {
class CanvasGroup;
}

namespace tilehaven::ui {

class UIScreen : public UIScreenComponent {
  DECLARE_CLASS(UIScreen, UIScreenComponent);

  // Those of stored templates too, oldest first.
  static std::vector<Handle<UIScreen>> All();

  UIScreen();

  // Without animation it only switches its object, and runs no hook.
  void Show(bool show, bool animate, float duration = 0.3f, float delay = 0);
  void Show() { Show(true, true); }
  void Hide() { Show(false, true); }

  void SetupCanvasGroup();
  void Deactivate() { Owner().SetActive(false); }

 protected:
  // At the start of the animation.
  virtual void OnShow() {}
  virtual void OnHide() {}

  Handle<engine::CanvasGroup> canvasGroup;

 private:
  engine::Tween fade, pop;
};

}  // namespace tilehaven::ui
