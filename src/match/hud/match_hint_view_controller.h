// While a hand tile is raised: the tiles that would win after discarding it, with their fan and how many are unseen.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/fwd.h"
#include "model/match/match_action_prompt.h"
#include "model/match/tile.h"
#include "ui/screen/view_controller.h"

namespace tilehaven::engine {
class Image;
class Label;
}  // namespace tilehaven::engine
namespace tilehaven::services {
class Loc_RichTextFont;
}

namespace tilehaven::match {

class UITile;

// The player's setting; off when nobody is logged in.
bool PlayerWantsHints();

struct WinningTileHint {
  // In place of a suit: all those that score the commonest fan of a long list.
  static constexpr std::string_view OTHERS = "Others";

  // In the order in which they are shown.
  static std::vector<WinningTileHint> List(const model::SuitCounts& fans, const model::SuitCounts& remaining);

  bool operator==(const WinningTileHint&) const = default;

  std::string suit;
  int fan = 0;
  int remaining = 0;
};

class MatchHintTileEntryViewController final : public ui::UIViewController {
  DECLARE_CLASS(MatchHintTileEntryViewController, UIViewController);

  void UpdateTileHintData(const std::string& tileSuit, int totalFans, int tilesRemaining);
  void SetTileSuit(const std::string& tileSuit);

 private:
  void OnCreate() override;

  Handle<UITile> uiTile;
  Handle<engine::Image> tileBG;
  Handle<engine::Image> tileFace;
  engine::Color grey;
  engine::Color red;
  engine::Color yellow;
  Handle<engine::Label> fanCountLabel;
  Handle<engine::Label> tilesRemainingLabel;
  Shared<engine::Sprite> othersSpriteEN;
  Shared<engine::Sprite> othersSpriteCN;
  Handle<services::Loc_RichTextFont> fanFont;
  std::string redFanCountFont;
  std::string defaultFanCountFont;
};

class MatchHintViewController final : public ui::UIViewController {
  DECLARE_CLASS(MatchHintViewController, UIViewController);

  // Hides the panel when hints are off, or there is none for discarding that suit.
  void UpdateHint(const Shared<model::MatchPlayer>& matchPlayer, const std::optional<std::string>& tileSuit);
  void UpdateHint(const Shared<model::MatchPlayer>& matchPlayer, model::TileSuit tileSuit);

 private:
  std::vector<Handle<MatchHintTileEntryViewController>> tiles;
  Handle<engine::SceneObject> tileContainer;
  Handle<engine::SceneObject> tileTemplate;
};

}  // namespace tilehaven::match
