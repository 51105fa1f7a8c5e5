/*
 * Registers the quest definitions and picks the quest list that a group offers in a given lobby.
 */
#include "model/config/config_quest.h"

#include "base/fields.h"
#include "model/util/dictionary_util.h"

namespace tilehaven::model {

DEFINE_CLASS(ConfigQuest::QuestProperties, "com.qrv.mahjong.game.model.config.ConfigQuest.QuestProperties",
             FIELD(questID), FIELD(questType), FIELD(questRequirement), FIELD(questLobbyRewards));

DEFINE_CLASS(ConfigQuest::QuestGroupProperties, "com.qrv.mahjong.game.model.config.ConfigQuest.QuestGroupProperties",
             FIELD(questGroupID), FIELD(questGroupEventType), FIELD(questGroupCountdown), FIELD(lobbyQuests));

DEFINE_CLASS(ConfigQuest, "com.qrv.mahjong.game.model.config.ConfigQuest", FIELD(configQuestGroups));

std::optional<ConfigQuest::QuestList> ConfigQuest::QuestGroupProperties::GetQuests(int32_t lobbyNum) const {
  // Must come first, since the fallback below dereferences `begin()`.
  if (lobbyQuests.empty()) return std::nullopt;
  const auto row = FloorEntry(lobbyQuests, lobbyNum);
  // A lobby below the lowest key has no floor row and gets the first one. With rows 3 and 5, lobby
  // 4 uses row 3, and so does lobby 1.
  return DictionaryUtil::NotDefault(row) ? row.value : lobbyQuests.begin()->second;
}

}  // namespace tilehaven::model
