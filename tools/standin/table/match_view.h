// From the server's state to the records that travel, and from those to what one seat may see of them.
// The results share their smaller records with the server.
#pragma once

#include <utility>
#include <vector>

#include "model/fwd.h"
#include "standin/table/match_state.h"

namespace tilehaven::standin {

Shared<model::MatchMeld> Record(const Meld& meld);
// Each meld's record, made once for as long as the meld lies as it does, and then shared: only read them.
class MeldRecords {
 public:
  Shared<model::MatchMeld> Of(const Meld& meld);

 private:
  std::vector<std::pair<Meld, Shared<model::MatchMeld>>> made;
};
// Restates a seat's open question, if it has one.
void Restate(const MatchState& state, int seat, Step& step);
// `heading` holds what play does not change: ids, badges and choices. The tiles and melds come from `tiles` and
// `melds`.
Shared<model::Match> Describe(const MatchState& state, const model::Match& heading, TileRecords& tiles,
                              MeldRecords& melds);

Shared<Step> SeenBy(const Step& step, int seat);
// What the seat may see of a description, which stays as it was; after a reveal it sees the hands. `steps` are the
// match's steps as SeenBy gives them to that seat.
Shared<model::Match> SeenFrom(const model::Match& match, int seat, bool revealed, std::vector<Shared<Step>> steps);
// A copy whose fields and seats can be changed without touching the original; the records below those are shared.
Shared<model::Match> Detach(const model::Match& match);

}  // namespace tilehaven::standin
