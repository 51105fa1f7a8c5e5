/*
 * Answers lookups in the catalogue of cosmetics. Avatars, borders, frame backings and random
 * rewards are found in one step by id, match effects and table designs in two, by type name and
 * then by id. Lookups that take an enum first turn it into its name, because the maps are keyed by
 * text. The queries for the highest level pass the result of these lookups to MaxLevelOf, which
 * deals with a missing cosmetic.
 */
#include "model/config/config_avatar.h"

#include "base/enum_names.h"
#include "base/fields.h"
#include "model/util/dictionary_util.h"

namespace tilehaven::model {
namespace {

// The 1 stands in for a missing entry only: an entry whose maxLevel is 0 gives 0. One helper is
// enough because the four cosmetic kinds are aliases of the same struct.
int64_t MaxLevelOf(const Shared<ConfigAvatar::CosmeticProperties>& cosmetic) {
  return cosmetic ? cosmetic->maxLevel : 1;
}

}  // namespace

DEFINE_CLASS(ConfigAvatar::CosmeticProperties, "com.qrv.mahjong.game.model.config.ConfigAvatar.CosmeticProperties",
             FIELD(maxLevel), FIELD(replacementGems));

DEFINE_CLASS(ConfigAvatar::BorderTierProperties, "com.qrv.mahjong.game.model.config.ConfigAvatar.BorderTierProperties",
             FIELD(maxLevel), FIELD(nextTierBorder));

DEFINE_CLASS(ConfigAvatar::RandomReward, "com.qrv.mahjong.game.model.config.ConfigAvatar.RandomReward", FIELD(reward));

DEFINE_CLASS(ConfigAvatar::RandomRewardProperties,
             "com.qrv.mahjong.game.model.config.ConfigAvatar.RandomRewardProperties", FIELD(randomRewards),
             FIELD(replacementReward));

DEFINE_CLASS(ConfigAvatar, "com.qrv.mahjong.game.model.config.ConfigAvatar", FIELD(configAvatarGroups),
             FIELD(configAvatarProperties), FIELD(configBorderTiers), FIELD(configFrameBackingProperties),
             FIELD(configMatchEffectProperties), FIELD(configTableDesignProperties), FIELD(configRandomRewardGroups));

Shared<ConfigAvatar::AvatarProperties> ConfigAvatar::GetAvatarProperties(std::string_view avatar) const {
  return configAvatarProperties.ValueOr(avatar);
}

// Borders have no query for the highest level with a fallback, so a caller has to test for null
// before it reads maxLevel.
Shared<ConfigAvatar::BorderTierProperties> ConfigAvatar::GetBorderTierProperties(std::string_view border) const {
  return configBorderTiers.ValueOr(border);
}

Shared<ConfigAvatar::FrameBackingProperties> ConfigAvatar::GetFrameBackingProperties(
    std::string_view frameBacking) const {
  return configFrameBackingProperties.ValueOr(frameBacking);
}

Shared<ConfigAvatar::RandomRewardProperties> ConfigAvatar::GetRandomRewardProperties(std::string_view group) const {
  return configRandomRewardGroups.ValueOr(group);
}

Shared<ConfigAvatar::MatchEffectProperties> ConfigAvatar::GetMatchEffectProperties(MatchEffectType type,
                                                                                   std::string_view effect) const {
  // Goes through the overload by name, so both forms read the same row.
  return GetMatchEffectProperties(EnumName(type), effect);
}

Shared<ConfigAvatar::MatchEffectProperties> ConfigAvatar::GetMatchEffectProperties(std::string_view type,
                                                                                   std::string_view effect) const {
  // An unknown type and an unknown effect of a known type both end in null, and the caller cannot
  // tell which it was.
  return DictionaryUtil::ChainGet<Shared<MatchEffectProperties>>(configMatchEffectProperties, type, effect);
}

Shared<ConfigAvatar::TableDesignProperties> ConfigAvatar::GetTableDesignProperties(TableDesignType type,
                                                                                   std::string_view design) const {
  // There is no overload by name for table designs, so the enum becomes a key here.
  return DictionaryUtil::ChainGet<Shared<TableDesignProperties>>(configTableDesignProperties, EnumName(type), design);
}

// The ids come in a list of their own, which stays as it is when the map changes later.
std::vector<std::string> ConfigAvatar::getFrameBackingList() const { return configFrameBackingProperties.Keys(); }

int64_t ConfigAvatar::GetAvatarMaxLevel(std::string_view avatar) const {
  return MaxLevelOf(GetAvatarProperties(avatar));
}

int64_t ConfigAvatar::GetMatchEffectMaxLevel(MatchEffectType type, std::string_view effect) const {
  return MaxLevelOf(GetMatchEffectProperties(type, effect));
}

// For a caller that holds the type as text. A name that matches no type ends at 1, just like an
// unknown effect.
int64_t ConfigAvatar::GetMatchEffectMaxLevel(std::string_view type, std::string_view effect) const {
  return MaxLevelOf(GetMatchEffectProperties(type, effect));
}

int64_t ConfigAvatar::GetTableDesignMaxLevel(TableDesignType type, std::string_view design) const {
  return MaxLevelOf(GetTableDesignProperties(type, design));
}

}  // namespace tilehaven::model
