// The catalogue of table and tile cosmetics: the skin groups of the content's map, cut down to the pieces and levels
// that the server offers. It is built by whichever of the two arrives last.
#pragma once

#include <string>
#include <string_view>

#include "core/cosmetics/match_customizables_map.h"
#include "engine/scene/component.h"
#include "model/fwd.h"
#include "model/match/cosmetics.h"

namespace tilehaven::engine {
class Camera;
class RenderTexture;
class Sprite;
}  // namespace tilehaven::engine

namespace tilehaven::core {

enum class CustomizableType { Avatar, Frame, Frame_Backing, Featured, WIN, EDGE, TOP, TILE_BACKING, DISCARD, KONG };
ENUM_NAMES(CustomizableType, Avatar, Frame, Frame_Backing, Featured, WIN, EDGE, TOP, TILE_BACKING, DISCARD, KONG);

class MatchCustomizableController final : public engine::Component {
  DECLARE_CLASS(MatchCustomizableController, engine::Component);

  using CustomizableType = core::CustomizableType;

  static constexpr const char* DefaultSetName = "Default";

  void UpdateController(Shared<model::ConfigAvatar> config);
  // With the hub's configuration.
  void UpdateController();

  // 0 for a set that is not featured.
  static int32_t SetPiecesRequired(std::string_view name);
  // Keys of the map's sprite library. The level is clamped, and a piece that is not there gives the default set's.
  std::string GetTileBackingKey(std::string_view name, int64_t level) const;
  std::string GetTableMatKey(std::string_view name, int64_t level) const;
  std::string GetTableEdgeKey(std::string_view name, int64_t level) const;
  // 1 for a set that is not in the catalogue.
  int64_t GetMatchEffectMaxLevel(model::MatchEffectType effectType, std::string_view effect) const;
  int64_t GetMatchEffectMaxLevel(std::string_view effectType, std::string_view effect) const;
  int64_t GetTableDesignMaxLevel(model::TableDesignType designType, std::string_view design) const;
  // Tournaments are played with the default table and tiles.
  static bool IsShowCustomizable(const model::Match& match);

  static Shared<engine::Sprite> GetTextureFromCamera(Handle<engine::Camera> camera, int width, int height);
  // Opaque and 512 × 512, with the target in its bottom left corner.
  static Shared<engine::Sprite> toTexture2D(const engine::RenderTexture& renderTexture);

  model::MatchEffect defaultMatchEffect{DefaultSetName, 1};
  model::TableDesign defaultTableDesign{DefaultSetName, 1};
  // By set name. Only the default set's entry has its `Group`.
  OrderedMap<std::string, MatchCustomizableDetails> customizables;
  Shared<model::ConfigAvatar> configAvatar;
};

}  // namespace tilehaven::core
