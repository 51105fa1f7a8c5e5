#include "model/codec/record_classes.h"

#include "base/class_registry.h"
#include "model/codec/packets.h"
#include "model/config/announcement.h"
#include "model/config/config.h"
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
#include "model/config/config_notification.h"
#include "model/config/config_quest.h"
#include "model/config/config_rank.h"
#include "model/config/config_server_status.h"
#include "model/config/config_small_mary.h"
#include "model/config/config_tournament.h"
#include "model/config/game_config.h"
#include "model/config/lobby.h"
#include "model/config/season_counter.h"
#include "model/config/title_counter.h"
#include "model/match/match.h"
#include "model/match/match_action_prompt.h"
#include "model/match/match_meld.h"
#include "model/match/match_player.h"
#include "model/match/match_player_score.h"
#include "model/match/request_match_action.h"
#include "model/match/response_match_action.h"
#include "model/match/table.h"
#include "model/match/tile.h"
#include "model/messages/message_tables.h"
#include "model/player/achievement.h"
#include "model/player/game_currency.h"
#include "model/player/hall_of_fame.h"
#include "model/player/leaderboard.h"
#include "model/player/login_reward_group.h"
#include "model/player/mail.h"
#include "model/player/player.h"
#include "model/player/player_match_stats.h"
#include "model/player/quest.h"
#include "model/time/countdown.h"
#include "model/time/date_range.h"
#include "model/time/multi_countdown.h"

namespace tilehaven::model {
namespace {

void AddMessages(ClassRegistry& registry) {
  registry.Add<RequestMessage, ResponseMessage>();
  AddLeaderboardMessages(registry);
  AddLoginMessages(registry);
  AddMatchMessages(registry);
  AddPrivateRoomMessages(registry);
  AddProfileMessages(registry);
  AddRewardMessages(registry);
  AddShopMessages(registry);
  AddTableMessages(registry);
  // Declared beside the match, which the messages stand on.
  registry.Add<request::RequestMatchAction, response::ResponseMatchAction>();
}

// Of these only the configuration sections carry tags. The others are known so that a tag naming one is refused.
void AddRecords(ClassRegistry& registry) {
  registry.Add<Model, RequestPacket, ResponsePacket>();
  registry.Add<Match, MatchActionPrompt, MatchHint, MatchMeld, MatchKong, MatchPlayer, MatchPlayerScore, TablePlayer,
               Table, Tile>();
  registry
      .Add<Achievement, GameCurrency, HallOfFamePlayer, HallOfFame, HallOfChampion, SmallMaryWinner, ZarudazUvidazorizi,
           LeaderboardPlayer, LeaderboardReward, LoginRewardGroup, Mail, Player, PlayerMatchStats, Quest, QuestGroup>();
  registry.Add<Announcement, Config, ConfigAchievement, ConfigAdvertisement, ConfigAvatar, ConfigBoss, ConfigCurrency,
               Event, ConfigEvent, ConfigLeaderboard, ConfigLevel, ConfigLobby, ConfigLoginReward, ConfigMail,
               ConfigMain, ConfigNotification, ConfigQuest, ConfigRank, ConfigServerStatus, ConfigSmallMary,
               ConfigTournament, GameConfig, Lobby, SeasonCounter, TitleCounter>();
  registry.Add<Countdown, EventCountdown, DateRange, EventDateRange, MultiEventCountdown>();
}

}  // namespace

const ClassRegistry& RecordClasses() {
  static const ClassRegistry classes = [] {
    ClassRegistry registry;
    AddMessages(registry);
    AddRecords(registry);
    return registry;
  }();
  return classes;
}

}  // namespace tilehaven::model
