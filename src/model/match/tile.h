// One tile as the server names it. Tiles are told apart by `tileID` alone; id 0 is a face-down tile.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/enum_names.h"
#include "base/shared.h"
#include "model/model.h"

namespace tilehaven::model {

enum class TileSuit {
  JOKER,
  DOT1,
  DOT2,
  DOT3,
  DOT4,
  DOT5,
  DOT6,
  DOT7,
  DOT8,
  DOT9,
  EAST,
  SOUTH,
  WEST,
  NORTH,
  RED,
  GREEN,
  WHITE,
  FLOWER,
  SEASON,
  ANIMAL,
  HEAD,
};
ENUM_NAMES(TileSuit, JOKER, DOT1, DOT2, DOT3, DOT4, DOT5, DOT6, DOT7, DOT8, DOT9, EAST, SOUTH, WEST, NORTH, RED, GREEN,
           WHITE, FLOWER, SEASON, ANIMAL, HEAD);

enum class TileType { JOKER, PLAIN, HONOR, BONUS };
ENUM_NAMES(TileType, JOKER, PLAIN, HONOR, BONUS);

enum class TileState { REGULAR, HIGHLIGHTED, FADEOFF, FACEDOWN, DENIED, FADEOFF_DENIED };
ENUM_NAMES(TileState, REGULAR, HIGHLIGHTED, FADEOFF, FACEDOWN, DENIED, FADEOFF_DENIED);

class Tile : public Model {
  DECLARE_CLASS(Tile, Model);

  using TileSuit = model::TileSuit;
  using TileType = model::TileType;
  using TileState = model::TileState;

  Tile() = default;
  Tile(int32_t id, TileSuit suit, int32_t number);
  Tile(int32_t id, std::string suit, int32_t number);

  // FADEOFF and DENIED add up to FADEOFF_DENIED; any other state replaces the old one.
  void SetTileState(TileState state);
  void SetTileState(std::string_view state);
  bool HasState(TileState state) const;
  bool IsJoker() const;
  bool EqualAnyTileSuit(const std::vector<std::string>& suits) const;

  // These throw for a suit that is absent or unknown, as that of a face-down tile may be.
  TileSuit Suit() const;
  TileType GetTileType() const;
  TileSuit GetActiveTileSuit() const;
  int64_t GetTileWeight() const;
  int64_t compareTo(const Tile& other) const;

  // A table tile is anything that has a `TileID()`, or a pointer or handle to it.
  template <class TableTile>
  static int32_t GetTileID(const TableTile& tile) {
    if constexpr (requires { tile.TileID(); }) {
      return tile.TileID();
    } else {
      return tile->TileID();
    }
  }
  template <class TableTile>
  bool IsEqual(const TableTile& tile) const {
    return GetTileID(tile) == tileID;
  }
  // An empty handle when the list has no such tile.
  template <class TileHandle>
  TileHandle GetClientTileFromList(const std::vector<TileHandle>& tiles) const {
    for (const TileHandle& tile : tiles) {
      if (IsEqual(tile)) return tile;
    }
    return {};
  }
  bool IsContainedIn(const std::vector<Shared<Tile>>& tiles) const;

  // "DOT5[2]"
  std::string GetSuitNumString() const;
  // "DOT52"
  std::string ToString() const;

  // The texts are optional because a tile goes back to the server exactly as it came.
  int32_t tileID{};
  std::optional<std::string> tileSuit;
  std::optional<std::string> jokerSuit;  // The suit that a joker stands for, once the server has fixed one.
  int32_t tileNum{};
  std::optional<std::string> tileState;
};

using TileList = std::vector<Shared<Tile>>;

// For logs: each tile's `GetSuitNumString()`, followed by the suffix.
std::string DescribeTiles(const TileList& tiles, std::string_view suffix = " ");
// Removes every tile that has the id of one of `unwanted`, and returns how many went.
int32_t RemoveTiles(TileList& tiles, const TileList& unwanted);

}  // namespace tilehaven::model
