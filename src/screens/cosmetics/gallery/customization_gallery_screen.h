// Where the player browses, previews and equips cosmetics: the avatars, frames and backings of the badge, each paged
// through its levels on a large badge, and the featured sets and pieces of the table, tried on a live table. It sends
// no request: an equip goes out through the option, and the graph makes it redraw once the player has changed.
#pragma once

#include <cstdint>
#include <string>

#include "base/ordered_map.h"
#include "core/cosmetics/match_customizable_controller.h"
#include "screens/cosmetics/gallery/table_preview.h"
#include "ui/screen/screen.h"

namespace tilehaven::engine {
class Toggle;
}

namespace tilehaven::match {
class MatchCustomizableHandler;
class Participant;
}  // namespace tilehaven::match

namespace tilehaven::views {
class PlayerAvatarFrameViewController;
}

namespace tilehaven::screens {

struct CustomizationGalleryScreenOption {
  // Kept for the graphs; the gallery has no way to the titles.
  Callback<> onTitleGalleryClicked;
  // The social-network picture is "fb".
  Callback<std::string> onEquipAvatar;
  Callback<std::string> onEquipBorder;
  Callback<std::string> onEquipFrameBacking;
  Callback<std::string> onEquipCustomizableSet;
  // "TOP" or "EDGE", and the skin group.
  Callback<std::string, std::string> onEquipTableDesign;
  // "WIN", "DISCARD", "KONG" or "TILE_BACKING", and the skin group.
  Callback<std::string, std::string> onEquipMatchEffect;
  Callback<> onClose;
};

class CustomizationGalleryScreenController final
    : public ui::Screen<CustomizationGalleryScreenController, CustomizationGalleryScreenOption> {
  DECLARE_CLASS(CustomizationGalleryScreenController, Screen);

  using CustomizableType = core::CustomizableType;

  static constexpr std::string_view TEMPLATE_NAME = "Customization Gallery Screen";
  static void Register(engine::Registries& registries);

  // Copies the option and draws nothing.
  void Initialize(const Option& value) override { option = value; }

  // Redraws from the player record.
  void OnPlayerUpdated();
  void PopulateGallery(const std::string& label);
  void ShowCustomizationCategoryButtons(const std::string& category);
  void ToggleInfoPanel(CustomizableType shownType, const std::string& skinName);
  void ShowTablePreview(bool fullScreen);

  // Handed to the info panels.
  bool HasAnimationsPlaying() const;
  void HideTablePreview();
  void SetPreviewSkin(CustomizableType shownType, const std::string& name, int64_t level, bool autoplayAnimation);
  void PreviewSkin();
  void ShowSetDetails(const std::string& name);

  const std::string& SelectedCategory() const { return selectedCategory; }
  const std::string& SelectedSubCategory() const { return selectedSubCategory; }
  bool IsPreviewingSkin() const { return isPreviewingSkin; }
  const TablePreview& Preview() const { return preview; }

 private:
  using Population = void (CustomizationGalleryScreenController::*)();

  void OnCreate() override;
  void OnFirstRun() override;
  void OnFrame() override;
  void OnDestroy() override;
  void Reinitialize(const Option& value) override { option = value; }
  void OnScreenDisappeared() override;

  void Bind() override;
  void SetUpInfoPanels();
  void ResetPreviewSkin();
  void UpdatePlayerBadge();
  void OnTablePreviewClicked();
  // What the info panel's equip button asks for, through the option.
  void Equip(CustomizableType type, const std::string& name);
  void SetUnlockProgress(std::string_view label, int64_t unlocked, int64_t total);
  // Switches it on, and makes it report even when it already was.
  static void SwitchOn(const Handle<engine::Toggle>& toggle);

  void PopulateFeatured();
  void PopulateHu() { PopulateTableType(CustomizableType::WIN, "[Hu Template]"); }
  void PopulateKong() { PopulateTableType(CustomizableType::KONG, "[Kong Template]"); }
  void PopulateDiscard() { PopulateTableType(CustomizableType::DISCARD, "[Discard Template]"); }
  void PopulateTableMat() { PopulateTableType(CustomizableType::TOP, "[Table Mat Template]"); }
  void PopulateTableEdge() { PopulateTableType(CustomizableType::EDGE, "[Table Edge Template]"); }
  void PopulateTileBacking() { PopulateTableType(CustomizableType::TILE_BACKING, "[Tile Backing Template]"); }
  void PopulateTableType(CustomizableType shownType, std::string_view templateName);

  void PopulateAvatars();
  void PopulateFrames();
  void PopulateFramesBacking();
  // Points the scroll view at the list and shows the preview's frame. True when the list is yet to be built.
  bool PrepareBadgeList(std::string_view content, bool& populated, bool backings);
  void CreateAvatarEntry(const std::string& avatar);
  void CreateFrameEntry(const std::string& frame);
  void CreateFrameBackingEntry(const std::string& backing);
  ui::Node CreateBadgeEntry(std::string_view templateName, std::string_view content, const std::string& name) const;
  using BadgePart = std::string (views::PlayerAvatarFrameViewController::*)() const;
  // Switches on the entry that the preview shows, and marks the entries of the same id as in use.
  void MarkInUse(const OrderedMap<std::string, Handle<engine::Toggle>>& toggles, const std::string& shown,
                 BadgePart part);

  void UpdateAvatarPreview(const std::string& avatar, int64_t level);
  void UpdateFramePreview(const std::string& frame, int64_t level);
  void UpdateFrameBackingPreview(const std::string& backing, int64_t level);
  void UpdateCurrentlyDisplayedAvatarFrame(const std::string& label);
  void UpdateBadgePreviewPagination(const std::string& id);
  void PageBadgePreview(int step);
  // "[Avatar Content]", "[Frame Content]" or "[Frame Backing Content]"; empty when none is shown.
  std::string ShownBadgeList() const;

  Handle<engine::Camera> mainCamera;
  Handle<engine::Camera> previewCamera;
  TablePreview preview;
  Handle<match::MatchCustomizableHandler> matchCustomizableHandler;
  std::string selectedCategory;
  std::string selectedSubCategory;
  OrderedMap<std::string, Population> galleryPopulation;
  OrderedMap<std::string, Handle<engine::Toggle>> avatarToggles;
  OrderedMap<std::string, Handle<engine::Toggle>> frameToggles;
  OrderedMap<std::string, Handle<engine::Toggle>> frameBackingToggles;
  Handle<views::PlayerAvatarFrameViewController> playerBadgePreview;
  Handle<match::Participant> tablePlayerBadgePreview;
  int32_t unlockedAvatarEntries = 0;
  int32_t totalAvatarEntries = 0;
  int32_t lockedFrameEntries = 0;
  int32_t totalFrameEntries = 0;
  int32_t lockedFrameBackingEntries = 0;
  int32_t totalFrameBackingEntries = 0;
  int64_t currentDisplayedAvatarLevel = 0;
  int64_t currentDisplayedFrameLevel = 0;
  int64_t currentDisplayedFrameBackingLevel = 0;
  bool avatarsPopulated = false;
  bool framesPopulated = false;
  bool frameBackingPopulated = false;
  std::string lastPopulatedCustomizableType;
  bool isPreviewingSkin = false;
  // From an equip press until the graph has applied its outcome.
  bool equipInHand = false;
  CustomizableType currentDisplayedCustomizableType = CustomizableType::Avatar;
  std::string currentlyDisplayedSkin;
};

}  // namespace tilehaven::screens
