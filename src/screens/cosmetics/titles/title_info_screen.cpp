/*
 * Fills the screen that explains how a title is earned and shows its next picture. The open action
 * packs its parameters into an option, and the screen's fill hands that option's title and level
 * to DisplayTitleInfo. That works out the next level worth showing, then has AddTiles build the
 * two tile rows. A live screen can be filled again, so each row is emptied before it is built.
 */
#include "screens/cosmetics/titles/title_info_screen.h"

#include "base/format.h"
#include "core/cosmetics/player_titles_map.h"
#include "core/player/title_controller.h"
#include "match/hud/ui_tile.h"
#include "services/localization/localizable.h"
#include "ui/screen/screen_actions.h"
#include "views/badge/player_title_views.h"
#include "views/optional_child.h"

namespace tilehaven::screens {

using services::Localizable;
using ui::Node;

namespace {

class OpenTitleInfoScreen final : public ui::OpenScreen<TitleInfoScreenController> {
  DECLARE_CLASS(OpenTitleInfoScreen, OpenScreen);

  EventParam onClose;
  StringParam titleID;
  IntParam titleLevel;

 private:
  Option BuildOption() override {
    return {.titleID = titleID.Get(), .titleLevel = titleLevel.Get(), .onClose = Raises(onClose)};
  }
};

DEFINE_CLASS(OpenTitleInfoScreen, "Nimbra.Tilehaven.UI.OpenTitleInfoScreen", FIELD(onClose), FIELD(titleID),
             FIELD(titleLevel));

}  // namespace

DEFINE_CLASS(TitleInfoScreenController, "Nimbra.Tilehaven.UI.TitleInfoScreenController");

void TitleInfoScreenController::Register(engine::Registries& registries) {
  ui::AddScreen<OpenTitleInfoScreen>(registries);
}

void TitleInfoScreenController::DisplayTitleInfo(const std::string& titleID, int32_t level) {
  // Level 0 goes straight to 1, so a title not yet earned never counts as maxed. At level 3 with
  // the next new picture at 5, next is 5 and the label reads level 5; with no later picture next
  // falls back to 3, which equals level and hides the level info.
  int32_t next = level == 0 ? 1 : core::TitleController::GetTitleSpriteNextLevel(titleID, level);
  // No later level has a higher picture: this one is the last.
  if (next < 0) next = level;
  const auto picture = Child("[Next Title]").Get<views::PlayerTitleViewController>();
  picture->SetTitleLevel(next);
  picture->SetIsDisplayLevel(false);
  picture->SetTitleID(titleID);

  const bool maxed = next == level;
  Child("[Level Description Label]")
      .SetText(Localizable::Localize(maxed ? "titleGallery.info.nextReward.maxed.label"
                                           : "titleGallery.info.nextReward.unlockAt.label"));
  Child("[Level Info]").SetActive(!maxed);
  if (!maxed) Child("[Level]").SetText(Localizable::Localize("titleGallery.level.label", {{"level", next}}));

  // Index 0 holds the optional tiles and index 1 the mandatory ones, so both entries must exist
  // even when one is empty.
  const auto tiles = core::PlayerTitlesMap::GetComboRequired(titleID);
  AddTiles("[Optional Tiles Container]", "[Optional Tiles Label]", tiles.at(0));
  AddTiles("[Mandatory Tiles Container]", "[Mandatory Tiles Label]", tiles.at(1));

  Child("[Information]").SetText(Localizable::Localize(Format("titleGallery.howToObtain.additionalInfo.{0}", titleID)));
  Child("[Combo Name]").SetText(Localizable::Localize(Format("titleGallery.howToObtain.combo.{0}", titleID)));
}

void TitleInfoScreenController::AddTiles(std::string_view container, std::string_view heading,
                                         const std::vector<int32_t>& tileIDs) {
  // A live screen given another title must not keep the tiles of the last one.
  Child(container).Clear(true);
  for (const int32_t tileID : tileIDs) {
    // An id of 0 or below is a gap in the row, not a tile.
    if (tileID <= 0) {
      CreateFromTemplate("[Spacing]", container);
    } else {
      CreateFromTemplate("[Tile]", container).Get<match::UITile>()->SetTile(tileID);
    }
  }
  // Spacers count as children too, so a list of gaps alone still shows its row and heading.
  const Node shown = Child(container);
  shown.SetActive(shown->ChildCount() > 0);
  views::ShowIfPresent(Child(heading), shown->ChildCount() > 0);
}

}  // namespace tilehaven::screens
