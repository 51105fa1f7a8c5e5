// The halls of fame and of champions, made up from the bots so that the screen has something to page through: the
// stand-in keeps no finished tournament seasons.
#pragma once

#include <vector>

#include "model/messages/leaderboard_messages.h"

namespace tilehaven::standin {

std::vector<Shared<model::HallOfFame>> HallOfFame(const std::vector<Shared<model::Player>>& bots);
std::vector<Shared<model::HallOfChampion>> HallOfChampions(const std::vector<Shared<model::Player>>& bots);

}  // namespace tilehaven::standin
