// Lays the opponents' hands open on the table after a match.
#pragma once

#include "model/fwd.h"

namespace tilehaven::match_screens {

// From a record that has their tiles; a bloodbath winner's tile moves to the end of its hand there too. Gives the
// seconds until the last tile lies.
float RevealOpponentHands(const model::Match& record, int mySeat);

}  // namespace tilehaven::match_screens
