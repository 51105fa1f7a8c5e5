/*
 * Shows a message with running dots and an optional progress bar, and lets a graph change both
 * while the screen is open. The setters store new values in the option, and the label and slider
 * are drawn from there, at once if forced or else with the slow update. A routine only advances
 * the number of dots, which appears whenever the label is next written. The actions reach the
 * screen through Current, so they need no reference to it.
 */
#include "screens/shell/entry/splash_screen.h"

#include "engine/canvas/controls/slider.h"
#include "ui/screen/screen_actions.h"

namespace tilehaven::screens {

using namespace engine;

namespace {

constexpr int MAX_DOTS = 3;
constexpr double SECONDS_PER_DOT = 0.8;

class OpenSplashScreen final : public ui::OpenScreen<SplashScreenController> {
  DECLARE_CLASS(OpenSplashScreen, OpenScreen);

  StringParam message;
  BoolParam showSlider;
  FloatParam sliderPercentage;

 private:
  // The values follow the order of the option's fields. The percentage is held between 0 and 1, so
  // 1.4 becomes 1.
  Option BuildOption() override { return {message.Get(), showSlider.Get(), Clamp01(sliderPercentage.Get())}; }
};

// Changes the splash screen once, to show with its slow update, or else in every frame and at once.
class SplashScreenAction : public Action {
  DECLARE_CLASS(SplashScreenAction, Action);

  bool everyFrame = false;

 private:
  virtual void Change(SplashScreenController& splash) = 0;

  void OnEnter() final {
    // With everyFrame the action never finishes by itself: OnUpdate makes the changes for as long
    // as its state runs. Otherwise it finishes here and makes its single change by calling
    // OnUpdate directly.
    if (everyFrame) return;
    Finish();
    OnUpdate();
  }
  void OnUpdate() final {
    // With no splash screen open the change is dropped, and a single action has still finished, so
    // the graph is not held up.
    if (const auto splash = SplashScreenController::Current()) Change(*splash);
  }
};

class SetSplashScreenMessage final : public SplashScreenAction {
  DECLARE_CLASS(SetSplashScreenMessage, SplashScreenAction);

  StringParam message;

 private:
  // everyFrame doubles as the force flag: a message that may change in each frame is drawn at
  // once.
  void Change(SplashScreenController& splash) override { splash.SetMessage(message.Get(), everyFrame); }
};

class SetSplashScreenSlider final : public SplashScreenAction {
  DECLARE_CLASS(SetSplashScreenSlider, SplashScreenAction);

  BoolParam showSlider;
  FloatParam sliderPercentage;

 private:
  void Change(SplashScreenController& splash) override {
    splash.SetSlider(showSlider.Get(), Clamp01(sliderPercentage.Get()), everyFrame);
  }
};

DEFINE_CLASS(OpenSplashScreen, "Nimbra.Tilehaven.UI.OpenSplashScreen", FIELD(message), FIELD(showSlider),
             FIELD(sliderPercentage));
DEFINE_CLASS(SplashScreenAction, "Nimbra.Tilehaven.UI.SplashScreenAction", FIELD(everyFrame));
DEFINE_CLASS(SetSplashScreenMessage, "Nimbra.Tilehaven.UI.SetSplashScreenMessage", FIELD(message));
DEFINE_CLASS(SetSplashScreenSlider, "Nimbra.Tilehaven.UI.SetSplashScreenSlider", FIELD(showSlider),
             FIELD(sliderPercentage));

}  // namespace

DEFINE_CLASS(SplashScreenController, "Nimbra.Tilehaven.UI.SplashScreenController");

void SplashScreenController::Register(Registries& registries) {
  // SplashScreenAction is not listed, since it is abstract and only its two subclasses can be
  // created.
  ui::AddScreen<OpenSplashScreen, SetSplashScreenMessage, SetSplashScreenSlider>(registries);
}

void SplashScreenController::SetMessage(std::string message, bool forceUpdate) {
  // The value is stored even when nothing is drawn now, because the slow update reads it from
  // here.
  option.message = std::move(message);
  if (forceUpdate) UpdateLabel();
}

void SplashScreenController::SetSlider(bool show, float percentage, bool forceUpdate) {
  option.showSlider = show;
  option.sliderPercentage = percentage;
  if (forceUpdate) UpdateSlider();
}

void SplashScreenController::SlowUpdate() {
  UpdateLabel();
  UpdateSlider();
}

Routine SplashScreenController::CycleDots() {
  while (true) {
    // From 0 the count runs 1, 2, 3 and back to 0. At 0.8 seconds a step, a full round takes 3.2
    // seconds.
    dotCount = dotCount >= MAX_DOTS ? 0 : dotCount + 1;
    // The loop has no end of its own; the screen stops it when it is disabled and starts it again
    // when enabled. The count is kept between the two.
    co_await RealSeconds(SECONDS_PER_DOT);
  }
}

void SplashScreenController::UpdateLabel() {
  // An empty message gets no dots, which would otherwise run alone on the screen.
  Child("[Text]").SetText(option.message.empty() ? "" : option.message + std::string(dotCount, '.'));
}

void SplashScreenController::UpdateSlider() {
  // The value is set even while the slider is hidden, so it is already right when the slider
  // appears.
  Child("[Slider]").SetActive(option.showSlider).Get<Slider>()->SetValue(option.sliderPercentage);
}

}  // namespace tilehaven::screens
