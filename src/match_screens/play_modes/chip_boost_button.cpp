/*
 * Keeps a button's text and sheen in step with its values. The setters redraw only on a change,
 * and before the button has started they merely store the value; OnFirstRun then draws everything
 * once. A button can therefore be set up as soon as it is created.
 */
#include "match_screens/play_modes/chip_boost_button.h"

#include "base/format.h"
#include "engine/animation/animator.h"
#include "services/localization/localizable.h"

namespace tilehaven::match_screens {

DEFINE_CLASS(ChipBoostButtonViewController, "Nimbra.Tilehaven.UI.ChipBoostButtonViewController", FIELD(multiplier),
             FIELD(gemCost), FIELD(enableSheen), FIELD(textFormat));

void ChipBoostButtonViewController::SetMultiplier(int value) {
  if (std::exchange(multiplier, value) != value) UpdateButtonLabel();
}

void ChipBoostButtonViewController::SetGemCost(int64_t value) {
  if (std::exchange(gemCost, value) != value) UpdateButtonLabel();
}

void ChipBoostButtonViewController::SetEnableSheen(bool value) {
  if (std::exchange(enableSheen, value) != value) UpdateButtonSheen();
}

void ChipBoostButtonViewController::OnFirstRun() {
  Base::OnFirstRun();
  UpdateButtonLabel();
  UpdateButtonSheen();
}

void ChipBoostButtonViewController::UpdateButtonLabel() {
  if (!Started()) return;
  // With a format of "x{0}", a multiplier of 20 reads "x20". A price of exactly 0 is shown as a
  // word instead of a number.
  Child("[Multiplier]").SetText(Format(textFormat, multiplier));
  Child("[Cost]").SetText(gemCost == 0 ? services::Localizable::Localize("chipboost.option.free", {}, "Free")
                                       : ToText(gemCost));
}

void ChipBoostButtonViewController::UpdateButtonSheen() {
  // The animator is optional; a button without one simply has no sheen.
  if (const auto animator = Get<engine::Animator>(); animator && Started())
    animator->SetBool("enable_sheen", enableSheen);
}

}  // namespace tilehaven::match_screens
