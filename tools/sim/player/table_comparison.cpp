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

Ids Sorted(Ids ids) {
  std::ranges::sort(ids);
  return ids;
}

Ids VisibleIn(const match::TileRow& row) {
  Ids ids;
  for (const Handle<match::Tile>& tile : row.TileList) {
    if (tile->Owner().IsActiveInScene()) ids.push_back(tile->TileID());
  }
  return ids;
}

// What a difference is told of, as "meld 1 of seat 2". It is written out only for a difference: the inspector compares
// the table at every glance, and it mostly agrees.
struct Label {
  std::string_view what;
  std::optional<int32_t> seat{};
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
  void Row(const Label& name, const Ids& shown, const Ids& expected) {
    if (shown != expected) Note(name, TileList::PrintToString(shown), TileList::PrintToString(expected));
  }
  void Number(const Label& name, double shown, size_t expected) {
    if (shown != static_cast<double>(expected)) Note(name, ToText(shown), ToText(expected));
  }

  void Seat(const match::Participant& seat, const model::MatchPlayer& player) {
    const int32_t of = player.matchPlayerSeat;
    if (seat.IsPlayer()) {
      Row({"the hand"}, Sorted(VisibleIn(*seat.HandRow)), Sorted(TileList::ToTileIDList(player.matchPlayerInhand)));
    } else {
      Number({"the hand", of}, VisibleIn(*seat.HandRow).size(), player.matchPlayerRemainingInhand);
    }
    Row({"the bonus tiles", of}, Sorted(VisibleIn(*seat.BonusRow)),
        Sorted(TileList::ToTileIDList(player.matchPlayerBonus)));
    Row({"the discards", of}, VisibleIn(*seat.DiscardRow), TileList::ToTileIDList(player.matchPlayerDiscarded));

    const auto& melds = seat.MeldRowGroup->MeldList;
    Number({"the number of melds", of}, melds.size(), player.matchPlayerMelds.size());
    for (size_t i = 0; i < std::min(melds.size(), player.matchPlayerMelds.size()); ++i) {
      Row({"meld", of, i}, Sorted(melds[i]->GetTileListIDs()),
          Sorted(TileList::ToTileIDList(player.matchPlayerMelds[i]->meldTiles)));
    }
    if (seat.SwordPanelTileRow) {
      Row({"the winning tiles", of}, Sorted(VisibleIn(*seat.SwordPanelTileRow)),
          Sorted(TileList::ToTileIDList(player.matchPlayerBloodBathWinningTiles)));
    }
  }

  std::vector<std::string> differences;

 private:
  void Note(const Label& name, const std::string& shown, const std::string& expected) {
    differences.push_back(Format("{0}: the table shows [{1}], the server has [{2}]", name.Text(), shown, expected));
  }
};

}  // namespace

bool TableHasCaughtUp(const model::Match& serverView) {
  const Handle<GameNetwork> driver = GameNetwork::KnownInstance();
  if (!driver || !driver->match || !driver->matchStarted || serverView.matchEndDate) return false;
  if (driver->matchAnimationOngoing || driver->matchResyncStateOngoing) return false;
  // A tile is thrown before the server has heard of it.
  if (GameNetwork::GetMatchPlayerMe()->matchPlayerActionPrompts.Contains("DISCARD") &&
      !match::DiscardTileHandler::Instance()->AcceptClicks) {
    return false;
  }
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
