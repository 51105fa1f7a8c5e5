// One option of the chip boost screen: a boost or a number of swaps, and its price.
#pragma once

#include <cstdint>
#include <string>

#include "ui/screen/view_controller.h"

namespace tilehaven::match_screens {

class ChipBoostButtonViewController final : public ui::UIViewController {
  DECLARE_CLASS(ChipBoostButtonViewController, UIViewController);

  int Multiplier() const { return multiplier; }
  void SetMultiplier(int value);
  int64_t GemCost() const { return gemCost; }
  void SetGemCost(int64_t value);
  bool EnableSheen() const { return enableSheen; }
  void SetEnableSheen(bool value);

  std::string textFormat = "{0}";

 private:
  void OnFirstRun() override;
  void UpdateButtonLabel();
  void UpdateButtonSheen();

  int multiplier = 0;
  int64_t gemCost = 0;
  bool enableSheen = false;
};

}  // namespace tilehaven::match_screens
