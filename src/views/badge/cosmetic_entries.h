// Entries of lists of avatars and frames: an avatar with its level, and the cards that turn over to tell where an
// avatar or a frame comes from.
#pragma once

#include <string>
#include <string_view>

#include "ui/screen/view_controller.h"

namespace tilehaven::views {

class PlayerAvatarFrameViewController;

// Children: "[Reward Avatar]" and "[Status Label]". Set the level first: it redraws only the label.
class AvatarEntryViewController final : public ui::UIViewController {
  DECLARE_CLASS(AvatarEntryViewController, ui::UIViewController);

  const std::string& Avatar() const { return avatar; }
  void SetAvatar(std::string value);
  int64_t AvatarLevel() const { return avatarLevel; }
  void SetAvatarLevel(int64_t value);

 private:
  void OnFirstRun() override;
  void DrawAvatar();
  void DrawLevel();

  std::string avatar;
  int64_t avatarLevel = 0;
  bool awaitingInit = false;
};

// A badge on one side, "[Source]" with its "[Source Text]" on the other. "[Info Btn]" and "[Back Btn]" turn it over.
class CosmeticCard : public ui::UIViewController {
  DECLARE_CLASS(CosmeticCard, ui::UIViewController);

 protected:
  CosmeticCard() = default;

  // The result is empty when that child carries no badge.
  Handle<PlayerAvatarFrameViewController> SetUpCard(const std::string& name, std::string_view badgeName,
                                                    const std::string& sourceKey);

  ui::Node playerAvatar;

 private:
  void ToggleDisplay();
};

class AvatarRewardViewController final : public CosmeticCard {
  DECLARE_CLASS(AvatarRewardViewController, CosmeticCard);

  void Init(const std::string& avatarPath, int64_t level);
  // Init has written all there is to tell.
  void UpdateHowToGetText() {}
};

class FrameRewardViewController final : public CosmeticCard {
  DECLARE_CLASS(FrameRewardViewController, CosmeticCard);

  void Init(const std::string& frameID, int32_t level);
};

}  // namespace tilehaven::views
