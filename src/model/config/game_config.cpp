/*
 * Turns the compressed configuration text into a GameConfig. The bytes go through a one-entry
 * cache that holds the last text inflated, and the JSON is then parsed into new records on each
 * call. All callers share the cache, which guards its two values with a mutex.
 */
#include "model/config/game_config.h"

#include <mutex>

#include "base/fields.h"
#include "model/codec/codec_util.h"
#include "model/codec/json_util.h"
#include "model/config/announcement.h"
#include "model/config/config_achievement.h"
#include "model/config/config_advertisement.h"
#include "model/config/config_avatar.h"
#include "model/config/config_boss.h"
#include "model/config/config_currency.h"
#include "model/config/config_event.h"
#include "model/config/config_leaderboard.h"
#include "model/config/config_level.h"
#include "model/config/config_lobby.h"
#include "model/config/config_login_reward.h"
#include "model/config/config_mail.h"
#include "model/config/config_main.h"
#include "model/config/config_quest.h"
#include "model/config/config_rank.h"
#include "model/config/config_small_mary.h"
#include "model/config/config_tournament.h"
#include "model/config/season_counter.h"
#include "model/config/title_counter.h"

namespace tilehaven::model {

// Every member has an entry here. `GameConfig::Get` has a branch for each except `announcements`,
// which is a list and not a section.
DEFINE_CLASS(GameConfig, "com.qrv.mahjong.game.model.config.GameConfig", FIELD(configMain), FIELD(configLobby),
             FIELD(configCurrency), FIELD(configLevel), FIELD(configRank), FIELD(configEvent), FIELD(configLeaderboard),
             FIELD(configSmallMary), FIELD(configQuest), FIELD(configAchievement), FIELD(configMail),
             FIELD(configLoginReward), FIELD(configTournament), FIELD(configAdvertisement), FIELD(configBoss),
             FIELD(configAvatar), FIELD(seasonCounter), FIELD(titleCounter), FIELD(announcements));

namespace {

// Every login brings the configuration again, mostly the same text: the last one is kept inflated, and given again
// only for the same bytes. The records are read afresh each time, since their holders change them.
class LastInflated {
 public:
  std::optional<std::string> Inflate(std::string_view data) {
    {
      const std::lock_guard lock(mutex);
      // `json` is tested first because `data` starts empty and would equal an empty input before
      // anything had been inflated.
      if (json && data == this->data) return json;
    }
    // The lock is not held while inflating, so two threads may inflate the same text at once; the
    // later one stores its result over the other's.
    std::optional<std::string> inflated = CodecUtil::DecompressAsString(data);
    // A failure returns before the store, so the last good text stays cached.
    if (!inflated) return inflated;
    const std::lock_guard lock(mutex);
    // Bytes and text change under one lock, so a reader never pairs new bytes with old text.
    this->data = data;
    json = inflated;
    return inflated;
  }

 private:
  std::mutex mutex;
  std::string data;
  std::optional<std::string> json;
};

}  // namespace

Shared<GameConfig> GameConfig::FromData(std::optional<std::string_view> data) {
  static LastInflated last;
  const std::optional<std::string> json = data ? last.Inflate(*data) : std::nullopt;
  return json ? JsonUtil::FromJson<GameConfig>(*json) : nullptr;
}

}  // namespace tilehaven::model
