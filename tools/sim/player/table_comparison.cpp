/*
 * Reduces the rows of tiles on the table and in the server's match to lists of tile ids, and
 * writes a line of text for each pair that disagrees. TableHasCaughtUp comes first: until it
 * holds, a difference may only mean that the table is still behind, and TableDifferences does not
 * ask it by itself. TableDifferences then takes one Comparison through the seats of the server's
 * match, and last through the wall and the multiplier. The rows share two lists of ids, so both
 * are filled anew before they are compared.
 */
#include "sim/player/table_comparison.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "match/driver/game_network.h"
#include "match/hud/table_ui.h"
#include "match/input/discard_tile_handler.h"
#include "match/input/tile_swap_handler.h"
#include "match/seats/participant_manager.h"
#include "match/tiles/tile_list.h"
#include "match/tiles/tile_manager.h"

namespace tilehaven::sim {
namespace {

using match::GameNetwork;
using match::TileList;
using Ids = std::vector<int>;

// One overload for each kind of tile, so that IdsOf can read a row of the table and a row of the
// server alike.
int IdOf(const match::Tile& tile) { return tile.TileID(); }
int IdOf(const model::Tile& tile) { return tile.tileID; }

// Into room that the comparison keeps from row to row: it compares some twenty rows at each glance while the table
// rests.
void IdsOf(const auto& tiles, Ids& ids) {
  ids.clear();
  for (const auto& tile : tiles) ids.push_back(IdOf(*tile));
}

void VisibleIn(const match::TileRow& row, Ids& ids) {
  ids.clear();
  for (const Handle<match::Tile>& handle : row.TileList) {
    const match::Tile& tile = *handle;
    // A tile that is inactive, or below an inactive object, does not count: a row of 14 with one
    // hidden gives 13 ids.
    if (tile.Owner().IsActiveInScene()) ids.push_back(tile.TileID());
  }
}

// What a difference is told of, as "meld 1 of seat 2". It is written out only for a difference: the inspector compares
// the table at every glance, and it mostly agrees.
struct Label {
  std::string_view what;
  std::optional<int32_t> seat{};
  // Counted from 0, so "meld 0 of seat 2" is that seat's first.
  std::optional<size_t> meld{};

  std::string Text() const {
    std::string text(what);
    if (meld) text += Format(" {0}", *meld);
    if (seat) text += Format(" of seat {0}", *seat);
    return text;
  }
};

class Comparison {
 public:
  // The rows to compare are filled into `shown` and `expected` first; where the order does not matter, both are sorted.
  void Row(const Label& name, bool inAnyOrder) {
    // Sorting keeps duplicates: 3, 1, 2 agrees with 1, 2, 3, but 5, 5 still differs from 5.
    if (inAnyOrder) {
      std::ranges::sort(shown);
      std::ranges::sort(expected);
    }
    if (shown != expected) Note(name, TileList::PrintToString(shown), TileList::PrintToString(expected));
  }
  void Number(const Label& name, double onTable, size_t onServer) {
    // Compared as doubles, so that a counter at 41.5 is not cut to 41 and taken to agree with it.
    if (onTable != static_cast<double>(onServer)) Note(name, ToText(onTable), ToText(onServer));
  }

  void Seat(const match::Participant& seat, const model::MatchPlayer& player) {
    const int32_t of = player.matchPlayerSeat;
    VisibleIn(*seat.HandRow, shown);
    // Only the player's own hand is compared tile by tile, and its label needs no seat. For the
    // others the number of tiles must do.
    if (seat.IsPlayer()) {
      IdsOf(player.matchPlayerInhand, expected);
      Row({"the hand"}, true);
    } else {
      Number({"the hand", of}, shown.size(), player.matchPlayerRemainingInhand);
    }
    VisibleIn(*seat.BonusRow, shown);
    IdsOf(player.matchPlayerBonus, expected);
    Row({"the bonus tiles", of}, true);
    VisibleIn(*seat.DiscardRow, shown);
    IdsOf(player.matchPlayerDiscarded, expected);
    // Here the order counts: 4, 7 against 7, 4 is a difference.
    Row({"the discards", of}, false);

    const auto& melds = seat.MeldRowGroup->MeldList;
    Number({"the number of melds", of}, melds.size(), player.matchPlayerMelds.size());
    // A differing number is noted above. The shorter list sets the end, so 3 melds against 2
    // compares melds 0 and 1 and reads past neither.
    for (size_t i = 0; i < std::min(melds.size(), player.matchPlayerMelds.size()); ++i) {
      IdsOf(melds[i]->TileList, shown);
      IdsOf(player.matchPlayerMelds[i]->meldTiles, expected);
      Row({"meld", of, i}, true);
    }
    // The row may be null, and then the winning tiles are not compared.
    if (seat.SwordPanelTileRow) {
      VisibleIn(*seat.SwordPanelTileRow, shown);
      IdsOf(player.matchPlayerBloodBathWinningTiles, expected);
      Row({"the winning tiles", of}, true);
    }
  }

  std::vector<std::string> differences;

 private:
  void Note(const Label& name, const std::string& onTable, const std::string& onServer) {
    differences.push_back(Format("{0}: the table shows [{1}], the server has [{2}]", name.Text(), onTable, onServer));
  }

  Ids shown;
  Ids expected;
};

}  // namespace

bool TableHasCaughtUp(const model::Match& serverView) {
  const Handle<GameNetwork> driver = GameNetwork::KnownInstance();
  // These checks come first because the lines below read the driver and its match. A match that
  // has ended is not compared at all.
  if (!driver || !driver->match || !driver->matchStarted || serverView.matchEndDate) return false;
  if (driver->matchAnimationOngoing || driver->matchResyncStateOngoing) return false;
  // A tile is thrown before the server has heard of it.
  if (GameNetwork::GetMatchPlayerMe()->matchPlayerActionPrompts.Contains("DISCARD") &&
      !match::DiscardTileHandler::Instance()->AcceptClicks) {
    return false;
  }
  // The same match can still be behind: with 57 actions recorded against the server's 58, the
  // table has a step to come.
  return driver->match->_id == serverView._id && driver->match->matchActions.size() == serverView.matchActions.size() &&
         !match::TileSwapHandler::Instance()->IsActive();
}

std::vector<std::string> TableDifferences(const model::Match& serverView) {
  Comparison comparison;
  for (const auto& [seat, player] : serverView.matchPlayers) {
    comparison.Seat(*match::ParticipantManager::Instance()->GetParticipantByServerSeat(seat), *player);
  }
  const Handle<match::TableUI> hud = match::TableUI::Instance();
  comparison.Number({"the wall"}, hud->TilesRemaining->GetValue(), serverView.matchRemainingWallTiles);
  comparison.Number({"the multiplier"}, hud->MatchMultiplier->GetValue(), serverView.matchKongMultiplier);
  return comparison.differences;
}

}  // namespace tilehaven::sim
