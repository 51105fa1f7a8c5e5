// The player's quest groups, how many quests wait to be claimed or looked at, and the claiming of their rewards.
#pragma once

#include <string>
#include <string_view>

#include "base/date_time.h"
#include "base/event.h"
#include "core/player/player_list_controller.h"

namespace tilehaven::core {

class QuestController final : public PlayerListController {
  DECLARE_CLASS(QuestController, PlayerListController);

  using Groups = OrderedMap<std::string, Shared<model::QuestGroup>>;

  static Handle<QuestController> Create(Handle<PlayerController> playerController);

  // As of the last rebuild, by any controller of this run.
  static const Groups& questGroups();
  static Shared<model::QuestGroup> GetQuestGroupById(std::string_view groupId);
  static Shared<model::Quest> GetQuestById(std::string_view groupId, std::string_view questId);
  // Remembers when the player looked at the group. Call CheckForUnseenQuests afterwards.
  static void SaveLastSeen(std::string_view groupId, DateTime serverTime);

  void UpdateQuestList();
  void CheckForUnseenQuests();
  void ClaimSingleQuest(std::string groupId, std::string questId, Callback<> onSuccess, ErrorCallback onFail);

  int32_t unclaimedTotalQuests = 0;
  int32_t unseenTotalQuests = 0;
  // By group id. A group that has left the record keeps its last count.
  OrderedMap<std::string, int32_t> unclaimQuests;
  OrderedMap<std::string, int32_t> unseenQuests;

  Event<> QuestListUpdatedEvent;
  // A quest has just become claimable, or has changed while it is.
  Event<Shared<model::Quest>> OnQuestProgressUpdate;

 private:
  void Rebuild() override { UpdateQuestList(); }

  void ReportCompleted(Groups before, const Groups& after) const;
  void CountClaimable();
};

}  // namespace tilehaven::core
