#include "model/config/game_config.h"

#include "base/fields.h"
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

DEFINE_CLASS(GameConfig, "com.qrv.mahjong.game.model.config.GameConfig", FIELD(configMain), FIELD(configLobby),
             FIELD(configCurrency), FIELD(configLevel), FIELD(configRank), FIELD(configEvent), FIELD(configLeaderboard),
             FIELD(configSmallMary), FIELD(configQuest), FIELD(configAchievement), FIELD(configMail),
             FIELD(configLoginReward), FIELD(configTournament), FIELD(configAdvertisement), FIELD(configBoss),
             FIELD(configAvatar), FIELD(seasonCounter), FIELD(titleCounter), FIELD(announcements));

Shared<GameConfig> GameConfig::FromData(std::optional<std::string_view> data) {
  return JsonUtil::DecompressJson<GameConfig>(data);
}

}  // namespace tilehaven::model
