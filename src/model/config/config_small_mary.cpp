/*
 * Decides which machine is running, which slot record applies and what that slot pays. The basic
 * `GetReward` chooses between the normal, special and replacement rewards. The overload with a
 * player builds on it, and swaps a special cosmetic already held at its highest level for the
 * replacement. Levels come from the player, their limits from the avatar section of the
 * configuration.
 */
#include "model/config/config_small_mary.h"

#include <utility>

#include "base/enum_names.h"
#include "base/fields.h"
#include "base/format.h"
#include "model/codec/json_util.h"
#include "model/config/config_avatar.h"
#include "model/config/game_config.h"
#include "model/match/match.h"
#include "model/player/player.h"
#include "model/util/dictionary_util.h"

namespace tilehaven::model {
namespace {

// False for a reward that is no cosmetic.
bool HoldsAtMaxLevel(const Player& player, const ConfigAvatar& catalogue, const GameCurrency& reward) {
  const std::string& id = reward.currencyTypeDetail;
  if (reward.currencyType == EnumName(CurrencyType::AVATAR)) {
    return player.GetAvatarLevel(id) >= catalogue.GetAvatarMaxLevel(id);
  }
  if (reward.currencyType == EnumName(CurrencyType::BORDER)) {
    const auto tier = catalogue.GetBorderTierProperties(id);
    // A border without a tier entry counts as having one level, so holding it at level 1 is
    // enough.
    return player.GetBorderlevel(id) >= (tier ? tier->maxLevel : 1);
  }
  // The conversion yields no value for other currency types, which then fall through to the next
  // check.
  if (const auto type = Match::TableDesignTypeFromCurrencyTypeString(reward.currencyType)) {
    return player.GetTableDesignLevel(EnumName(*type), id) >= catalogue.GetTableDesignMaxLevel(*type, id);
  }
  if (const auto type = Match::MatchEffectTypeFromCurrencyTypeString(reward.currencyType)) {
    return player.GetMatchEffectLevel(EnumName(*type), id) >= catalogue.GetMatchEffectMaxLevel(*type, id);
  }
  return false;
}

}  // namespace

DEFINE_CLASS(ConfigSmallMary::SlotRewardProperties,
             "com.qrv.mahjong.game.model.config.ConfigSmallMary.SlotRewardProperties", FIELD(displayID),
             FIELD(isSpecial), FIELD(reward));

DEFINE_CLASS(ConfigSmallMary::SlotProperties, "com.qrv.mahjong.game.model.config.ConfigSmallMary.SlotProperties",
             FIELD(slot), FIELD(weight), FIELD(normalDisplayID), FIELD(specialDisplayID),
             FIELD(replacementSpecialDisplayID), FIELD(normalReward), FIELD(specialReward),
             FIELD(replacementSpecialReward));

DEFINE_CLASS(ConfigSmallMary::SmallMaryProperties,
             "com.qrv.mahjong.game.model.config.ConfigSmallMary.SmallMaryProperties", FIELD(smallMaryID),
             FIELD(smallMaryType), FIELD(smallMaryCountdown), FIELD(smallMaryTokenSpinCost),
             FIELD(smallMaryGemSpinCost), FIELD(smallMaryGuaranteedSpecialSpins), FIELD(smallMarySlots));

DEFINE_CLASS(ConfigSmallMary, "com.qrv.mahjong.game.model.config.ConfigSmallMary", FIELD(configSmallMaryProperties));

Shared<ConfigSmallMary::SlotRewardProperties> ConfigSmallMary::SlotProperties::GetReward(bool special,
                                                                                         bool replacement) const {
  // Chosen before `special` is looked at; the next step discards it when it does not apply.
  SlotRewardProperties picked = replacement
                                    ? SlotRewardProperties{replacementSpecialDisplayID, true, replacementSpecialReward}
                                    : SlotRewardProperties{specialDisplayID, true, specialReward};
  // `replacement` has no effect unless `special` is set. A missing replacement falls back to the
  // normal reward, not to the special one, and `isSpecial` then reads false, so callers can tell
  // what was really given.
  if (!special || !picked.reward) picked = {normalDisplayID, false, normalReward};
  // The result is never null, but its `reward` is when the slot has no normal reward to fall back
  // on.
  return MakeShared<SlotRewardProperties>(std::move(picked));
}

Shared<ConfigSmallMary::SlotRewardProperties> ConfigSmallMary::SlotProperties::GetReward(
    const Shared<Player>& player, const Shared<GameConfig>& config, bool special, bool replacement) const {
  const Shared<SlotRewardProperties> picked = GetReward(special, replacement);
  // Only a special request that does not already ask for the replacement can be swapped. The
  // reward check also guards the dereference below.
  if (!player || !special || replacement || !picked->reward) return picked;
  // Without a configured catalogue a newly created section stands in, so the level limits can
  // still be asked for.
  const Shared<ConfigAvatar> catalogue = config && config->configAvatar ? config->configAvatar : ConfigAvatar::Create();
  // The replacement is not tested against the player's levels in turn. If the slot has none, this
  // call gives the normal reward.
  return HoldsAtMaxLevel(*player, *catalogue, *picked->reward) ? GetReward(true, true) : picked;
}

std::string ConfigSmallMary::SlotProperties::ToString(bool special, bool replacement) const {
  // Uses the overload without a player, so the text shows the configured reward and not a swap
  // made for someone's collection.
  return Format("{0}:{1}", slot, JsonUtil::ToLogJson(*GetReward(special, replacement)));
}

bool ConfigSmallMary::SmallMaryProperties::IsSmallMaryOnGoing(std::optional<DateTime> now) const {
  // An unknown time or a missing countdown counts as not running.
  return now && smallMaryCountdown && smallMaryCountdown->IsCountdownOngoing(*now);
}

bool ConfigSmallMary::SmallMaryProperties::IsGuaranteedSpecial(int32_t spins) const {
  // The first test keeps 0 as "never"; without it, 0 spins would already satisfy the second. With
  // a setting of 10, 9 spins give false and 10 give true.
  return smallMaryGuaranteedSpecialSpins > 0 && spins >= smallMaryGuaranteedSpecialSpins;
}

Shared<ConfigSmallMary::SlotProperties> ConfigSmallMary::SmallMaryProperties::GetSlotProperties(int32_t slot) const {
  // With slots 1 and 5, slot 3 gives the record of 1; a slot below 1 gives null.
  return FloorEntry(smallMarySlots, slot).value;
}

Shared<ConfigSmallMary::SmallMaryProperties> ConfigSmallMary::GetSmallMaryProperties(std::string_view id) const {
  return configSmallMaryProperties.ValueOr(id);
}

Shared<ConfigSmallMary::SmallMaryProperties> ConfigSmallMary::GetOngoingSmallMaryPropertiesByType(std::string_view type,
                                                                                                  DateTime now) const {
  for (const auto& [id, machine] : configSmallMaryProperties) {
    // Null entries are skipped. If two machines of one type run at once, the one earlier in the
    // map wins, so the order of the entries matters.
    if (machine && machine->smallMaryType == type && machine->IsSmallMaryOnGoing(now)) return machine;
  }
  return nullptr;
}

}  // namespace tilehaven::model
