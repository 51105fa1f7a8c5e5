// From the server's state to the records that travel, and from those to what one seat may see of them.
// The results share their smaller records with the server.
#pragma once

#include "model/fwd.h"
#include "standin/table/match_state.h"

namespace tilehaven::standin {

Shared<model::MatchMeld> Record(const Meld& meld);
// Restates a seat's open question, if it has one.
void Restate(const MatchState& state, int seat, Step& step);
// `heading` holds what play does not change: ids, badges and choices.
Shared<model::Match> Describe(const MatchState& state, const model::Match& heading);

Shared<Step> SeenBy(const Step& step, int seat);
// Takes out of a fresh description what the seat may not see. After a reveal it sees the hands.
void HideFrom(model::Match& match, int seat, bool revealed);

}  // namespace tilehaven::standin
