#include "ui/scene/ui_screen.h"

#include "base/run_state.h"
#include "engine/canvas/canvas.h"
#include "engine/tween/look_tweens.h"
#include "ui/scene/tween_presets.h"

namespace tilehaven::ui {

using namespace engine;

namespace {

// No search of the scene reaches stored templates, so screens list themselves.
std::vector<Handle<UIScreen>>& ExistingScreens() {
  struct Screens : std::vector<Handle<UIScreen>> {};
  Screens& screens = PerRun<Screens>();
  std::erase(screens, nullptr);
  return screens;
}

}  // namespace

DEFINE_CLASS(UIScreen, "UIScreen");

std::vector<Handle<UIScreen>> UIScreen::All() { return ExistingScreens(); }

UIScreen::UIScreen() { ExistingScreens().emplace_back(this); }

void UIScreen::Show(bool show, bool animate, float duration, float delay) {
  // The last call decides: a hide still fading must not switch off a screen shown since, nor a pop cut short leave
  // it at a size between.
  const bool fading = fade.IsRunning();
  fade.Kill();
  pop.Rewind();
  if (!animate) {
    if (fading) canvasGroup->SetAlpha(1);  // Not left halfway.
    return Owner().SetActive(show);
  }

  if (!canvasGroup) SetupCanvasGroup();
  Owner().SetActive(true);
  canvasGroup->SetAlpha(show ? 0 : 1);
  fade = FadeTo(canvasGroup, show ? 1 : 0, duration).Delay(delay);
  if (!show) fade.OnComplete(this, &UIScreen::Deactivate);
  // The preset halves what it is given, so each half lasts half the animation.
  pop = TweenPresets::PopScale(Owner(), 1.1f, duration, duration).Delay(delay);
  show ? OnShow() : OnHide();
}

void UIScreen::SetupCanvasGroup() { canvasGroup = Owner().GetOrAdd<CanvasGroup>(); }

}  // namespace tilehaven::ui
