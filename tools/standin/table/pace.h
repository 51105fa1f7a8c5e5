// Estimates of how long the client takes to show things, so that no countdown runs and no bot moves before then.
#pragma once

#include "standin/table/match_state.h"

namespace tilehaven::standin {

TimeSpan TimeToOpen(const MatchState& dealt);
TimeSpan TimeToShow(const Step& step);

}  // namespace tilehaven::standin
