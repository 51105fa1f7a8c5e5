// The bar across the top of the menus: the player's badge, level and balances, and the mail, news and settings buttons.
// Claimed rewards fly to it, and a graph can hold its numbers back until they arrive.
#pragma once

#include <string>
#include <string_view>

#include "ui/screen/screen.h"

namespace tilehaven::core {
class PlayerController;
}

namespace tilehaven::views {
class PlayerResourceLabelViewController;
}

namespace tilehaven::screens {

struct MainScreenHeaderOption {
  Callback<> onMailboxBtnClicked;
  Callback<> onNewsBtnClicked;
  Callback<> onSettingBtnClicked;
  Callback<> onPlayerProfileBtnClicked;
  Callback<> onAddChipsBtnClicked;
  Callback<> onAddGemsBtnClicked;
  Callback<> onAddStaminaBtnClicked;
  Callback<> onAddPrivateRoomKeysBtnClicked;
};

class MainScreenHeaderController final : public ui::Screen<MainScreenHeaderController, MainScreenHeaderOption> {
  DECLARE_CLASS(MainScreenHeaderController, Screen);

  static constexpr std::string_view TEMPLATE_NAME = "Main Menu Header Screen";
  static void Register(engine::Registries& registries);

  // Where a reward of that `CurrencyType` flies to: its balance's icon, or else the player's badge.
  Handle<engine::SceneObject> ResourceDisplayLabelByCurrencyType(std::string_view currencyTypeString) const;
  // Redraws the badge and its red dot.
  void UpdateHeaderProfile();

  // Whether each slow update refreshes the numbers.
  void SetAutoUpdate(bool isAutoUpdate) { autoUpdate = isAutoUpdate; }
  // The next slow update refreshes them in any case.
  void RequestUpdate() { forceUpdate = true; }

  // As it was before any graph raised the header.
  int originalSortOrder = 0;

 private:
  void OnCreate() override;
  void Fill() override { UpdateHeaderProfile(); }
  void Bind() override;
  void SlowUpdate() override;
  Handle<ui::ScreenTransitionGroup> GenerateOpenningTransition() override;
  Handle<ui::ScreenTransitionGroup> GenerateClosingTransition() override;

  ui::Node PlayerBadge() const;
  void ShowLevel(const core::PlayerController& player);
  void ShowBalances(const core::PlayerController& player);
  void ShowRegeneration(const core::PlayerController& player);
  void ExplainLevel();

  Handle<views::PlayerResourceLabelViewController> chipLabel, gemLabel, energyLabel, privateRoomKeysLabel;
  // The template's, which shows the capacity.
  std::string energyFormat;
  ui::Node energyRegenGroup;
  bool autoUpdate = true;
  bool forceUpdate = false;
};

}  // namespace tilehaven::screens
