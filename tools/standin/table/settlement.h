// The end of a match: each seat's final figures, and what they do to the person's record.
#pragma once

#include "model/fwd.h"
#include "standin/table/match_state.h"

namespace tilehaven::standin {

class House;

// Adds tax, chip boost, rating and stars to the scores.
void Settle(MatchState& state, const model::Match& heading, const model::Lobby& lobby);
// `match` is the settled one.
void Credit(const Shared<model::Player>& player, const model::Match& match, const model::Lobby& lobby,
            const House& house);

}  // namespace tilehaven::standin
