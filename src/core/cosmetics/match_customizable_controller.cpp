/*
 * Works out which levels of each skin group can be used: those that the loaded asset map holds and
 * the configuration offers. UpdateController rebuilds the table of groups and keeps the
 * configuration beside it; the sprite key and maximum level lookups answer from these, so it has
 * to run before them and again when either source changes. A group absent from the table falls
 * back to the default set's key and to level 1. The last methods turn rendered images into sprites
 * and touch none of this state.
 */
#include "core/cosmetics/match_customizable_controller.h"

#include <algorithm>

#include "base/text.h"
#include "core/cosmetics/entry_of_level.h"
#include "core/hub/configured.h"
#include "engine/render/capture.h"
#include "model/config/config_avatar.h"
#include "model/config/game_config.h"
#include "model/match/match.h"

namespace tilehaven::core {
namespace {

using model::ConfigAvatar;
using model::MatchEffectType;
using model::TableDesignType;
using Offer = Shared<ConfigAvatar::CosmeticProperties>;

constexpr const char* DEFAULT_SET = MatchCustomizableController::DefaultSetName;
constexpr int SNAPSHOT_SIDE = 512;

bool IsDecal(const ui::SpriteReferenceItem& item) { return !item.Key.empty() && item.SpriteRef; }

// What the server offers of a skin group; none when it does not mention the group.
std::optional<MatchCustomizableDetails> CutToOffer(const MatchCustomizableDetails& skin, const ConfigAvatar& config) {
  // Set by the lambda below as a side effect, so it is final only after every piece has been cut.
  // An offer with a maximum level of 0 counts as a mention too: the group is then kept with an
  // empty list.
  bool mentioned = false;
  const auto offered = [&]<class Level>(const std::vector<Level>& levels, const Offer& offer) {
    mentioned |= bool(offer);
    // Bounds the offer by the levels at hand, which also keeps the iterator below in range: with
    // three levels, an offer of 5 gives 3, an offer of 2 the first two, and -1 none.
    const int64_t count = offer ? std::clamp<int64_t>(offer->maxLevel, 0, levels.size()) : 0;
    return std::vector<Level>(levels.begin(), levels.begin() + count);
  };
  const auto effect = [&](MatchEffectType type) { return config.GetMatchEffectProperties(type, skin.Group); };
  // Fetched once because the decals have no offer of their own: they come with the mat.
  const Offer mat = config.GetTableDesignProperties(TableDesignType::TOP, skin.Group);

  MatchCustomizableDetails entry;
  entry.HuFX = offered(skin.HuFX, effect(MatchEffectType::WIN));
  entry.DiscardFX = offered(skin.DiscardFX, effect(MatchEffectType::DISCARD));
  entry.KongFX = offered(skin.KongFX, effect(MatchEffectType::KONG));
  entry.TileBacking = offered(skin.TileBacking, effect(MatchEffectType::TILE_BACKING));
  entry.TableMat = offered(skin.TableMat, mat);
  entry.TableEdge = offered(skin.TableEdge, config.GetTableDesignProperties(TableDesignType::EDGE, skin.Group));
  if (mat && IsDecal(skin.tableMatLeftDecal)) entry.tableMatLeftDecal = skin.tableMatLeftDecal;
  if (mat && IsDecal(skin.tableMatRightDecal)) entry.tableMatRightDecal = skin.tableMatRightDecal;
  return mentioned ? std::optional(std::move(entry)) : std::nullopt;
}

std::string SpriteKey(const MatchCustomizableDetails* skin,
                      std::vector<ui::SpriteReferenceItem> MatchCustomizableDetails::* piece,
                      std::string_view pieceName, int64_t level) {
  // Null for an unknown group and for a group without this piece; both take the default key. A
  // level outside the list does not: EntryOfLevel moves it to the nearest entry.
  const ui::SpriteReferenceItem* sprite = skin ? EntryOfLevel(skin->*piece, level) : nullptr;
  return sprite ? sprite->Key : Format("{0}_{1}_1", pieceName, DEFAULT_SET);
}

// An empty type equals none of the values compared, so a name that did not parse ends at 0, like a
// type without a list here.
size_t LevelCount(const MatchCustomizableDetails& skin, std::optional<MatchEffectType> type) {
  if (type == MatchEffectType::WIN) return skin.HuFX.size();
  if (type == MatchEffectType::DISCARD) return skin.DiscardFX.size();
  if (type == MatchEffectType::KONG) return skin.KongFX.size();
  if (type == MatchEffectType::TILE_BACKING) return skin.TileBacking.size();
  return 0;
}

}  // namespace

DEFINE_CLASS(MatchCustomizableController, "Nimbra.Tilehaven.MatchCustomizableController");

void MatchCustomizableController::UpdateController() { UpdateController(Configured<model::ConfigAvatar>()); }

void MatchCustomizableController::UpdateController(Shared<ConfigAvatar> config) {
  // Both checks come before the first change, so a failed update leaves the former table and
  // configuration in place together.
  if (!config) return log::Warning("ConfigAvatar is null");
  const Handle<MatchCustomizablesMap> map = MatchCustomizablesMap::Current();
  if (!map) return log::Warning("MatchCustomizablesMap not initialized");

  configAvatar = config;
  customizables.clear();
  // The default set is copied whole, without regard to the offer. The loop below skips it, or a
  // cut copy would replace it.
  if (const MatchCustomizableDetails* skin = map->matchCustomizables.Find(DEFAULT_SET)) {
    customizables[DEFAULT_SET] = *skin;
  }
  for (const auto& [name, skin] : map->matchCustomizables) {
    if (name == DEFAULT_SET) continue;
    if (auto entry = CutToOffer(skin, *config)) customizables[name] = std::move(*entry);
  }
}

int32_t MatchCustomizableController::SetPiecesRequired(std::string_view name) {
  const Handle<MatchCustomizablesMap> map = MatchCustomizablesMap::Current();
  // Asks the map and not the cut table, so the count does not depend on what the server offers.
  return map ? map->featuredSets.ValueOr(name).PieceCount() : 0;
}

std::string MatchCustomizableController::GetTileBackingKey(std::string_view name, int64_t level) const {
  return SpriteKey(customizables.Find(name), &MatchCustomizableDetails::TileBacking, "TileBacking", level);
}

std::string MatchCustomizableController::GetTableMatKey(std::string_view name, int64_t level) const {
  return SpriteKey(customizables.Find(name), &MatchCustomizableDetails::TableMat, "TableMat", level);
}

std::string MatchCustomizableController::GetTableEdgeKey(std::string_view name, int64_t level) const {
  return SpriteKey(customizables.Find(name), &MatchCustomizableDetails::TableEdge, "TableEdge", level);
}

int64_t MatchCustomizableController::GetMatchEffectMaxLevel(MatchEffectType effectType, std::string_view effect) const {
  return GetMatchEffectMaxLevel(EnumName(effectType), effect);
}

int64_t MatchCustomizableController::GetMatchEffectMaxLevel(std::string_view effectType,
                                                            std::string_view effect) const {
  const MatchCustomizableDetails* skin = customizables.Find(effect);
  if (!skin) return 1;
  // The lower of two limits: three levels at hand and a configured maximum of 5 give 3. The
  // configuration is followed only once a group is found, which needs an UpdateController that
  // went through.
  return std::min<int64_t>(LevelCount(*skin, TryParseEnum<MatchEffectType>(effectType)),
                           configAvatar->GetMatchEffectMaxLevel(effectType, effect));
}

int64_t MatchCustomizableController::GetTableDesignMaxLevel(TableDesignType designType, std::string_view design) const {
  const MatchCustomizableDetails* skin = customizables.Find(design);
  if (!skin) return 1;
  // Any design other than EDGE is measured by its mats.
  const auto& levels = designType == TableDesignType::EDGE ? skin->TableEdge : skin->TableMat;
  return std::min<int64_t>(levels.size(), configAvatar->GetTableDesignMaxLevel(designType, design));
}

bool MatchCustomizableController::IsShowCustomizable(const model::Match& match) {
  // Matches the word anywhere in the lobby type, in capitals only.
  return !Contains(match.matchLobbyType, "TOURNAMENT");
}

Shared<engine::Sprite> MatchCustomizableController::GetTextureFromCamera(Handle<engine::Camera> camera, int width,
                                                                         int height) {
  return MakeShared<engine::Sprite>(engine::CaptureCamera(camera, width, height));
}

// Copies without scaling into a black square, aligned to the first column and the last row; what
// exceeds the square is cut off. A source of 800 by 300 fills rows 212 to 511 across the full
// width, and rows 0 to 211 stay black.
Shared<engine::Sprite> MatchCustomizableController::toTexture2D(const engine::RenderTexture& renderTexture) {
  const engine::Bitmap source = engine::CaptureTexture(renderTexture);
  engine::Bitmap snapshot(SNAPSHOT_SIDE, SNAPSHOT_SIDE, engine::Pixel::From(engine::Color::Black()));
  const int width = std::min(source.Width(), SNAPSHOT_SIDE);
  // Counts from 1 because the last row has the index height - 1. Rows are copied one at a time,
  // since the two bitmaps may differ in width.
  for (int fromBottom = 1; fromBottom <= std::min(source.Height(), SNAPSHOT_SIDE); ++fromBottom) {
    std::ranges::copy(source.Row(source.Height() - fromBottom).first(width),
                      snapshot.Row(SNAPSHOT_SIDE - fromBottom).begin());
  }
  return MakeShared<engine::Sprite>(std::move(snapshot));
}

}  // namespace tilehaven::core
