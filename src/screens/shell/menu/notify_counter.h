// The red dot on a button, with the number of things that wait behind it.
#pragma once

#include "ui/screen/view_controller.h"

namespace tilehaven::engine {
struct Registries;
}

namespace tilehaven::screens {

class NotifyCounterViewController final : public ui::UIViewController {
  DECLARE_CLASS(NotifyCounterViewController, UIViewController);

  static void Register(engine::Registries& registries);

  // Draws the counter now. Otherwise a change shows with the next slow update.
  void UpdateCounter();

  int Counter = 0;

 private:
  void OnFirstRun() override;
  void SlowUpdate() override;

  int displayedCounter = 0;
};

}  // namespace tilehaven::screens
