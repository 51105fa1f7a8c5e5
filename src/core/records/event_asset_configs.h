// The asset records that name an event's screens: tournaments, bloodbaths, bosses, and lobbies without a time limit.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/ordered_map.h"
#include "core/records/asset_config.h"

namespace tilehaven::core {

// What a tournament and a lobby without a time limit share.
class EventScreensAssetConfig : public AssetConfig {
  DECLARE_CLASS(EventScreensAssetConfig, AssetConfig);

  const std::string& EventID() const { return eventID; }
  const std::string& SubeventID() const { return subeventID; }
  // The content label of the event's assets.
  const std::string& TournamentTag() const { return eventTag; }
  const engine::TemplateRef& TournamentLobbyTemplateReference() const { return tournamentLobbyTemplateReference; }
  const engine::TemplateRef& TournamentRewardsTemplateReference() const { return tournamentRewardsTemplateReference; }
  const engine::TemplateRef& TournamentLeaderboardTemplateReference() const {
    return tournamentLeaderboardTemplateReference;
  }
  const engine::TemplateRef& TournamentInfoTemplateReference() const { return tournamentInfoTemplateReference; }
  const engine::TemplateRef& TournamentUpdatePromptTemplateReference() const {
    return tournamentUpdatePromptTemplateReference;
  }
  const std::string& TournamentFramePrefix() const { return tournamentFramePrefix; }

 protected:
  EventScreensAssetConfig() = default;

 private:
  std::string eventID;
  std::string subeventID;
  std::string eventTag;
  engine::TemplateRef tournamentLobbyTemplateReference;
  engine::TemplateRef tournamentRewardsTemplateReference;
  engine::TemplateRef tournamentLeaderboardTemplateReference;
  engine::TemplateRef tournamentInfoTemplateReference;
  engine::TemplateRef tournamentUpdatePromptTemplateReference;
  std::string tournamentFramePrefix;
};

class NonTimeLimitedLobbyAssetConfig final : public EventScreensAssetConfig {
  DECLARE_CLASS(NonTimeLimitedLobbyAssetConfig, EventScreensAssetConfig);
};

class TournamentAssetConfig : public EventScreensAssetConfig {
  DECLARE_CLASS(TournamentAssetConfig, EventScreensAssetConfig);

  // Straight from the catalogue, with no default to stand in. An empty id is never answered.
  static void GetLibrary(const std::string& eventID, bool themed, Callback<Handle<TournamentAssetConfig>> callback);
};

class BossAssetConfig : public TournamentAssetConfig {
  DECLARE_CLASS(BossAssetConfig, TournamentAssetConfig);

  struct BossTitleDetails {
    DECLARE_STRUCT(BossTitleDetails);

    std::string titleID;
    int64_t titleLevel = 0;
  };

  // What a boss's badge shows. A level of 0 or below leaves the badge's own.
  struct BossData {
    DECLARE_STRUCT(BossData);

    std::string bossName;  // A text key.
    std::string bossAvatar;
    std::string bossFrameType;
    int bossFrameLevel = 0;
    std::string bossFrameBackingType;
    int bossFrameBackingLevel = 0;
    std::string bossRankKey;
    std::vector<BossTitleDetails> bossTitles;
  };

  static OrderedMap<std::string, int64_t> GetBossTitlesAsMap(const BossData& bossData);

  const engine::TemplateRef& BossMatchOuttro() const { return bossMatchOuttro; }
  const BossData& MatchBoss1() const { return matchBoss1; }
  const BossData& MatchBoss2() const { return matchBoss2; }
  const BossData& GetBossDataBySeat(int seatIndex) const;

 private:
  engine::TemplateRef bossMatchOuttro;
  BossData matchBoss1;
  BossData matchBoss2;
};

// The screens that both kinds of bloodbath add.
class BloodbathScreens {
 public:
  const engine::TemplateRef& RevivePromptTemplateReference() const { return revivePromptTemplateReference; }
  const engine::TemplateRef& ResultsScreenTemplateReference() const { return resultsScreenTemplateReference; }
  const engine::TemplateRef& MatchHistoryTemplateReference() const { return matchHistoryTemplateReference; }

  // Null for a record of another kind.
  static const BloodbathScreens* Of(const Handle<AssetConfig>& config) {
    return dynamic_cast<const BloodbathScreens*>(config.Get());
  }

 protected:
  engine::TemplateRef revivePromptTemplateReference;
  engine::TemplateRef resultsScreenTemplateReference;
  engine::TemplateRef matchHistoryTemplateReference;
};

class BloodbathAssetConfig final : public TournamentAssetConfig, public BloodbathScreens {
  DECLARE_CLASS(BloodbathAssetConfig, TournamentAssetConfig);
};

class BossBloodbathAssetConfig final : public BossAssetConfig, public BloodbathScreens {
  DECLARE_CLASS(BossBloodbathAssetConfig, BossAssetConfig);
};

}  // namespace tilehaven::core
