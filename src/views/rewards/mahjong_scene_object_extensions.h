// Draws a reward on an object that has a UIViewController: a currency or an avatar as an icon, a skin as its texture,
// an effect as its thumbnail. What the view has no display for, or the catalogue lacks, is drawn as its icon too.
//
// The displays, all optional, lie in "[Reward Container]": the icon "[Reward]", and the four containers named below
// with "[Tile Texture]"; "[Table Mat Texture]", "[Decal L]" and "[Decal R]"; and "[Table Edge Texture]".
#pragma once

#include <string>
#include <string_view>

#include "ui/screen/view_controller.h"

namespace tilehaven::model {
enum class CurrencyType;
}

namespace tilehaven::views {

class MahjongSceneObjectExtensions {
 public:
  static constexpr std::string_view fxTemplateContainerName = "[Custom FX Template Container]";
  static constexpr std::string_view tileBackingContainerName = "[Tile Backing Container]";
  static constexpr std::string_view tableMatContainerName = "[Table Mat Container]";
  static constexpr std::string_view tableEdgeContainerName = "[Table Edge Container]";

  // A `displayID` that names one of the reward display icons takes the place of the currency's own icon.
  static void SetRewardSprite(Handle<engine::SceneObject> object, std::string_view currencyType,
                              const std::string& currencyDetail, std::string_view displayID, int64_t displayLevel);
  // Both draw it at its highest level.
  static void SetRewardSprite(Handle<engine::SceneObject> object, model::CurrencyType currencyType,
                              const std::string& currencyDetail, std::string_view displayID = {});
  static void SetRewardMaxLevelSprite(Handle<engine::SceneObject> object, std::string_view currencyType,
                                      const std::string& currencyDetail, std::string_view displayID = {});

  static void HideContainerContents(const ui::ViewController& view);
};

}  // namespace tilehaven::views
