// Lays the opponents' hands open on the table after a match.
#pragma once

#include "model/fwd.h"
#include "model/match/response_match_action.h"

namespace tilehaven::match {
class Participant;
}

namespace tilehaven::match_screens {

bool IsWin(const model::response::ResponseMatchAction& step);

// As many tiles as both the seat and the hand have; a difference is logged. Gives the seconds until the last tile lies.
float LayHandOpen(match::Participant& view, const model::MatchPlayer& player);

// From a record that has their tiles; a bloodbath winner's tile moves to the end of its hand there too. Gives the
// seconds until the last tile lies.
float RevealOpponentHands(const model::Match& record, int mySeat);

}  // namespace tilehaven::match_screens
