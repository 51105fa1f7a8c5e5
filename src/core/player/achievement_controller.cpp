/*
 * Rebuilds the achievement list from the player's record, reports what changed since the last
 * list, and sends the claims for tiers. A rebuild compares the stored list with the record's
 * before it replaces the stored one, then counts what can be claimed and raises the list event
 * last. The list lives in a per-run store, while the count belongs to the controller that made the
 * rebuild.
 */
#include "core/player/achievement_controller.h"

#include <algorithm>

#include "base/run_state.h"
#include "core/hub/hub.h"
#include "core/player/title_controller.h"
#include "model/codec/json_util.h"
#include "model/messages/response_status.h"
#include "model/messages/reward_messages.h"
#include "model/player/player.h"

namespace tilehaven::core {
namespace {

using model::Achievement;
using model::JsonUtil;

struct AchievementStore {
  AchievementController::ByType achievements;
};

bool ReachesNextTier(const Achievement& it) { return it.achievementProgress >= it.nextTierRequirement; }
bool IsFinished(const Achievement& it) { return it.achievementTiersClaimed >= it.nextTier; }
// With a requirement of 10 and a next tier of 3, progress 12 can be claimed while 2 tiers are
// claimed, and no longer once 3 are.
bool IsClaimable(const Shared<Achievement>& it) { return it && ReachesNextTier(*it) && !IsFinished(*it); }

}  // namespace

DEFINE_CLASS(AchievementController, "Nimbra.Tilehaven.Logic.AchievementController");

Handle<AchievementController> AchievementController::Create(Handle<PlayerController> playerController) {
  return CreateUnderHub<AchievementController>("Achievement Controller", playerController);
}

const AchievementController::ByType& AchievementController::achievements() {
  return PerRun<AchievementStore>().achievements;
}

Shared<Achievement> AchievementController::GetAchievementById(std::string_view typeName) {
  return typeName.empty() ? nullptr : achievements().ValueOr(typeName);
}

void AchievementController::UpdateAchievementsList() {
  const Shared<model::Player> record = Record();
  if (!record || !record->playerAchievements) return;
  // Must come before the store is replaced, since the old list is what it compares with. Handlers
  // of the progress event therefore still see the old list and the old count.
  ReportChanges(achievements(), *record->playerAchievements);
  PerRun<AchievementStore>().achievements = *record->playerAchievements;
  unclaimedAchievements = static_cast<int32_t>(std::ranges::count_if(achievements().Values(), IsClaimable));
  NoteRebuilt();
  AchievementListUpdatedEvent.Raise();
}

// Takes `before` by value, so a handler that sets off another rebuild cannot change the map under
// the comparison.
void AchievementController::ReportChanges(ByType before, const ByType& after) const {
  const Handle<TitleController> titles = Hub::Current()->TitleController();
  const Shared<model::GameConfig> config = Hub::Current()->GameConfig();
  bool titlesChanged = false;
  for (const auto& [type, current] : after) {
    const Shared<Achievement> old = before.ValueOr(type);
    if (!old || !current || IsFinished(*current) || JsonUtil::ToJson(old) == JsonUtil::ToJson(current)) continue;
    titles->CachePlayerTitle(*old);
    // Raised on the crossing alone: with a requirement of 10, going from 8 to 10 raises it, and
    // going from 10 to 12 does not.
    if (ReachesNextTier(*current) && !ReachesNextTier(*old)) OnAchievementProgressUpdate.Raise(current);
    titlesChanged |= TitleController::GetTitleLevel(*old, config) != TitleController::GetTitleLevel(*current, config);
  }
  if (titlesChanged) titles->UpdateTitles();
}

void AchievementController::ClaimAchievement(std::string_view achievementType, Callback<> onSuccess,
                                             ErrorCallback onFail) {
  if (!CanClaim(onFail)) return;
  // A newer server may list achievements that this client cannot name in a request.
  const auto type = TryParseEnum<model::AchievementType>(achievementType);
  // Fails here with a status name, and no request is sent.
  if (!type) return onFail(EnumName(model::MahjongResponseStatus::ERR_ACHIEVEMENT_NOT_FOUND));
  Claim(MakeShared<model::request::RequestClaimAchievementReward>(*type),
        model::response::ResponseClaimAchievementReward::Class(), Handling::NextFrame,
        {this, &AchievementController::ApplyClaim}, onSuccess, onFail);
}

}  // namespace tilehaven::core
