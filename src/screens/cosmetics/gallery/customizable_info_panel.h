// Describes the entry that a screen has selected: its name and details, whether the player owns it, buttons that
// preview its levels, and the equip button. What the buttons do is the screen's, handed over in SetUp.
#pragma once

#include <cstdint>
#include <string>

#include "base/ordered_map.h"
#include "core/cosmetics/match_customizable_controller.h"
#include "ui/screen/view_controller.h"

namespace tilehaven::screens {

// The answer goes into its argument, which stays false when the screen is gone.
using HasAnimationsPlayingHandler = Callback<bool&>;
using OnExitBtnClickedHandler = Callback<>;
using SetPreviewSkinHandler = Callback<core::CustomizableType, std::string, int64_t, bool>;
using OnSetPreviewSkinHandler = Callback<>;
using OnDetailsBtnClickedHandler = Callback<std::string>;
using OnEquipHandler = Callback<core::CustomizableType, std::string>;

class MatchCustomizableInfoPanelViewController final : public ui::UIViewController {
  DECLARE_CLASS(MatchCustomizableInfoPanelViewController, ui::UIViewController);

  using CustomizableType = core::CustomizableType;

  // Once per panel, before it is used.
  void SetUp(HasAnimationsPlayingHandler hasAnimationsPlaying, OnExitBtnClickedHandler onExitBtnClicked,
             SetPreviewSkinHandler setPreviewSkin, OnSetPreviewSkinHandler onSetPreviewSkin,
             OnDetailsBtnClickedHandler onDetailsBtnClicked);

  void UpdateCustomizableInfo(CustomizableType shownType, const std::string& name, bool canEquip,
                              const OnEquipHandler& onEquip);
  void UpdateCustomizableInfo(CustomizableType shownType, const std::string& name, bool canEquip) {
    UpdateCustomizableInfo(shownType, name, canEquip, {});
  }
  void UpdateCustomizableInfo(CustomizableType shownType, const std::string& name, const OnEquipHandler& onEquip) {
    UpdateCustomizableInfo(shownType, name, true, onEquip);
  }
  // -1 hides every highlight.
  void ToggleButtonHighlight(int64_t shownLevel);
  void ShowExitPreviewBtn(bool isShow);

  bool playerOwnsSkin = false;
  CustomizableType type = CustomizableType::Avatar;
  // A web avatar's address stays as it came.
  std::string skinName;
  int64_t currentLevel = 1;
  int64_t nextLevel = 2;
  int64_t maxLevel = 1;
  OrderedMap<int64_t, Handle<engine::SceneObject>> levelButtonToggles;

 private:
  void OnFirstRun() override;

  bool Busy() const;
  void OnExitClicked();
  void OnLevelClicked(int64_t Self::* shownLevel);
  // Both give whether the entry can be equipped.
  bool ReadFeatured(const std::string& name);
  bool ReadTableLevels(const std::string& name);
  void ShowLevelButton(std::string_view button, std::string_view label, std::string_view key, int64_t shownLevel,
                       bool shown);
  void PreviewSet(const std::string& name);

  HasAnimationsPlayingHandler hasAnimationsPlaying;
  OnExitBtnClickedHandler onExitBtnClicked;
  SetPreviewSkinHandler setPreviewSkin;
  OnSetPreviewSkinHandler onSetPreviewSkin;
  OnDetailsBtnClickedHandler onDetailsBtnClicked;
  bool exitPreviewShown = false;
};

}  // namespace tilehaven::screens
