// How titles are shown. A title's sprites are named "<id>_<sprite level>". The static lookups go to the current map.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/cosmetics/asset_map.h"

namespace tilehaven::core {

struct TitleDetails {
  DECLARE_STRUCT(TitleDetails);

  std::string TitleID;
  std::string Combo;
  int64_t Priority = 0;
  // Tile ids; 0 or less is a gap between groups.
  std::vector<int32_t> TileComboOptional;
  std::vector<int32_t> TileComboRequired;
};

class PlayerTitlesMap final : public AssetMap<PlayerTitlesMap> {
  DECLARE_CLASS(PlayerTitlesMap, engine::Asset);

  static constexpr std::string_view CatalogKey = "Player Titles Map";

  static std::string SpriteLibraryName() { return CurrentOrBlank().titlesSpriteLibraryName; }

  // A title that the map lacks has the combo "<id>_COMBO" and no tiles.
  static TitleDetails GetTitleDetails(std::string_view titleID);
  // Two lists: the optional tiles, then the required ones.
  static std::vector<std::vector<int32_t>> GetComboRequired(std::string_view titleID);

  static const OrderedMap<std::string, int64_t>& TitleSpriteMaxLevels();
  static bool TitleSpriteExists(std::string_view titleID) { return TitleSpriteMaxLevels().Contains(titleID); }
  // -1 without a sprite.
  static int32_t GetTitleSpriteMaxLevel(std::string_view titleID);

 private:
  void OnRegistered() override;
  void OnUnloaded() override { titleDetailsMap.clear(); }

  std::vector<TitleDetails> titleDetails;
  std::string titlesSpriteLibraryName;

  OrderedMap<std::string, TitleDetails> titleDetailsMap;
  OrderedMap<std::string, int64_t> titleSpriteMaxLevels;
  bool libraryScanned = false;
};

}  // namespace tilehaven::core
