/*
 * Builds the two halls from the bots in the order in which they are given, so the caller's order
 * decides who stands first. The hall of fame is one tournament season with the first few bots as
 * winners. The champions are all the bots, with falling counts of first places.
 */
#include "standin/lobby/hall_of_fame.h"

#include "model/player/hall_of_fame.h"
#include "model/player/player.h"

namespace tilehaven::standin {

namespace {

constexpr int PLAYERS_PER_BOARD = 3;

}  // namespace

std::vector<Shared<model::HallOfFame>> HallOfFame(const std::vector<Shared<model::Player>>& bots) {
  const auto board = model::HallOfFame::Create();
  board->_id = "bloodbath-1";
  board->tournamentName = "TOURNAMENT_BLOODBATH";
  board->tournamentSeason = 1;
  // With fewer bots than places the board is simply shorter, and without bots it is empty.
  for (size_t i = 0; i < bots.size() && i < PLAYERS_PER_BOARD; ++i) {
    const auto winner = MakeShared<model::HallOfFamePlayer>();
    winner->_id = bots[i]->_id;
    winner->playerName = bots[i]->playerName;
    winner->playerAvatar = bots[i]->playerAvatar;
    winner->playerAvatarLevel = 1;
    winner->playerFrame = bots[i]->playerEquippedBorder;
    winner->playerEquippedBorderLevel = 1;
    winner->playerRank = bots[i]->playerRank;
    board->players.push_back(winner);
  }
  return {board};
}

std::vector<Shared<model::HallOfChampion>> HallOfChampions(const std::vector<Shared<model::Player>>& bots) {
  std::vector<Shared<model::HallOfChampion>> champions;
  for (size_t i = 0; i < bots.size(); ++i) {
    const auto champion = MakeShared<model::HallOfChampion>();
    champion->_id = bots[i]->_id;
    champion->playerName = bots[i]->playerName;
    champion->playerAvatar = bots[i]->playerAvatar;
    champion->playerAvatarLevel = 1;
    // Counts down along the list, so it is sorted by wins already: four bots get 4, 3, 2 and 1.
    champion->playerRank1Count = static_cast<int32_t>(bots.size() - i);
    champions.push_back(champion);
  }
  return champions;
}

}  // namespace tilehaven::standin
