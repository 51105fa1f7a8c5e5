/*
 * Replaces the titles a player shows, keeping the order asked for. Names gather in a local list as
 * they pass the checks, and the player is written only after the last one, so a refusal halfway
 * keeps the old titles. An empty request clears them.
 */
#include "standin/lobby/titles.h"

#include <algorithm>
#include <string>

#include "base/enum_names.h"
#include "model/player/player.h"
#include "standin/refusal.h"

namespace tilehaven::standin {

void EquipTitles(model::Player& player, const Shared<model::GameConfig>& config,
                 const std::vector<model::AchievementType>& titles) {
  Require(titles.size() <= MOST_EQUIPPED_TITLES, model::CommonResponseStatus::ERR_INVALID_PARAMS);
  std::vector<std::string> equipped;
  for (const model::AchievementType title : titles) {
    const std::string titleID(EnumName(title));
    Require(std::ranges::find(equipped, titleID) == equipped.end(), model::CommonResponseStatus::ERR_INVALID_PARAMS);
    Require(player.GetTitleProgress(titleID, config).level > 0, GameStatus::ERR_TITLE_NOT_UNLOCKED);
    equipped.push_back(titleID);
  }
  player.playerEquippedTitles = std::move(equipped);
}

}  // namespace tilehaven::standin
