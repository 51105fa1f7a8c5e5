// A server may put a null among the records of any list of a match. It is no record: the driver takes every null out
// of a match and of each step as they come, so that no routine of the table has to look out for one.
#pragma once

#include "model/fwd.h"

namespace tilehaven::match {

void PassOverNulls(model::Match& match);
void PassOverNulls(model::response::ResponseMatchAction& step);

}  // namespace tilehaven::match
