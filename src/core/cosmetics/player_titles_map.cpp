/*
 * Answers what a title's combo and tiles are, and how high its sprite levels go. The details are
 * indexed by id at registration, while the sprite levels are read from the library's names on
 * first need and then kept in the map. The two tables are independent, so a title can have sprites
 * without details, or the reverse.
 */
#include "core/cosmetics/player_titles_map.h"

#include <algorithm>

#include "base/run_state.h"
#include "base/text.h"
#include "core/cosmetics/leveled_name.h"
#include "ui/sprites/sprite_library.h"

namespace tilehaven::core {

DEFINE_CLASS(TitleDetails, "Nimbra.Tilehaven.TitleDetails", FIELD(TitleID), FIELD(Combo), FIELD(Priority),
             FIELD(TileComboOptional), FIELD(TileComboRequired));
DEFINE_CLASS(PlayerTitlesMap, "Nimbra.Tilehaven.PlayerTitlesMap", FIELD(verbose), FIELD(titleDetails),
             FIELD(titlesSpriteLibraryName));

void PlayerTitlesMap::OnRegistered() {
  // Of two entries with the same TitleID the later one stays.
  for (const TitleDetails& title : titleDetails) titleDetailsMap[title.TitleID] = title;
  LogStep("registered");
}

TitleDetails PlayerTitlesMap::GetTitleDetails(std::string_view titleID) {
  if (const TitleDetails* known = CurrentOrBlank().titleDetailsMap.Find(titleID)) return *known;
  // Built anew for each call and not stored; Priority stays 0.
  return {.TitleID = std::string(titleID), .Combo = std::string(titleID) + "_COMBO"};
}

std::vector<std::vector<int32_t>> PlayerTitlesMap::GetComboRequired(std::string_view titleID) {
  const TitleDetails title = GetTitleDetails(titleID);
  return {title.TileComboOptional, title.TileComboRequired};
}

const OrderedMap<std::string, int64_t>& PlayerTitlesMap::TitleSpriteMaxLevels() {
  PlayerTitlesMap& map = CurrentOrBlank();
  OrderedMap<std::string, int64_t>& levels = map.titleSpriteMaxLevels;
  if (map.libraryScanned) return levels;

  // The library may be registered later than the map; the table is final only once it is there.
  if (const auto library = ui::SpriteLibrary::GetLibrary(map.titlesSpriteLibraryName)) {
    // Set only when the library is found. Until then each call tries again and returns an empty
    // table, so every title seems to have no sprite.
    map.libraryScanned = true;
    for (const std::string& sprite : library->SpriteNames()) {
      const LeveledName name(sprite);
      // A suffix that is not a number counts as level 0, so the id still enters the table.
      const int64_t level = ParseInt64(name.level).value_or(0);
      // Sprites hero_2 and hero_5 leave 5 for hero.
      levels[name.id] = std::max(level, levels.ValueOr(name.id, level));
    }
  }
  return levels;
}

int32_t PlayerTitlesMap::GetTitleSpriteMaxLevel(std::string_view titleID) {
  // The fallback of -1 keeps a title without sprites apart from one whose highest level is 0.
  return static_cast<int32_t>(TitleSpriteMaxLevels().ValueOr(titleID, -1));
}

}  // namespace tilehaven::core

namespace tilehaven {
INSTANTIATE_ASSET_MAP(core::PlayerTitlesMap);
}  // namespace tilehaven
