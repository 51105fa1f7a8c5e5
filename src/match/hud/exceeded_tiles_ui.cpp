#include "match/hud/exceeded_tiles_ui.h"

#include "match/hud/ui_tile.h"

namespace tilehaven::match {
namespace {

void ShowSuit(engine::SceneObject& tile, const std::optional<std::string>& suit) {
  if (!suit) return;
  tile.SetActive(true);
  tile.Get<UITile>()->SetTileSuit(*suit);
}

}  // namespace

DEFINE_CLASS(ExceededTilesUI, "ExceededTilesUI", FIELD(tile1), FIELD(tile2));

// Not at the first run: a panel that is hidden before then would have it when it is first shown.
void ExceededTilesUI::OnCreate() {
  Base::OnCreate();
  ResetAll();
}

void ExceededTilesUI::SetVisible(bool visible, const std::optional<std::string>& tileSuit1,
                                 const std::optional<std::string>& tileSuit2) {
  if (!visible) return ResetAll();
  ShowSuit(*tile1, tileSuit1);
  ShowSuit(*tile2, tileSuit2);
  Owner().SetActive(true);
}

void ExceededTilesUI::ResetAll() {
  tile1->SetActive(false);
  tile2->SetActive(false);
  Owner().SetActive(false);
}

}  // namespace tilehaven::match
