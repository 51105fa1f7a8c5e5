// What the rules let a seat do. Each list comes without the pass, and its prompts without their ids.
#pragma once

#include <vector>

#include "model/fwd.h"
#include "standin/table/match_state.h"

namespace tilehaven::standin {

// A discard, or the fourth tile of a kong, that the other seats may take.
struct OpenTile {
  TileId tile = 0;
  int seat = NOBODY;
  int kongIndex = NOBODY;
};

class Offers {
 public:
  Offers(const MatchState& state, const model::Lobby& lobby, int seat);

  // An offer that involves no tiles.
  static Offer Plain(Action action);

  // A win or a kong with the tile just drawn.
  std::vector<Offer> OwnMelds(bool afterKong) const;
  std::vector<Offer> Claims(const OpenTile& open) const;
  // The coming tile in place of a joker that stands for it in a meld.
  std::vector<Offer> FlyBacks(TileId coming) const;

 private:
  void AddWin(std::vector<Offer>& offers, MeldKind kind, const OpenTile& open,
              std::vector<model::ComboType> luck) const;
  void AddChows(std::vector<Offer>& offers, const OpenTile& open) const;
  Offer NewMeld(MeldKind kind, model::MeldPriority priority, Suit first, const Tiles& tiles,
                const OpenTile& open) const;

  const MatchState& state;
  const model::Lobby& lobby;
  int seat;
  const Seat& self;
};

// Who pays a win: every other seat for a drawn tile, else the one that gave the tile.
std::vector<int> Payers(const MatchState& state, int winner, const OpenTile& open);

}  // namespace tilehaven::standin
