// The catalogue of cosmetics: avatars, borders, frame backings, match effects, table designs and random rewards.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/ordered_map.h"
#include "base/shared.h"
#include "model/config/config.h"
#include "model/match/cosmetics.h"
#include "model/player/game_currency.h"

namespace tilehaven::model {

// The getters hand out the objects that the maps hold and not copies, so a change made through a
// result shows up in later lookups.
class ConfigAvatar : public ConfigSection<ConfigAvatar> {
  DECLARE_CLASS(ConfigAvatar, Config);

  // One shape for four kinds of cosmetic. The names below are aliases and not separate types, so
  // the compiler does not notice when one kind is passed for another.
  struct CosmeticProperties {
    DECLARE_STRUCT(CosmeticProperties);

    // 0 until it is set, unlike the 1 that the queries below give for a cosmetic without an entry.
    int64_t maxLevel{};
    int64_t replacementGems{};  // Given instead to a player who holds it at the highest level.
  };
  using AvatarProperties = CosmeticProperties;
  using FrameBackingProperties = CosmeticProperties;
  using MatchEffectProperties = CosmeticProperties;
  using TableDesignProperties = CosmeticProperties;

  // Not one of the aliases: it names a next border where the others have a gem amount.
  struct BorderTierProperties {
    DECLARE_STRUCT(BorderTierProperties);

    int64_t maxLevel{};
    // Held as text and not as a pointer, so following it takes another lookup, which may give
    // null.
    std::string nextTierBorder;
  };

  // Both this wrapper and the reward inside it are held by pointer, so each needs its own test for
  // null.
  struct RandomReward {
    DECLARE_STRUCT(RandomReward);

    Shared<GameCurrency> reward;
  };

  struct RandomRewardProperties {
    DECLARE_STRUCT(RandomRewardProperties);

    std::vector<Shared<RandomReward>> randomRewards;
    Shared<GameCurrency> replacementReward;
  };

  // Null for an avatar that is not configured; GetAvatarMaxLevel spares the caller that test.
  Shared<AvatarProperties> GetAvatarProperties(std::string_view avatar) const;
  Shared<BorderTierProperties> GetBorderTierProperties(std::string_view border) const;
  Shared<FrameBackingProperties> GetFrameBackingProperties(std::string_view frameBacking) const;
  Shared<RandomRewardProperties> GetRandomRewardProperties(std::string_view group) const;
  Shared<MatchEffectProperties> GetMatchEffectProperties(MatchEffectType type, std::string_view effect) const;
  Shared<MatchEffectProperties> GetMatchEffectProperties(std::string_view type, std::string_view effect) const;
  Shared<TableDesignProperties> GetTableDesignProperties(TableDesignType type, std::string_view design) const;
  // Ids only; the properties of each come from GetFrameBackingProperties.
  std::vector<std::string> getFrameBackingList() const;

  // 1 for a cosmetic that is not configured.
  int64_t GetAvatarMaxLevel(std::string_view avatar) const;
  int64_t GetMatchEffectMaxLevel(MatchEffectType type, std::string_view effect) const;
  int64_t GetMatchEffectMaxLevel(std::string_view type, std::string_view effect) const;
  int64_t GetTableDesignMaxLevel(TableDesignType type, std::string_view design) const;

  OrderedMap<std::string, std::vector<std::string>> configAvatarGroups;
  OrderedMap<std::string, Shared<AvatarProperties>> configAvatarProperties;
  OrderedMap<std::string, Shared<BorderTierProperties>> configBorderTiers;
  OrderedMap<std::string, Shared<FrameBackingProperties>> configFrameBackingProperties;
  // These two are by type name, then by id.
  OrderedMap<std::string, OrderedMap<std::string, Shared<MatchEffectProperties>>> configMatchEffectProperties;
  // The outer key is the enumerator's name. Renaming a member of TableDesignType would make its
  // lookups miss rows stored under the old name.
  OrderedMap<std::string, OrderedMap<std::string, Shared<TableDesignProperties>>> configTableDesignProperties;
  OrderedMap<std::string, Shared<RandomRewardProperties>> configRandomRewardGroups;
};

}  // namespace tilehaven::model
