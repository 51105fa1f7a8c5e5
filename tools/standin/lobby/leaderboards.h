// Ranks players by chips, by rank, or by what they have won in the bloodbath event.
#pragma once

#include <vector>

#include "model/messages/leaderboard_messages.h"

namespace tilehaven::standin {

// `players` includes the one who asks. Throws `Refusal` for any other board.
void FillLeaderboard(const model::request::RequestLeaderboard& request, std::vector<Shared<model::Player>> players,
                     const Shared<model::Player>& asker, model::response::ResponseLeaderboard& reply);

}  // namespace tilehaven::standin
