// How the server chooses for a seat. It looks only at what that seat can see.
#pragma once

#include "platform/random.h"
#include "standin/table/referee.h"

namespace tilehaven::standin {

// Sensible play, for a bot and for a bloodbath winner's fixed hand.
Choice ChooseWell(const Seat& seat, platform::Random& random);
// Passes, resigns, or throws away the newest tile.
Choice ChooseOnTimeout(const Seat& seat);

}  // namespace tilehaven::standin
