// The short name of a match that players quote: today's day and month, and the end of its id.
#pragma once

#include <string>

#include "model/fwd.h"

namespace tilehaven::match {

std::string ShownMatchID(const model::Match& match);

}  // namespace tilehaven::match
