// Keeps the local player's badge, level and experience bar in step with their record.
#pragma once

#include "ui/screen/view_controller.h"

namespace tilehaven::views {

class PlayerAvatarFrameViewController;
class PlayerResourceLabelViewController;

class PlayerBadgeViewController final : public ui::UIViewController {
  DECLARE_CLASS(PlayerBadgeViewController, ui::UIViewController);

 private:
  void OnFirstRun() override;
  void SlowUpdate() override;

  Handle<PlayerResourceLabelViewController> levelLabel;
  Handle<PlayerResourceLabelViewController> expLabel;
  Handle<PlayerAvatarFrameViewController> playerAvatar;
};

}  // namespace tilehaven::views
