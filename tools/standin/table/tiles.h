// The 84 tiles as plain numbers: id = 4 × suit + number, with numbers from 1 to 4. The client's tile table agrees.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "model/match/tile.h"

namespace tilehaven::standin {

using Suit = model::TileSuit;
using TileId = int;
using Tiles = std::vector<TileId>;

inline constexpr int TILE_COUNT = 84;
// The suits that a hand is made of: the joker, the dots and the honours.
inline constexpr int HAND_SUITS = 17;

constexpr Suit SuitOf(TileId tile) { return static_cast<Suit>((tile - 1) / 4); }
constexpr int NumberOf(TileId tile) { return (tile - 1) % 4 + 1; }
constexpr TileId TileOf(Suit suit, int number) { return 4 * static_cast<int>(suit) + number; }
constexpr Suit operator+(Suit suit, int steps) { return static_cast<Suit>(static_cast<int>(suit) + steps); }
constexpr bool IsJoker(TileId tile) { return SuitOf(tile) == Suit::JOKER; }
constexpr bool IsBonus(TileId tile) { return SuitOf(tile) >= Suit::FLOWER; }
constexpr bool IsDot(Suit suit) { return suit >= Suit::DOT1 && suit <= Suit::DOT9; }

bool Holds(const Tiles& tiles, TileId tile);
Tiles OfSuit(const Tiles& tiles, Suit suit);

// "DOT1 DOT1 RED": each name takes the lowest tile of its suit that is left. Throws when there is none.
Tiles TilesNamed(std::string_view suits);

Shared<model::Tile> Record(TileId tile, model::TileState state = model::TileState::REGULAR);
model::TileList Records(const Tiles& tiles);

// Each record made once and then shared, for the descriptions of a match, which are made again at every step: only
// read them.
class TileRecords {
 public:
  const Shared<model::Tile>& Of(TileId tile, model::TileState state = model::TileState::REGULAR);
  model::TileList Of(const Tiles& tiles);

 private:
  static constexpr size_t STATES = static_cast<size_t>(model::TileState::FADEOFF_DENIED) + 1;
  std::array<std::array<Shared<model::Tile>, TILE_COUNT + 1>, STATES> made;
};

}  // namespace tilehaven::standin
