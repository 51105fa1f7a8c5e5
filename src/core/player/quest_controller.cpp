/*
 * Keeps the quest groups of the player's record and derives from them how many quests can be
 * claimed and how many are unseen. UpdateQuestList drives this: it compares the stored groups with
 * the new ones, replaces them, recounts and then raises QuestListUpdatedEvent. The groups sit in a
 * store kept per run, which the lookups by id read, while last-seen times are kept in the
 * preferences under a key made from the group's id.
 */
#include "core/player/quest_controller.h"

#include <algorithm>

#include "base/run_state.h"
#include "core/hub/configured.h"
#include "model/codec/json_util.h"
#include "model/config/config_event.h"
#include "model/config/game_config.h"
#include "model/messages/reward_messages.h"
#include "model/player/player.h"
#include "model/player/quest.h"
#include "model/time/date_range.h"
#include "model/time/instant.h"
#include "platform/preferences.h"

namespace tilehaven::core {
namespace {

using model::JsonUtil;

struct QuestStore {
  QuestController::Groups groups;
};

// Progress must equal the requirement, as 5 of 5, with the reward not yet taken. A null entry is
// not claimable.
bool IsClaimable(const Shared<model::Quest>& quest) {
  return quest && quest->questProgress == quest->questRequirement && !quest->questRewardsClaimed;
}

std::string LastSeenKey(std::string_view groupId) { return std::string(groupId) + ".lastSeen.serverTime"; }

// A missing or unreadable entry becomes the earliest date, so a group that was never seen lies
// before any real date.
DateTime LastSeen(std::string_view groupId) {
  return DateTime::ParseIso(Use<platform::Preferences>().GetString(LastSeenKey(groupId))).value_or(DateTime::Min());
}

// When the group became news. That of an event does so each time the event opens, and is none while it is closed.
std::optional<DateTime> NewSince(const model::QuestGroup& group) {
  if (!group.questGroupEventType) return group.questGroupCreatedDate;
  const Shared<model::ConfigEvent> events = Configured<model::ConfigEvent>();
  if (!events) return std::nullopt;
  const DateTime now = Hub::Current()->GetServerTime();
  if (!events->IsEventOpen(*group.questGroupEventType, now)) return std::nullopt;
  // The opening time is what makes a recurring event new again: a group seen on Monday is unseen
  // once the event reopens on Friday.
  return events->configEvents.At(*group.questGroupEventType)->GetNextEventDateRange(now)->open;
}

}  // namespace

DEFINE_CLASS(QuestController, "Nimbra.Tilehaven.Logic.QuestController");

Handle<QuestController> QuestController::Create(Handle<PlayerController> playerController) {
  return CreateUnderHub<QuestController>("Quest Controller", playerController);
}

const QuestController::Groups& QuestController::questGroups() { return PerRun<QuestStore>().groups; }

Shared<model::QuestGroup> QuestController::GetQuestGroupById(std::string_view groupId) {
  return groupId.empty() ? nullptr : questGroups().ValueOr(groupId);
}

Shared<model::Quest> QuestController::GetQuestById(std::string_view groupId, std::string_view questId) {
  const Shared<model::QuestGroup> group = GetQuestGroupById(groupId);
  return group && !questId.empty() ? group->quests.ValueOr(questId) : nullptr;
}

void QuestController::SaveLastSeen(std::string_view groupId, DateTime serverTime) {
  // The pattern writes a literal Z, so the time has to be converted to UTC first.
  Use<platform::Preferences>().SetString(LastSeenKey(groupId),
                                         serverTime.ToUniversalTime().ToString("yyyy-MM-dd'T'HH:mm:ss.fffffff'Z'"));
}

void QuestController::UpdateQuestList() {
  const Shared<model::Player> record = Record();
  // Leaves the old groups and counts in place, and does not note a rebuild.
  if (!record || !record->playerQuestGroups) return;
  // Has to run before the store is replaced, since it needs the old groups for the comparison.
  if (Hub::Current()->Player()) ReportCompleted(questGroups(), *record->playerQuestGroups);
  PerRun<QuestStore>().groups = *record->playerQuestGroups;
  CountClaimable();
  CheckForUnseenQuests();
  NoteRebuilt();
  // Raised last, so that listeners read the new groups and counts.
  QuestListUpdatedEvent.Raise();
}

void QuestController::ReportCompleted(Groups before, const Groups& after) const {
  for (const auto& [groupId, group] : after) {
    const Shared<model::QuestGroup> oldGroup = before.ValueOr(groupId);
    if (!group || !oldGroup) continue;
    for (const auto& [questId, quest] : group->quests) {
      const Shared<model::Quest> old = oldGroup->quests.ValueOr(questId);
      // The comparison as JSON keeps an unchanged quest from being reported at every rebuild:
      // going from 4 of 5 to 5 of 5 raises the event, the next pass with 5 of 5 on both sides does
      // not. A quest with no earlier state is not reported.
      if (old && IsClaimable(quest) && JsonUtil::ToJson(old) != JsonUtil::ToJson(quest)) {
        OnQuestProgressUpdate.Raise(quest);
      }
    }
  }
}

void QuestController::CountClaimable() {
  unclaimedTotalQuests = 0;
  for (const auto& [groupId, group] : questGroups()) {
    if (!group) continue;
    unclaimQuests[groupId] = static_cast<int32_t>(std::ranges::count_if(group->quests.Values(), IsClaimable));
    unclaimedTotalQuests += unclaimQuests[groupId];
  }
}

void QuestController::CheckForUnseenQuests() {
  unseenTotalQuests = 0;
  for (const auto& [groupId, group] : questGroups()) {
    if (!group) continue;
    const bool unseen = model::IsBefore(LastSeen(groupId), NewSince(*group));
    // Seen is a matter of the whole group: one with 4 quests adds either 4 or 0.
    unseenQuests[groupId] = unseen ? static_cast<int32_t>(group->quests.size()) : 0;
    unseenTotalQuests += unseenQuests[groupId];
  }
}

void QuestController::ClaimSingleQuest(std::string groupId, std::string questId, Callback<> onSuccess,
                                       ErrorCallback onFail) {
  // CanClaim has already told onFail the reason.
  if (!CanClaim(onFail)) return;
  Claim(MakeShared<model::request::RequestClaimQuestReward>(std::move(groupId), std::move(questId)),
        model::response::ResponseClaimQuestReward::Class(), Handling::NextFrame, {this, &QuestController::ApplyClaim},
        onSuccess, onFail);
}

}  // namespace tilehaven::core
