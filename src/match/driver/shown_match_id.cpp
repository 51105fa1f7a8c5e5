/*
 * Joins the clock's day and month to the last five characters of the id: on 7 March, an id ending
 * in "k29xb" gives "0703k29xb".
 */
#include "match/driver/shown_match_id.h"

#include <algorithm>

#include "base/format.h"
#include "base/run_state_fwd.h"
#include "model/match/match.h"
#include "platform/clock.h"

namespace tilehaven::match {

std::string ShownMatchID(const model::Match& match) {
  constexpr size_t SHOWN_LENGTH = 5;
  const std::string& id = match._id;
  // The `min` keeps the start from falling below zero: an id of 3 characters is shown whole.
  return Format("{0:ddMM}{1}", Use<platform::Clock>().Now(), id.substr(id.size() - std::min(id.size(), SHOWN_LENGTH)));
}

}  // namespace tilehaven::match
