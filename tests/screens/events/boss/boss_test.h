// The fixture of the boss screens' tests: a boss event that is open, four boss levels, a player at level 2, and the
// sounds that the screens post.
#pragma once

#include <string>
#include <vector>

#include "core/events/boss_controller.h"
#include "core/hub/hub.h"
#include "core/player/player_controller.h"
#include "model/config/config_boss.h"
#include "model/config/config_event.h"
#include "model/config/config_leaderboard.h"
#include "model/config/config_lobby.h"
#include "model/config/lobby.h"
#include "model/messages/leaderboard_messages.h"
#include "model/player/game_currency.h"
#include "model/player/quest.h"
#include "model/time/countdown.h"
#include "screens/shell/shell_test.h"
#include "services/sound/sound_manager.h"

namespace tilehaven::test {

// The constructor sets its defaults through helpers that a test can call again: Level and
// OpenEventFor replace the entry under the same key, so a later call wins over what is set here.
class BossTest : public ShellTest {
 protected:
  static constexpr const char* EVENT = "BOSS";

  BossTest() {
    config->configLobby->configLobbyNumByMinChips = {{0, 1}, {5000, 2}};
    config->configLobby->configLobbyNumByMajorRank = {{1, 1}, {2, 2}};
    for (const int number : {1, 2}) {
      // Writes into lobbies 1 and 2 of "NORMAL" without creating them, so the base fixture must
      // have put them into the configuration already. The base bets come to 2500 and 5000.
      const auto& lobby = config->configLobby->configLobbyMap["NORMAL"][number];
      lobby->lobbyMajorRankRequirement = number;
      lobby->lobbyBaseBet = number * 2500;
      lobby->lobbyChipBoostGemCosts = {{10, 5}, {50, 20}, {100, 60}};
    }
    Level(1, 1000, {Gems(200)});
    Level(2, 1000, {Gems(1500), Currency("STAMINA", "", 5)});
    Level(3, 2000, {Currency("AVATAR", "tiger", 1), Gems(3000), Gems(1'500'000)});
    Level(4, 3000, {Currency("TILE_BACKING", "Gold", 1)});
    // The player stands at 400 of the 1000 that level 2 requires, with 600 still to go.
    player->playerBossLevel = 2;
    player->playerBossProgress = 400;
    player->playerBossEndDate = platform.Clock().UtcNow() + TimeSpan::FromDays(2);
    // This avatar is also a reward of level 3, so the player already owns one before that level
    // pays it.
    player->playerAvatars["tiger"] = 1;
    config->configLeaderboard->configLeaderboardRankRewards["LEADERBOARD_BOSS"] = {
        {1, {Gems(9000)}}, {3, {Gems(5000)}}, {10, {Gems(2000)}}};
    OpenEventFor(TimeSpan::FromHours(-1), TimeSpan::FromHours(30));
    AnswerLeaderboard(5);
    engine::SceneObject::Create("Sound")->Add<services::SoundManager>();
    services::SoundManager::SoundEventPosted().Subscribe(
        {&listening, [this](const std::string& name) { sounds.push_back(name); }});
  }

  static Shared<model::GameCurrency> Currency(const std::string& type, const std::string& detail, int64_t amount) {
    return MakeShared<model::GameCurrency>(ParseEnum<model::CurrencyType>(type), detail, amount);
  }
  static Shared<model::GameCurrency> Gems(int64_t amount) { return Currency("GEMS", "", amount); }

  void Level(int level, int64_t requirement, model::CurrencyList rewards) {
    const auto properties = MakeShared<model::ConfigBoss::BossProperties>();
    properties->bossRequirement = requirement;
    properties->bossRewards = std::move(rewards);
    config->configBoss->configBossProperties[level] = properties;
  }

  // A window that started `sinceStart` ago, opens `toOpen` after its start and lasts three days.
  void OpenEventFor(TimeSpan sinceStart, TimeSpan openAfterStart) {
    // The offset is added to the present, so a start in the past needs a negative value: -1 hour
    // gives a start one hour ago.
    const DateTime start = platform.Clock().UtcNow() + sinceStart;
    const auto schedule =
        MakeShared<model::EventCountdown>(start, model::DurationType::HOURS, 72, model::RecurType::WEEKLY, 1, 1);
    schedule->eventOpenMillisAfterStart = static_cast<int64_t>(openAfterStart.TotalMilliseconds());
    // One hour in milliseconds, so the closing falls 71 hours after the start of the 72-hour
    // window.
    schedule->eventCloseMillisBeforeEnd = 3'600'000;
    const auto event = config->configEvent->configEvents[EVENT] = MakeShared<model::Event>();
    event->eventType = EVENT;
    event->eventDates = MakeShared<model::MultiEventCountdown>();
    event->eventDates->countdowns = {schedule};
  }

  // A negative rank leaves the player's row out of the reply.
  void AnswerLeaderboard(int rank, int64_t score = 1000) {
    // The lambda keeps its own copies of rank and score, as it runs when a request arrives, after
    // this method has returned.
    server.Answer<model::request::RequestLeaderboard, model::response::ResponseLeaderboard>(
        [rank, score](const auto&, auto& reply) {
          if (rank < 0) return;
          reply.responseLeaderboardPlayer = model::LeaderboardPlayer::Create();
          reply.responseLeaderboardPlayer->leaderboardRank = rank;
          reply.responseLeaderboardPlayer->leaderboardScore = score;
        });
  }

  // Of requirement 10, 20 and 30, each a level of the "Azure" backing.
  void AddFrameBackingQuests(int claimed, int64_t progress) {
    // The three quests share one progress, which decides how many are complete. With claimed 1 and
    // progress 20, the first is claimed, the second stands at 20 of 20 and the third at 20 of 30.
    const auto group = model::QuestGroup::Create();
    group->questGroupID = "FRAME_BACKING_QUESTS";
    group->questGroupDateRange =
        MakeShared<model::DateRange>(std::nullopt, platform.Clock().UtcNow() + TimeSpan::FromHours(50));
    for (int i = 3; i >= 1; --i) {  // Out of order: the screens sort them.
      const auto quest = MakeShared<model::Quest>();
      quest->questID = Format("backing-{0}", i);
      quest->questRequirement = 10 * i;
      quest->questProgress = progress;
      quest->questRewardsClaimed = i <= claimed;
      quest->questRewards = {Currency("FRAME_BACKING", "Azure", i)};
      group->quests[quest->questID] = quest;
    }
    // Emplacing again would drop the groups that are already there, so it is done only for a
    // player without any.
    if (!player->playerQuestGroups) player->playerQuestGroups.emplace();
    (*player->playerQuestGroups)["FRAME_BACKING_QUESTS"] = group;
  }

  // This and Record look their object up through the hub on each call, so a test sees what the hub
  // holds at that moment.
  core::BossController& Boss() { return *hub->BossController(); }
  model::Player& Record() { return *hub->Player()->Model(); }

  std::vector<std::string> sounds;
  // The sound subscription is tied to this member. Declared after sounds, it is destroyed first,
  // so the vector that the callback fills is still there while the subscription ends.
  Lifetime listening;
};

}  // namespace tilehaven::test
