#include "model/match/tile.h"

#include <algorithm>
#include <utility>

#include "base/enum_names.h"
#include "base/fields.h"
#include "base/format.h"
#include "model/util/enum_util.h"

namespace tilehaven::model {

DEFINE_CLASS(Tile, "com.qrv.mahjong.game.model.Tile", FIELD(tileID), FIELD(tileSuit), FIELD(jokerSuit), FIELD(tileNum),
             FIELD(tileState));

Tile::Tile(int32_t id, TileSuit suit, int32_t number) : Tile(id, EnumName(suit), number) {}

Tile::Tile(int32_t id, std::string suit, int32_t number)
    : tileID(id), tileSuit(std::move(suit)), tileNum(number), tileState(EnumName(TileState::REGULAR)) {}

void Tile::SetTileState(TileState state) { SetTileState(EnumName(state)); }

void Tile::SetTileState(std::string_view state) {
  const bool merges = (HasState(TileState::FADEOFF) && EnumUtil::EqualsEnum(state, TileState::DENIED)) ||
                      (HasState(TileState::DENIED) && EnumUtil::EqualsEnum(state, TileState::FADEOFF));
  tileState = merges ? EnumName(TileState::FADEOFF_DENIED) : std::string(state);
}

bool Tile::HasState(TileState state) const { return tileState == EnumName(state); }

bool Tile::IsJoker() const { return tileSuit == EnumName(TileSuit::JOKER); }

bool Tile::EqualAnyTileSuit(const std::vector<std::string>& suits) const {
  return tileSuit && std::ranges::find(suits, *tileSuit) != suits.end();
}

TileSuit Tile::Suit() const { return EnumUtil::ToEnum<TileSuit>(tileSuit); }

TileType Tile::GetTileType() const {
  const TileSuit suit = Suit();
  if (suit == TileSuit::JOKER) return TileType::JOKER;
  if (suit <= TileSuit::DOT9) return TileType::PLAIN;
  return suit <= TileSuit::WHITE ? TileType::HONOR : TileType::BONUS;
}

TileSuit Tile::GetActiveTileSuit() const { return IsJoker() && jokerSuit ? ParseEnum<TileSuit>(*jokerSuit) : Suit(); }

int64_t Tile::GetTileWeight() const {
  // A joker sorts before the plain tiles of the suit that it stands for.
  const int64_t numberWeight = IsJoker() ? 1 : 10;
  return numberWeight * tileNum + static_cast<int64_t>(GetActiveTileSuit()) * 100 + 100;
}

int64_t Tile::compareTo(const Tile& other) const { return GetTileWeight() - other.GetTileWeight(); }

bool Tile::IsContainedIn(const TileList& tiles) const {
  return std::ranges::any_of(tiles, [this](const Shared<Tile>& tile) { return tile && tile->tileID == tileID; });
}

std::string Tile::GetSuitNumString() const { return Format("{0}[{1}]", tileSuit, tileNum); }

std::string Tile::ToString() const { return Format("{0}{1}", tileSuit, tileNum); }

std::string DescribeTiles(const TileList& tiles, std::string_view suffix) {
  std::string text;
  // A server may put a null among them, which is no tile.
  for (const Shared<Tile>& tile : tiles) {
    if (tile) text.append(tile->GetSuitNumString()).append(suffix);
  }
  return text;
}

int32_t RemoveTiles(TileList& tiles, const TileList& unwanted) {
  // Built apart, since the two lists may be the same one, and a missing tile must not leave holes behind.
  // A null is no tile: it goes, but is not counted.
  TileList kept;
  int32_t removed = 0;
  for (const Shared<Tile>& tile : tiles) {
    if (!tile) continue;
    if (tile->IsContainedIn(unwanted)) {
      ++removed;
    } else {
      kept.push_back(tile);
    }
  }
  tiles = std::move(kept);
  return removed;
}

}  // namespace tilehaven::model
