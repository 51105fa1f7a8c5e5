// How avatar frames are drawn. A frame is one library sprite, "<id>_<level>", or, when its id is "generic_<tint>...",
// tinted layers from an atlas. The static lookups go to the current map.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/cosmetics/asset_map.h"

namespace tilehaven::core {

struct FrameAtlasDetails {
  DECLARE_STRUCT(FrameAtlasDetails);

  std::string NamePrefix;
  int32_t MaxLevel = 0;
};

struct FramePaginationDetails {
  DECLARE_STRUCT(FramePaginationDetails);

  std::string FrameFamily;
  int32_t FramesPerPage = 0;
  int32_t PageLimit = 0;
};

struct ColorMap {
  DECLARE_STRUCT(ColorMap);

  std::string Key;
  engine::Color Value;
};

struct FrameData {
  bool operator==(const FrameData&) const = default;

  std::string frameName;
  int32_t frameLevel = 0;
};

// One frame at one level. A layer that is not drawn has no sprite name.
struct PlayerFrameBackingMapInfo {
  bool isMultiLayer = false;
  std::string baseFrame;
  std::string greyFrame;
  std::string patternFrame;
  std::string gemFrame;
  engine::Color tintColor{0, 0, 0, 0};
  int32_t level = 0;
};

class PlayerFrameBackingMap final : public AssetMap<PlayerFrameBackingMap> {
  DECLARE_CLASS(PlayerFrameBackingMap, engine::Asset);

  static constexpr std::string_view CatalogKey = "Player Frame Backing Map";

  static std::string AtlasName() { return CurrentOrBlank().framesAtlasName; }
  static std::string SpriteLibraryName() { return CurrentOrBlank().framesSpriteLibraryName; }

  // The level is cut to the frame's highest. Throws for a generic frame whose tint the map lacks.
  static PlayerFrameBackingMapInfo GetPlayerFrameBackingMapInfo(std::string_view frameType, int32_t frameLevel);
  static const OrderedMap<std::string, int32_t>& BorderMaxLevels();
  // Every level of the frame, and then of each higher tier.
  static std::vector<FrameData> GetFramesBatchList(std::string_view frameName);
  static FramePaginationDetails GetFramePaginationDetails(std::string_view frameFamily);

  // The layers of a generic frame.
  static std::string GetBaseFrameIndex(int32_t level);
  static std::string GetGreyFrameIndex(int32_t level);
  static std::string GetPatternFrameIndex(int32_t level);
  static std::string GetGemFrameIndex(std::string_view tint, int32_t level);

 private:
  void OnRegistered() override;
  void OnUnloaded() override;

  PlayerFrameBackingMapInfo Describe(std::string_view frameType, int32_t level, const std::string& key) const;

  std::string framesAtlasName;
  std::string framesSpriteLibraryName;
  std::vector<FrameAtlasDetails> frameAtlasDetails;
  std::vector<FramePaginationDetails> framePaginationDetails;
  std::vector<ColorMap> colorList;

  OrderedMap<std::string, engine::Color> colorMap;
  OrderedMap<std::string, FramePaginationDetails> framePaginationDetailsMap;
  OrderedMap<std::string, PlayerFrameBackingMapInfo> cachedMappings;
  OrderedMap<std::string, std::vector<FrameData>> cachedFrameBatches;
  OrderedMap<std::string, int32_t> borderMaxLevels;
  bool libraryScanned = false;
};

}  // namespace tilehaven::core
