// After a match in a boss lobby: whether the boss fell, the winnings rolling up to their total with the chip boost,
// and the boss level reached with what the next one needs. The graph closes it.
#pragma once

#include <cstdint>

#include "ui/screen/screen.h"

namespace tilehaven::ui {
class NumberRoller;
}

namespace tilehaven::screens {

struct BossResultMilestoneScreenOption {
  bool isBloodBath = false;
  bool bossThemed = false;
};

class BossResultMilestoneScreenController final
    : public ui::Screen<BossResultMilestoneScreenController, BossResultMilestoneScreenOption> {
  DECLARE_CLASS(BossResultMilestoneScreenController, Screen);

  using BossResultMilestoneScreenOption = screens::BossResultMilestoneScreenOption;

  static constexpr std::string_view TEMPLATE_NAME = "Boss Milestone Prompt";
  static void Register(engine::Registries& registries);

  void AnimateChipBoost();
  void FinalizeWinningTotal();

 private:
  void Fill() override;

  int64_t totalWinnings = 0;
  int64_t winningsWithoutChipBoost = 0;
  Handle<ui::NumberRoller> winningsText;
};

// The result animation calls these at its chip-boost moments.
class BossResultAnimationController final : public engine::Component {
  DECLARE_CLASS(BossResultAnimationController, engine::Component);

  void AnimateChipBoost();
};

class BossResultChipBoostAnimationController final : public engine::Component {
  DECLARE_CLASS(BossResultChipBoostAnimationController, engine::Component);

  void AnimateChipBoostFinalValue();
};

}  // namespace tilehaven::screens
