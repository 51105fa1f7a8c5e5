// One machine type on the small mary screen's type selection: its prizes, its countdown, and a way into the roulette
// of the machine of that type that runs now. Without one it is greyed out.
#pragma once

#include <string>
#include <vector>

#include "base/callback.h"
#include "engine/math.h"
#include "model/config/config_small_mary.h"
#include "ui/screen/view_controller.h"

namespace tilehaven::core {
class CountdownHandler;
}

namespace tilehaven::screens {

class SmallMaryRewardsAnimationViewController;

class SmallMaryBannerViewController final : public ui::UIViewController {
  DECLARE_CLASS(SmallMaryBannerViewController, UIViewController);

  void UpdateSmallMaryProperties();
  // With a machine id.
  void SetCallback(Callback<std::string> callback);
  void OnSmallMaryEnded() { UpdateSmallMaryProperties(); }

  const std::string& SmallMaryType() const { return smallMaryType; }
  const Shared<model::ConfigSmallMary::SmallMaryProperties>& SmallMaryProperties() const { return smallMaryProperties; }

 private:
  void OnFirstRun() override;

  void FindParts();
  void Clicked();
  void SetUpTimer();
  void ShowComingSoon();
  void ShowState(std::string_view key, std::string_view fallback);
  void EnableButton(bool enabled);

  std::string smallMaryType;
  engine::Color activeColor = engine::Color::White();
  engine::Color inactiveIconColor;
  engine::Color inactiveBGColor;
  engine::Color inactiveTextBGColor;
  engine::Color inactiveTitleTextColor;
  engine::Color inactiveColor;
  std::vector<Handle<engine::SceneObject>> activeSceneObjects;
  std::vector<Handle<engine::SceneObject>> inactiveSceneObjects;

  Shared<model::ConfigSmallMary::SmallMaryProperties> smallMaryProperties;
  Callback<std::string> onClick;
  Handle<SmallMaryRewardsAnimationViewController> animationVC;
  Handle<core::CountdownHandler> CountdownHandler;
  bool partsFound = false;
};

}  // namespace tilehaven::screens
