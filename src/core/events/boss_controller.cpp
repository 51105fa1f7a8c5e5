/*
 * Compares the player's live boss progress with a snapshot stored as JSON in the preferences, and
 * works out the top level and the last rewards from the boss configuration. Each query reads the
 * player model afresh, so nothing is held in the component itself. The snapshot changes only when
 * a caller caches or clears it, or when reading finds it unusable. The two boss events have
 * separate keys, player fields and level tables, so one flag has to be passed consistently through
 * a sequence of calls.
 */
#include "core/events/boss_controller.h"

#include <algorithm>

#include "base/log.h"
#include "base/run_state_fwd.h"
#include "core/hub/configured.h"
#include "core/player/player_controller.h"
#include "model/codec/json_util.h"
#include "model/config/config_avatar.h"
#include "model/config/config_boss.h"
#include "model/config/game_config.h"
#include "model/player/player.h"
#include "model/util/saturate.h"
#include "platform/preferences.h"

namespace tilehaven::core {
namespace {

std::string_view KeyOf(bool bloodbath) {
  return bloodbath ? BossController::bossBloodbathCacheKey : BossController::cacheKey;
}

CachedBossProgress CurrentProgress(bool bloodbath) {
  const Shared<model::Player> player = GameClient::Current()->Player()->Model();
  if (bloodbath) {
    return {player->playerBossBloodBathLevel, player->playerBossBloodBathProgress, player->playerBossBloodBathEndDate};
  }
  return {player->playerBossLevel, player->playerBossProgress, player->playerBossEndDate};
}

// An unreadable text is logged and treated as no snapshot, so that a damaged preference cannot
// stop the screens.
std::optional<CachedBossProgress> ParseSnapshot(std::string_view json) {
  try {
    return model::JsonUtil::FromJson<std::optional<CachedBossProgress>>(json);
  } catch (const FormatError& error) {
    log::Warning("Dropping unreadable boss progress: {0}", error.what());
    return std::nullopt;
  }
}

}  // namespace

DEFINE_CLASS(CachedBossProgress, "CachedBossProgress", FIELD(level), FIELD(progress), FIELD(bossEndDate));
DEFINE_CLASS(BossController, "BossController");

void BossController::CacheCurrentBossProgress(bool bloodbath) const {
  Use<platform::Preferences>().SetString(KeyOf(bloodbath), model::JsonUtil::ToJson(CurrentProgress(bloodbath)));
}

void BossController::ClearCachedBossProgress(bool bloodbath) const {
  Use<platform::Preferences>().DeleteKey(KeyOf(bloodbath));
}

std::optional<CachedBossProgress> BossController::GetCachedBossProgress(bool bloodbath) const {
  const std::string json = Use<platform::Preferences>().GetString(KeyOf(bloodbath));
  if (json.empty()) return std::nullopt;
  const std::optional<CachedBossProgress> snapshot = ParseSnapshot(json);
  // The end date must match the running event's. Otherwise levels of two different events would be
  // compared, and the old snapshot is deleted instead.
  if (snapshot && snapshot->bossEndDate == CurrentProgress(bloodbath).bossEndDate) return snapshot;
  ClearCachedBossProgress(bloodbath);
  return std::nullopt;
}

bool BossController::PlayerProgressUpdated(bool bloodbath) const {
  const std::optional<CachedBossProgress> snapshot = GetCachedBossProgress(bloodbath);
  const CachedBossProgress now = CurrentProgress(bloodbath);
  // Without a usable snapshot there is nothing to compare with, so the answer is no.
  return snapshot && (snapshot->level != now.level || snapshot->progress != now.progress);
}

bool BossController::DidPlayerAchieveNewBossMilestone(bool bloodbath) const {
  const std::optional<CachedBossProgress> snapshot = GetCachedBossProgress(bloodbath);
  const CachedBossProgress now = CurrentProgress(bloodbath);
  // With a snapshot at level 2 and the player now at 3, a milestone was reached. Without one,
  // progress 0 above level 1 is taken as having just moved up: level 3 with progress 0 gives true,
  // level 3 with progress 5 gives false.
  return snapshot ? snapshot->level < now.level : now.progress == 0 && now.level > 1;
}

int BossController::GetBossMaxLevel(bool bloodbath) const {
  const Shared<model::ConfigBoss> boss = Configured<model::ConfigBoss>();
  // Without a level there is nothing to reach.
  if (!boss) return 1;
  const auto& levels = bloodbath ? boss->configBossBloodBathProperties : boss->configBossProperties;
  if (levels.empty()) return 1;
  // One past the last configured level: if that is 10, a player who has finished it stands at 11.
  // The sum is made in 64 bits so that the largest int cannot overflow before it is brought back
  // into range.
  return model::Saturate<int>(int64_t{std::prev(levels.end())->first} + 1);
}

bool BossController::IsPlayerCompleteAllMilestones(bool bloodbath) const {
  return CurrentProgress(bloodbath).level == GetBossMaxLevel(bloodbath);
}

model::CurrencyList BossController::GetBossFinalRewards(bool bloodbath) const {
  const Shared<model::ConfigBoss> boss = Configured<model::ConfigBoss>();
  if (!boss) return {};
  // Undoes the one added by GetBossMaxLevel: a top level of 11 looks up the rewards of level 10.
  const auto last = boss->GetBossProperties(GetBossMaxLevel(bloodbath) - 1, bloodbath);
  return last ? last->bossRewards : model::CurrencyList();
}

BossFinalRewardDetails BossController::GetBossFinalRewardDetails(bool bloodbath) const {
  const model::CurrencyList rewards = GetBossFinalRewards(bloodbath);
  // A null in the list is no reward.
  const auto first = std::ranges::find_if(rewards, [](const auto& reward) { return reward != nullptr; });
  if (first == rewards.end()) return {};
  BossFinalRewardDetails details{.gameCurrency = *first};
  const std::string& type = details.gameCurrency->currencyType;
  const std::string& id = details.gameCurrency->currencyTypeDetail;
  // Only a tile backing can be replaced, and only when the player has it maxed; any other first
  // reward is returned as it is.
  if (type != EnumName(model::CurrencyType::TILE_BACKING)) return details;
  if (!GameClient::Current()->Player()->IsPlayerMaxedMatchEffect(type, id)) return details;
  const Shared<model::ConfigAvatar> avatars = Configured<model::ConfigAvatar>();
  // Without properties for the backing there is no gem amount to offer, so the details keep the
  // plain reward.
  if (const auto backing = avatars ? avatars->GetMatchEffectProperties(type, id) : nullptr) {
    details.replacementGameCurrency =
        MakeShared<model::GameCurrency>(model::CurrencyType::GEMS, "Gems 5000", backing->replacementGems);
    details.isReplacement = true;
  }
  return details;
}

}  // namespace tilehaven::core
