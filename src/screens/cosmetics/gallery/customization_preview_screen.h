// One table customisable at one level on the live table, with the table info panel beside it in a view-only form.
// The panel's level buttons preview the other levels; its exit closes the screen.
#pragma once

#include <cstdint>
#include <string>

#include "core/cosmetics/match_customizable_controller.h"
#include "screens/cosmetics/gallery/table_preview.h"
#include "ui/screen/screen.h"

namespace tilehaven::match {
class MatchCustomizableHandler;
}

namespace tilehaven::screens {

class MatchCustomizableInfoPanelViewController;

struct CustomizationPreviewScreenOption {
  // "WIN", "DISCARD", "KONG", "TOP", "EDGE" or "TILE_BACKING".
  std::string customizableType;
  // The skin group.
  std::string name;
  // Shown as at least 1.
  int64_t level = 0;
  Callback<> onClose;
};

class CustomizationPreviewScreenController final
    : public ui::Screen<CustomizationPreviewScreenController, CustomizationPreviewScreenOption> {
  DECLARE_CLASS(CustomizationPreviewScreenController, Screen);

  using CustomizableType = core::CustomizableType;

  static constexpr std::string_view TEMPLATE_NAME = "Customization Preview Screen";
  static void Register(engine::Registries& registries);

  // A started screen sets itself up for it at once.
  void Initialize(const Option& value) override;

  bool HasAnimationsPlaying() const;
  void SetPreviewSkin(CustomizableType shownType, const std::string& name, int64_t level, bool autoplayAnimation);
  void PreviewSkin();
  void ShowTablePreview(bool fullScreen);
  void HideTablePreview();
  void ResetPreviewSkin();

  bool IsPreviewingSkin() const { return isPreviewingSkin; }
  const TablePreview& Preview() const { return preview; }

 private:
  void OnCreate() override;
  void OnFirstRun() override;
  void OnFrame() override;
  void OnDestroy() override;
  void OnScreenDisappeared() override;

  void SetUp();
  void OnTablePreviewClicked();

  Handle<engine::Camera> previewCamera;
  TablePreview preview;
  Handle<match::MatchCustomizableHandler> matchCustomizableHandler;
  Handle<MatchCustomizableInfoPanelViewController> infoPanelVC;
  bool isPreviewingSkin = false;
};

}  // namespace tilehaven::screens
