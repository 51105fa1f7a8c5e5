/*
 * Registers the fields of quests and quest groups and creates empty groups.
 */
#include "model/player/quest.h"

#include "base/fields.h"
#include "model/time/date_range.h"

namespace tilehaven::model {

DEFINE_CLASS(Quest, "com.qrv.mahjong.game.model.Quest", FIELD(questID), FIELD(questType), FIELD(questProgress),
             FIELD(questRequirement), FIELD(questLobbyNum), FIELD(questRewards), FIELD(questRewardsClaimed));

DEFINE_CLASS(QuestGroup, "com.qrv.mahjong.game.model.QuestGroup", FIELD(questGroupID), FIELD(questGroupEventType),
             FIELD(questGroupAutoClaim), FIELD(questGroupCreatedDate), FIELD(questGroupDateRange), FIELD(quests),
             FIELD(questGroupCompleted));

Shared<QuestGroup> QuestGroup::Create() {
  auto group = MakeShared<QuestGroup>();
  // The earliest date marks a group without a real creation date yet, while the optional still
  // holds a value. The date range stays null and the quests empty.
  group->questGroupCreatedDate = DateTime::Min();
  return group;
}

}  // namespace tilehaven::model
