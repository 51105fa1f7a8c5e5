// What a boss reward is, when the player presses it: one reward, or a group of avatars that one is drawn from; and the
// event's final tile backing as a line-up of all its levels, with the gems that replace one already held at its top.
#pragma once

#include <cstdint>
#include <string>

#include "core/events/boss_controller.h"
#include "engine/math.h"
#include "ui/screen/screen.h"

namespace tilehaven::screens {

struct BossRewardPopupScreenOption {
  Callback<> onClose;
  std::string currencyType;
  // Decimal; anything else reads as 0.
  std::string currencyAmountText;
  std::string currencyTypeDetail;
};

class BossRewardPopupScreenController final
    : public ui::Screen<BossRewardPopupScreenController, BossRewardPopupScreenOption> {
  DECLARE_CLASS(BossRewardPopupScreenController, Screen);

  using BossRewardPopupScreenOption = screens::BossRewardPopupScreenOption;

  static constexpr std::string_view TEMPLATE_NAME = "BossRewardPopupScreen";
  static void Register(engine::Registries& registries);

  void PopulateRandomAvatars(const std::string& avatarGroup);

 private:
  void Fill() override;
  void Bind() override;
};

struct BossTileBackingPopupScreenOption {
  Callback<> onClose;
  bool isBloodbath = false;
};

class BossTileBackingPopupScreenController final
    : public ui::Screen<BossTileBackingPopupScreenController, BossTileBackingPopupScreenOption> {
  DECLARE_CLASS(BossTileBackingPopupScreenController, Screen);

  using BossTileBackingPopupScreenOption = screens::BossTileBackingPopupScreenOption;

  static constexpr std::string_view TEMPLATE_NAME = "Reward Tile Backing Popup";
  static void Register(engine::Registries& registries);

 private:
  void Fill() override;
  void Bind() override;
};

class BossTileBackingLineUpViewController final : public ui::UIViewController {
  DECLARE_CLASS(BossTileBackingLineUpViewController, ui::UIViewController);

  void SetUp(const core::BossFinalRewardDetails& finalRewardDetails, int64_t levels);

  // Levels not yet within reach.
  engine::Color grey{92 / 255.0f, 92 / 255.0f, 92 / 255.0f, 1};
};

}  // namespace tilehaven::screens
