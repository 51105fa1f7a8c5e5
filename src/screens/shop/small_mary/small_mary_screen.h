// The small mary roulette: a banner for each machine type, then the slots of the chosen type's machine with its cost,
// its countdown and the player's lucky points towards a guaranteed special. It never spins by itself: the draw button
// reports the machine, and the graph, once the server has picked a slot, has the screen spin to it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/callback.h"
#include "model/config/config_small_mary.h"
#include "ui/screen/screen.h"

namespace tilehaven::core {
class CountdownHandler;
}

namespace tilehaven::engine {
class Animator;
class Slider;
class Sprite;
}  // namespace tilehaven::engine

namespace tilehaven::ui {
class RewardSpinner;
}

namespace tilehaven::screens {

class SmallMaryBannerViewController;

struct SmallMaryScreenOption {
  Callback<> onInfoClicked;
  // The type of the machine shown; empty on the type selection.
  Callback<std::string> onSmallMaryWinnerHistoryClicked;
  // Customisable type name, item id and level.
  Callback<std::string, std::string, int> onPreviewCustomizable;
  // At every close.
  Callback<> onClose;
  // The id of the machine shown.
  Callback<std::string> smallMarySpin;
  Callback<> onNotifyGuaranteedSpecial;
};

class SmallMaryScreenController final : public ui::Screen<SmallMaryScreenController, SmallMaryScreenOption> {
  DECLARE_CLASS(SmallMaryScreenController, Screen);

  using SmallMaryScreenOption = screens::SmallMaryScreenOption;
  using Machine = model::ConfigSmallMary::SmallMaryProperties;

  static constexpr std::string_view TEMPLATE_NAME = "Small Mary Lobby";
  static void Register(engine::Registries& registries);

  // To the server's slot, counted from 1.
  void Spin(int rewardSlot);
  void ShowSmallMary(const std::string& smallMaryID);
  void HideSmallMary();
  bool IsAnimating() const override;
  void EnableButtons(bool enabled);

  const Shared<Machine>& SmallMaryProperties() const { return smallMaryProperties; }
  bool IsViewingRoulette() const { return isViewingRoulette; }

 private:
  void Fill() override;
  void Bind() override;
  void OnDestroy() override;

  void OnCloseClicked();
  void OnInfoClicked();
  void OnWinnerHistoryClicked();
  void OnDrawClicked();
  void OnPlayerUpdate();
  void OnSpinStopped();
  // What follows every spin, won or not: the held-back record, and the roulette drawn from it.
  void OnSpinEnded();

  void SetUpTimer();
  void OnSmallMaryEnded();
  void UpdateRouletteRewards();
  void UpdateTokenRequirement();
  void UpdateTokenCount();
  void UpdateDrawCost();
  void UpdateLuckyPointsBar(bool animate);

  Handle<ui::RewardSpinner> rewardSpinner;
  Handle<engine::Slider> luckyPointsSlider;
  Handle<core::CountdownHandler> CountdownHandler;
  Handle<engine::Animator> lobbyTransitionAnimator;
  Shared<engine::Sprite> greenButtonSprite;
  Shared<engine::Sprite> goldButtonSprite;
  Shared<Machine> smallMaryProperties;
  int64_t currentSmallMarySpins = 0;
  bool isRouletteAnimating = false;
  bool isViewingRoulette = false;
  std::vector<Handle<SmallMaryBannerViewController>> smallMaryBannerVCs;
  std::vector<int> specialRewardsIndices;
};

}  // namespace tilehaven::screens
