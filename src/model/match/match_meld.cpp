/*
 * Builds melds and kongs; a meld keeps its criteria as the enum's name, not its value, so
 * comparisons must use that name.
 */
#include "model/match/match_meld.h"

#include <utility>

#include "base/enum_names.h"
#include "base/fields.h"
#include "base/format.h"

namespace tilehaven::model {

DEFINE_CLASS(MatchMeld, "com.qrv.mahjong.game.model.MatchMeld", FIELD(meldIndex), FIELD(meldCriteria),
             FIELD(meldTiles));

DEFINE_CLASS(MatchKong, "com.qrv.mahjong.game.model.MatchKong", FIELD(kongPlayerSeat), FIELD(kongTiles),
             FIELD(kongPayouts));

MatchMeld::MatchMeld(int32_t index, MeldCriteria criteria, TileList tiles)
    : meldIndex(index), meldCriteria(EnumName(criteria)), meldTiles(std::move(tiles)) {}

std::string MatchMeld::GetMatchMeldString() const {
  // The trailing space separates the melds when `GetMatchPlayerTilesString` joins them.
  return Format("[{0}:{1}:{2}] ", meldIndex, meldCriteria, DescribeTiles(meldTiles));
}

Shared<MatchKong> MatchKong::Create() {
  auto kong = MakeShared<MatchKong>();
  // 0 is a real seat, so -1 means that no seat is set.
  kong->kongPlayerSeat = -1;
  return kong;
}

}  // namespace tilehaven::model
