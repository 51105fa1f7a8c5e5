// The player's year: fan, placings, championships, biggest win and loss, the promotion code, and a personality drawn
// at random on the device that can be bought anew and shared as a picture. A small popup explains the code.
#pragma once

#include <string>

#include "model/fwd.h"
#include "ui/screen/screen.h"

namespace tilehaven::screens {

struct YearInReviewScreenOption {
  Callback<std::string> onBuyItem;  // Always "REFRESH_PERSONALITY".
  Callback<> onInfo;
  // By the exit button, and at every close.
  Callback<> onClose;
  // The picture is in place and the screen shows: the moment to capture it.
  Callback<> takeScreenshot;
  Callback<> onShare;
  Callback<> saveScreenshot;
};

class YearInReviewScreenController final : public ui::Screen<YearInReviewScreenController, YearInReviewScreenOption> {
  DECLARE_CLASS(YearInReviewScreenController, Screen);

  using YearInReviewScreenOption = screens::YearInReviewScreenOption;

  static constexpr std::string_view TEMPLATE_NAME = "YearInReviewScreen";
  static constexpr std::string_view LOAD_FAILURE = "Cannot load YearInReviewScreen from catalog bundle";
  static constexpr std::string_view CHARACTER_KEY = "yearInReview.character";
  static constexpr int CHARACTER_COUNT = 14;
  static void Register(engine::Registries& registries);

  void UpdateReview(const Shared<model::Player>& player);
  void UpdateCharacter();
  static void AssignNewCharacter();
  // The refresh, share and exit buttons.
  void ShowButtons(bool show);
  // The fractional part of the value to n significant digits.
  static float ConvertSignificantFigure(float value, int n);

  bool pendingScreenshot = false;

 private:
  void Fill() override;
  void Bind() override;
  void OnScreenAppeared() override;

  void ShowRankPlacing();
  void ShowWealthPlacing();
  void ShowChampionships(const model::Player& player);
  void Share();

  Shared<model::Player> player;
  float totalPlayers = 0;
};

struct YearInReviewRedemptionInfoScreenOption {
  Callback<> onClose;  // By the close button, and at every close.
};

class YearInReviewRedemptionInfoScreenController final
    : public ui::Screen<YearInReviewRedemptionInfoScreenController, YearInReviewRedemptionInfoScreenOption> {
  DECLARE_CLASS(YearInReviewRedemptionInfoScreenController, Screen);

  using YearInReviewRedemptionInfoScreenOption = screens::YearInReviewRedemptionInfoScreenOption;

  static constexpr std::string_view TEMPLATE_NAME = "Year In Review Redemption Info";
  static constexpr std::string_view LOAD_FAILURE = "Cannot load YearInReviewRedemptionInfoScreen from catalog bundle";
  static constexpr int MOST_REFERRALS_SHOWN = 10;
  static void Register(engine::Registries& registries);

 private:
  void Fill() override;
  void Bind() override;
};

}  // namespace tilehaven::screens
