// The local player's profile: a large badge with level and experience, and tabs of statistics, owned avatars and
// owned frames. A choice in a tab, the rename and the personalise buttons are reported; the graph does the rest.
// Opening it counts the owned frames as seen, for the header's red dot.
#pragma once

#include <string>

#include "ui/screen/screen.h"

namespace tilehaven::views {
class PlayerAvatarFrameViewController;
}

namespace tilehaven::screens {

struct PlayerProfileScreenOption {
  Callback<> onClose;
  Callback<> onUsernameEdit;
  // "fb" for the social network's picture.
  Callback<std::string> onAvatarEdit;
  Callback<std::string> onFrameEdit;
  Callback<> onPersonalizedBtnClicked;
};

class PlayerProfileScreenController final
    : public ui::Screen<PlayerProfileScreenController, PlayerProfileScreenOption> {
  DECLARE_CLASS(PlayerProfileScreenController, Screen);

  using PlayerProfileScreenOption = screens::PlayerProfileScreenOption;

  static constexpr std::string_view TEMPLATE_NAME = "Player Profile Screen";
  // The frames that the player owned when the profile was last shown.
  static constexpr std::string_view BORDER_COUNT_KEY = "player.borderCount";
  static void Register(engine::Registries& registries);

  // Shows that one of "[Tab Contents]" and hides the others.
  void ToggleTab(std::string_view content);
  void RefreshAvatars();
  void RefreshFrames();
  // Fills the value labels of an inner panel, those that the template has.
  void RefreshInnerPanel(std::string_view category);

  Handle<views::PlayerAvatarFrameViewController> playerAvatar;
  bool statsPopulated = false;
  Handle<engine::SceneObject> currentActiveProfileTab;

 private:
  // Again for each option: the badge, the level and the experience. The lists are built once.
  void Fill() override;
  void Bind() override;

  void PopulateStats();
  void StoreBorderCount();
  template <class Levels, class InUse, class Dress>
  void FillOwned(std::string_view list, std::string_view entryTemplate, const Levels& owned, const InUse& inUse,
                 Callback<std::string> Option::* onEdit, const Dress& dress);
  void HighlightTab(const Handle<engine::SceneObject>& tab);
};

}  // namespace tilehaven::screens
