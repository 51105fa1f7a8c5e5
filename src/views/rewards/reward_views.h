// Small views of a reward: its picture alone, a line with amount and description, and an icon with a short amount.
#pragma once

#include <string>
#include <string_view>

#include "model/fwd.h"
#include "ui/screen/view_controller.h"
#include "views/rewards/short_amount.h"

namespace tilehaven::views {

// Draws as MahjongSceneObjectExtensions does, and may be set up before it is first shown.
class RewardViewController final : public ui::UIViewController {
  DECLARE_CLASS(RewardViewController, ui::UIViewController);

  // An empty display id stands for the reward's detail.
  void SetUp(Shared<model::GameCurrency> newReward, int32_t level, std::string newDisplayID = {});
  void SetUp(Shared<model::GameCurrency> newReward, bool atMaxLevel, std::string newDisplayID = {});

  const Shared<model::GameCurrency>& Reward() const { return reward; }
  // The only setter that draws.
  void SetReward(Shared<model::GameCurrency> value);
  int32_t RewardLevel() const { return rewardLevel; }
  // Also clears MaxLevel.
  void SetRewardLevel(int32_t value);
  bool MaxLevel() const { return maxLevel; }
  void SetMaxLevel(bool value) { maxLevel = value; }
  const std::string& DisplayID() const { return displayID; }
  void SetDisplayID(std::string value) { displayID = std::move(value); }

  static std::string ShortenLargeNumber(int64_t number) { return views::ShortenLargeNumber(number); }

 private:
  void OnFirstRun() override;
  void Draw();

  int32_t rewardLevel = -1;
  bool maxLevel = false;
  Shared<model::GameCurrency> reward;
  std::string displayID;
  bool awaitingInit = false;
};

// Optional children: "[Graphic]", "[Amount]" and "[Description]".
class ItemDisplayViewController final : public ui::UIViewController {
  DECLARE_CLASS(ItemDisplayViewController, ui::UIViewController);

  int64_t Amount() const { return amount; }
  // 0 hides the label.
  void SetAmount(int64_t value);
  void SetImage(const std::string& library, const std::string& image);
  // The type completes the text key "common.currency.", so it is given in lower case.
  void SetItemType(const std::string& type, const std::string& prefix = {}, const std::string& suffix = {});
  void Darken();

 private:
  void OnFirstRun() override;
  void RefreshAmount();

  int64_t amount = 0;
};

// Children: "[Item Icon]" and "[Amount Label]".
class PackResourceViewController final : public ui::UIViewController {
  DECLARE_CLASS(PackResourceViewController, ui::UIViewController);

  // The icon is a key of the resource icons.
  void SetupPackResource(const std::string& iconName, int64_t amt);
  void SetupPackResourceWithMysteryAmount(const std::string& iconName);
  // An avatar is shown at the level at which the player owns it.
  void SetupPackResourceDetailed(const model::GameCurrency& gameCurrency);

  static std::string ShortenLargeNumber(int64_t number) { return views::ShortenLargeNumber(number); }

 private:
  void Show(const std::string& library, const std::string& iconName, std::string_view amount);
};

}  // namespace tilehaven::views
