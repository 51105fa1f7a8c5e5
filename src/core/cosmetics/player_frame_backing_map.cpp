/*
 * Works out which sprites draw an avatar frame at a level, and which frames and levels make up its
 * list together with its higher tiers. A request is cut to the frame's highest level, then
 * answered from a cache or described anew. Both lookups share the table of highest levels, which
 * is gathered from the sprite library's names and the map's atlas details and is rebuilt when the
 * library is first found.
 */
#include "core/cosmetics/player_frame_backing_map.h"

#include <algorithm>

#include "base/run_state.h"
#include "base/text.h"
#include "core/cosmetics/leveled_name.h"
#include "core/hub/configured.h"
#include "model/config/config_avatar.h"
#include "model/config/game_config.h"
#include "ui/sprites/sprite_library.h"

namespace tilehaven::core {
namespace {

// A generic frame's shapes repeat after so many levels, each round with a grander gem.
constexpr int32_t LEVELS_PER_GEM = 10;

// A remainder of 0 stands for the last shape of a round: levels 3, 10, 13 and 20 give shapes 3,
// 10, 3 and 10.
std::string LayerName(std::string_view layer, int32_t level) {
  const int32_t shape = level % LEVELS_PER_GEM;
  return Format("{0}_{1}", layer, shape == 0 ? LEVELS_PER_GEM : shape);
}

// The frame and its higher tiers, each once, even when the configuration leads in a circle.
std::vector<std::string> TierChain(std::string_view frameName) {
  const Shared<model::ConfigAvatar> config = Configured<model::ConfigAvatar>();
  std::vector<std::string> chain{std::string(frameName)};
  if (!config) return chain;
  // If a leads to b and b back to a, the chain ends as a, b; without the check on names already in
  // it the loop would not stop.
  while (const auto tier = config->GetBorderTierProperties(chain.back())) {
    if (tier->nextTierBorder.empty() || std::ranges::count(chain, tier->nextTierBorder) > 0) break;
    chain.push_back(tier->nextTierBorder);
  }
  return chain;
}

}  // namespace

DEFINE_CLASS(FrameAtlasDetails, "Nimbra.Tilehaven.FrameAtlasDetails", FIELD(NamePrefix), FIELD(MaxLevel));
DEFINE_CLASS(FramePaginationDetails, "Nimbra.Tilehaven.FramePaginationDetails", FIELD(FrameFamily),
             FIELD(FramesPerPage), FIELD(PageLimit));
DEFINE_CLASS(ColorMap, "Nimbra.Tilehaven.ColorMap", FIELD(Key), FIELD(Value));
DEFINE_CLASS(PlayerFrameBackingMap, "Nimbra.Tilehaven.PlayerFrameBackingMap", FIELD(verbose), FIELD(framesAtlasName),
             FIELD(framesSpriteLibraryName), FIELD(frameAtlasDetails), FIELD(framePaginationDetails), FIELD(colorList));

void PlayerFrameBackingMap::OnRegistered() {
  LogStep("registered");
  // Keys are lowered because Describe lowers the frame type before it looks up the tint.
  for (const ColorMap& tint : colorList) colorMap[ToLower(tint.Key)] = tint.Value;
  for (const FramePaginationDetails& paging : framePaginationDetails) {
    framePaginationDetailsMap[paging.FrameFamily] = paging;
  }
}

void PlayerFrameBackingMap::OnUnloaded() {
  // The cached mappings hold tints copied from colorMap, so both are emptied together.
  colorMap.clear();
  cachedMappings.clear();
}

PlayerFrameBackingMapInfo PlayerFrameBackingMap::GetPlayerFrameBackingMapInfo(std::string_view frameType,
                                                                              int32_t frameLevel) {
  if (frameType.empty()) return {};
  PlayerFrameBackingMap& map = CurrentOrBlank();
  // A frame missing from the table falls back to the requested level, so it is not cut.
  const int32_t level = std::min(frameLevel, BorderMaxLevels().ValueOr(frameType, frameLevel));
  const std::string key = Format("{0}_{1}", frameType, level);
  if (map.verbose) log::Info("#### {0}", key);
  // The key carries the cut level: with a highest level of 12, requests for 12 and 15 share one
  // entry.
  if (const PlayerFrameBackingMapInfo* known = map.cachedMappings.Find(key)) return *known;
  const PlayerFrameBackingMapInfo info = map.Describe(frameType, level, key);
  return map.cachedMappings[key] = info;
}

PlayerFrameBackingMapInfo PlayerFrameBackingMap::Describe(std::string_view frameType, int32_t level,
                                                          const std::string& key) const {
  const std::vector<std::string> parts = Split(ToLower(frameType), '_');
  if (parts.front() != "generic") return {.baseFrame = key, .level = level};
  // The second part alone is the tint, so "Generic_D_x" gives "d".
  const std::string tint = parts.size() > 1 ? parts[1] : "";
  return {.isMultiLayer = true,
          .baseFrame = GetBaseFrameIndex(level),
          .greyFrame = GetGreyFrameIndex(level),
          .patternFrame = GetPatternFrameIndex(level),
          .gemFrame = GetGemFrameIndex(tint, level),
          .tintColor = colorMap.At(tint),
          .level = level};
}

const OrderedMap<std::string, int32_t>& PlayerFrameBackingMap::BorderMaxLevels() {
  PlayerFrameBackingMap& map = CurrentOrBlank();
  OrderedMap<std::string, int32_t>& levels = map.borderMaxLevels;
  if (map.libraryScanned) return levels;

  // The library may be registered later than the map; the table is final only once it is there.
  if (const auto library = ui::SpriteLibrary::GetLibrary(map.framesSpriteLibraryName)) {
    map.libraryScanned = true;
    // Entries made from the atlas details alone are dropped, and with them the batches whose
    // lengths came from those entries.
    levels.clear();
    map.cachedFrameBatches.clear();
    for (const std::string& sprite : library->SpriteNames()) {
      const LeveledName name(sprite);
      if (const std::optional<int> level = ParseInt(name.level)) {
        // Sprites gold_1, gold_3 and gold_2 leave 3 for gold, whatever their order.
        levels[name.id] = std::max(*level, levels.ValueOr(name.id, *level));
      } else {
        // Without a number the whole sprite name is the key, and the highest level of 0 makes
        // GetFramesBatchList add no entry for it.
        levels[sprite] = 0;
      }
    }
  }
  // Written last, so an atlas frame's MaxLevel overrides what the library's names gave.
  for (const FrameAtlasDetails& frame : map.frameAtlasDetails) levels[frame.NamePrefix] = frame.MaxLevel;
  return levels;
}

std::vector<FrameData> PlayerFrameBackingMap::GetFramesBatchList(std::string_view frameName) {
  // Must come before the cache is read, since this call may find the library and clear the
  // batches.
  const OrderedMap<std::string, int32_t>& maxLevels = BorderMaxLevels();
  auto& batches = CurrentOrBlank().cachedFrameBatches;
  if (const std::vector<FrameData>* known = batches.Find(frameName)) return *known;

  std::vector<FrameData> batch;
  for (const std::string& frame : TierChain(frameName)) {
    // Tiers a and b with highest levels 2 and 1 give a 1, a 2, b 1. A frame missing from the table
    // counts as having one level.
    for (int32_t below = 0; below < maxLevels.ValueOr(frame, 1); ++below) batch.push_back({frame, below + 1});
  }
  return batches[frameName] = batch;
}

FramePaginationDetails PlayerFrameBackingMap::GetFramePaginationDetails(std::string_view frameFamily) {
  const auto& paging = CurrentOrBlank().framePaginationDetailsMap;
  // Falls back to the content's "default" entry, and without that to 7 frames per page and a limit
  // of 1.
  return paging.ValueOr(frameFamily, paging.ValueOr("default", {"default", 7, 1}));
}

std::string PlayerFrameBackingMap::GetBaseFrameIndex(int32_t level) { return LayerName("PFB", level); }
std::string PlayerFrameBackingMap::GetGreyFrameIndex(int32_t level) { return LayerName("PFB_Grey", level); }
std::string PlayerFrameBackingMap::GetPatternFrameIndex(int32_t level) { return LayerName("PFB_White", level); }

std::string PlayerFrameBackingMap::GetGemFrameIndex(std::string_view tint, int32_t level) {
  if (level <= LEVELS_PER_GEM) return {};
  // Taking 1 off the level keeps 20 in the same round as 11, in step with LayerName. Levels 11 to
  // 20 give gem 1 for tints d and e and gem 2 for the others; levels 21 to 30 give 2 and 4.
  const int32_t step = tint == "d" || tint == "e" ? 1 : 2;
  return Format("PFB_Gem_{0}", (level - 1) / LEVELS_PER_GEM * step);
}

}  // namespace tilehaven::core

namespace tilehaven {
INSTANTIATE_ASSET_MAP(core::PlayerFrameBackingMap);
}  // namespace tilehaven
