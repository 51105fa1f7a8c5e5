/*
 * Takes a lobby's chip range and words it for a player with a given number of chips.
 */
#include "screens/shell/lobby/chip_limits.h"

#include "model/config/lobby.h"
#include "services/localization/localizable.h"
#include "views/rewards/short_amount.h"

namespace tilehaven::screens {

ChipLimits ChipLimits::Of(const model::Lobby& lobby) {
  const auto& range = lobby.lobbyChipRequirements;
  // A lobby without a range keeps the defaults, from 0 up with no maximum.
  return range ? ChipLimits{range->min, range->max} : ChipLimits{};
}

std::string ChipLimits::TextFor(int64_t chips) const {
  const std::string least = views::ShortenLargeNumber(min);
  if (chips < min) return least + " " + services::Localizable::Localize("lobby.required.label");
  // Having too many chips does not change the wording.
  return max < 0 ? "> " + least : least + "-" + views::ShortenLargeNumber(max);
}

}  // namespace tilehaven::screens
