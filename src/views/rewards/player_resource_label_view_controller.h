// A balance that rolls to each new value. Optional children: "[Label]", "[Fill Bar]" (the share of the capacity) and
// "[Button]" (an add icon, shown while the view's own button is interactable).
#pragma once

#include <string>

#include "engine/tween/tween.h"
#include "ui/screen/view_controller.h"

namespace tilehaven::engine {
struct Registries;
}

namespace tilehaven::views {

class PlayerResourceLabelViewController final : public ui::UIViewController {
  DECLARE_CLASS(PlayerResourceLabelViewController, ui::UIViewController);

  // With the actions SetResourceLabel and RequestResourceLabelUpdate.
  static void Register(engine::Registries& registries);

  // Follows `Resource` and `Capacity` now.
  void RequestUpdateContent() { DoUpdate(); }
  // Shows `Resource` and `Capacity` without a roll.
  void ShowResourceNow();

  int64_t Resource = 0;
  int64_t Capacity = 0;
  // {0} is the value and {1} the capacity.
  std::string Format = "{0:#,##0}";
  // Whether it follows them by itself, at every slow update.
  bool ConstantUpdate = true;

 private:
  void OnFirstRun() override;
  void SlowUpdate() override;
  void DoUpdate();
  void Redraw();

  int64_t displayedResource = 0;
  int64_t desiredResource = 0;
  int64_t desiredCapacity = 0;
  Handle<engine::Button> btnComponent;
  engine::Tween ongoingTween;
};

}  // namespace tilehaven::views
