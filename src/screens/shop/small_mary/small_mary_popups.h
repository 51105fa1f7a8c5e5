// The two plain screens beside the roulette: the tabs of its winners, which only report, and its rules.
#pragma once

#include "base/callback.h"
#include "ui/screen/screen.h"

namespace tilehaven::screens {

struct SmallMaryLeaderboardOption {
  // At every close.
  Callback<> onClose;
  // The type tabs.
  Callback<> onEvent, onPremium, onCommon;
  // The page buttons.
  Callback<> onNext, onPrevious;
};

class SmallMaryLeaderboardController final
    : public ui::Screen<SmallMaryLeaderboardController, SmallMaryLeaderboardOption> {
  DECLARE_CLASS(SmallMaryLeaderboardController, Screen);

  using SmallMaryLeaderboardOption = screens::SmallMaryLeaderboardOption;

  static constexpr std::string_view TEMPLATE_NAME = "Small Mary Leaderboard Screen";
  static void Register(engine::Registries& registries);

  void Initialize(const Option& value) override { option = value; }

 private:
  void Bind() override;
};

struct SmallMaryInfoPopupOption {
  // At every close.
  Callback<> onClose;
};

class SmallMaryInfoPopupController final : public ui::Screen<SmallMaryInfoPopupController, SmallMaryInfoPopupOption> {
  DECLARE_CLASS(SmallMaryInfoPopupController, Screen);

  using SmallMaryInfoPopupOption = screens::SmallMaryInfoPopupOption;

  static constexpr std::string_view TEMPLATE_NAME = "Small Mary Info Popup";
  static void Register(engine::Registries& registries);

  void Initialize(const Option& value) override { option = value; }

 private:
  void Bind() override { CloseOn("[Close Btn]"); }
};

}  // namespace tilehaven::screens
