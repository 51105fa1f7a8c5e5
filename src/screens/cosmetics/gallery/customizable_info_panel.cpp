/*
 * Turns the selected entry into texts, ownership and button states, and turns clicks into calls of
 * the screen's callbacks. `UpdateCustomizableInfo` stores the entry and picks a reader by type,
 * which sets `playerOwnsSkin` and, for table entries, the three levels. Click handlers use these
 * fields later, so a preview always concerns the entry shown last. Starting a preview hides the
 * equip button behind the exit button, and leaving it brings the equip button back for an owned
 * entry. `SetUp` has to come before the first click.
 */
#include "screens/cosmetics/gallery/customizable_info_panel.h"

#include "base/text.h"
#include "core/player/player_controller.h"
#include "screens/cosmetics/gallery/customizables.h"
#include "services/localization/localizable.h"
#include "views/badge/avatar_library.h"
#include "views/optional_child.h"

namespace tilehaven::screens {

using core::CustomizableType;
using services::Localizable;
using ui::Node;
using views::IsWebAddress;
using views::WEB_AVATAR;

DEFINE_CLASS(MatchCustomizableInfoPanelViewController, "MatchCustomizableInfoPanelViewController");

void MatchCustomizableInfoPanelViewController::SetUp(HasAnimationsPlayingHandler hasAnimationsPlayingHandler,
                                                     OnExitBtnClickedHandler onExit, SetPreviewSkinHandler setPreview,
                                                     OnSetPreviewSkinHandler onSetPreview,
                                                     OnDetailsBtnClickedHandler onDetails) {
  hasAnimationsPlaying = std::move(hasAnimationsPlayingHandler);
  onExitBtnClicked = std::move(onExit);
  setPreviewSkin = std::move(setPreview);
  onSetPreviewSkin = std::move(onSetPreview);
  onDetailsBtnClicked = std::move(onDetails);
}

void MatchCustomizableInfoPanelViewController::OnFirstRun() {
  Base::OnFirstRun();
  // A screen may have started a preview before the panel first ran.
  views::ShowIfPresent(Child("[Exit Preview Btn]"), exitPreviewShown);
  // A layout may lack this button or the level buttons below; those it has are wired once, for the
  // life of the panel.
  if (const Node exit = Child("[Exit Preview Btn]")) exit.OnClick(this, &Self::OnExitClicked);
  // Each button is paired with a pointer to a level field, not with the level itself. The field is
  // read at the click, so these handlers stay right when another entry is shown.
  for (const auto& [button, shownLevel] :
       {std::pair{"[Current Preview Btn]", &Self::currentLevel}, std::pair{"[Next Preview Btn]", &Self::nextLevel},
        std::pair{"[Max Preview Btn]", &Self::maxLevel}}) {
    if (const Node node = Child(button)) node.OnClick(this, [this, shownLevel] { OnLevelClicked(shownLevel); });
  }
}

bool MatchCustomizableInfoPanelViewController::Busy() const {
  // Has to start as false, because the callback leaves it untouched when its owner is gone, and
  // the buttons would otherwise stay blocked.
  bool busy = false;
  hasAnimationsPlaying(busy);
  return busy;
}

void MatchCustomizableInfoPanelViewController::OnExitClicked() {
  if (Busy()) return;
  onExitBtnClicked();
  ShowExitPreviewBtn(false);
  // Levels start at 1, so -1 matches no button.
  ToggleButtonHighlight(-1);
}

void MatchCustomizableInfoPanelViewController::OnLevelClicked(int64_t Self::* shownLevel) {
  if (Busy()) return;
  // Copied before the callbacks run, so that the highlight and the preview get the same level even
  // if a callback changes the field.
  const int64_t previewed = this->*shownLevel;
  ToggleButtonHighlight(previewed);
  setPreviewSkin(type, skinName, previewed, true);
  // Comes after the skin is set: `setPreviewSkin` names what to preview, and this call tells the
  // screen that the choice is complete.
  onSetPreviewSkin();
  ShowExitPreviewBtn(true);
}

void MatchCustomizableInfoPanelViewController::UpdateCustomizableInfo(CustomizableType shownType,
                                                                      const std::string& name, bool canEquip,
                                                                      const OnEquipHandler& onEquip) {
  type = shownType;
  skinName = name;
  // The levels belong to the previous entry. Left in place, its buttons would still be toggled for
  // an entry that does not show them.
  levelButtonToggles.clear();
  // Texts and ownership know web avatars under the single name `WEB_AVATAR`, so an address is
  // replaced by it here. `skinName` keeps the address for the preview.
  const std::string working = IsWebAddress(name) ? std::string(WEB_AVATAR) : name;

  const Node equip = Child("[Equip Btn]");
  // The panel is reused from entry to entry, so the handler of the previous one has to go. Without
  // an `onEquip`, none takes its place.
  equip.ClearOnClick();
  views::ShowIfPresent(Child("[Exit Preview Btn]"), false);
  exitPreviewShown = false;

  const std::string& typeName = EnumName(type);
  views::WriteIfPresent(
      Child("[Set Name]"),
      Localizable::Localize(Format("matchCustomizationGallery.{0}.info.title.{1}", typeName, working), {}, working));
  views::WriteIfPresent(
      Child("[Info Text]"),
      Localizable::Localize(Format("matchCustomizationGallery.{0}.info.details.{1}", typeName, working)));

  const core::PlayerController& player = gallery::Player();
  playerOwnsSkin = false;
  bool equipable = false;
  // Each case sets two things: whether the player owns the entry, and whether equipping it would
  // change anything. An entry already in use is owned but not equipable.
  switch (type) {
    case CustomizableType::Avatar:
      playerOwnsSkin = player.PlayerAvatars().Contains(working);
      // The player's own avatar is stored as an address, which never equals `WEB_AVATAR`. The web
      // avatar therefore counts as equipped when the stored value is any web address.
      equipable =
          playerOwnsSkin && (working == WEB_AVATAR ? !IsWebAddress(player.Avatar()) : player.Avatar() != working);
      break;
    case CustomizableType::Frame:
      playerOwnsSkin = player.Borders().Contains(working);
      equipable = playerOwnsSkin && player.EquippedBorder() != working;
      break;
    case CustomizableType::Frame_Backing:
      // The default backing belongs to everyone, whether or not it is listed among the player's
      // backings.
      playerOwnsSkin = working == core::MatchCustomizableController::DefaultSetName ||
                       player.PlayerFrameBackings().Contains(working);
      equipable = playerOwnsSkin && gallery::EquippedFrameBacking() != working;
      break;
    case CustomizableType::Featured:
      equipable = ReadFeatured(working);
      break;
    default:
      // What remains are table designs and match effects, the types that have levels.
      equipable = ReadTableLevels(working);
      break;
  }
  const bool badge =
      type == CustomizableType::Avatar || type == CustomizableType::Frame || type == CustomizableType::Frame_Backing;
  // The other types leave this button as it is.
  if (badge) views::ShowIfPresent(Child("[Not Owned Btn]"), !playerOwnsSkin);

  // An entry that is not owned hides the button, while one already equipped shows it greyed out.
  equip.SetActive(canEquip && playerOwnsSkin).SetInteractable(equipable);
  // Type and name are captured by value, so the handler equips the entry it was made for. A web
  // avatar is passed on as `WEB_AVATAR`, not as its address.
  if (onEquip) equip.OnClick(this, [onEquip, equipType = type, working] { onEquip(equipType, working); });
}

// A set is owned once the collected pieces reach the required number exactly. The result ignores
// ownership: with 2 of 6 pieces it is still true for a set that is not equipped, and the caller
// hides the button because `playerOwnsSkin` is false. An unknown set gives false for both.
bool MatchCustomizableInfoPanelViewController::ReadFeatured(const std::string& name) {
  const core::PlayerController& player = gallery::Player();
  const core::FeaturedCustomizableSetDetails* set = gallery::FeaturedSet(name);
  playerOwnsSkin =
      set && player.PlayerSetPiecesCollected(*set) == core::MatchCustomizableController::SetPiecesRequired(name);
  Child("[Detail Btn]").ClearOnClick().OnClick(this, [this, name] { onDetailsBtnClicked(name); });
  Child("[Preview Btn]").ClearOnClick().OnClick(this, [this, name] { PreviewSet(name); });
  return set && !player.PlayerEquippedSet(*set);
}

// A set's preview is not held back by a playing animation, and plays none of its own.
void MatchCustomizableInfoPanelViewController::PreviewSet(const std::string& name) {
  // Looked up again at the click, since the set may no longer be there.
  const core::FeaturedCustomizableSetDetails* set = gallery::FeaturedSet(name);
  if (!set) return;
  // A copy, so that the loop does not depend on the looked-up set while the screen's callbacks
  // run.
  const core::FeaturedCustomizableSetDetails pieces = *set;
  for (const auto& [pieceType, group] :
       {std::pair{CustomizableType::WIN, pieces.Hu}, std::pair{CustomizableType::DISCARD, pieces.Discard},
        std::pair{CustomizableType::KONG, pieces.Kong}, std::pair{CustomizableType::TILE_BACKING, pieces.TileBacking},
        std::pair{CustomizableType::TOP, pieces.TableMat}, std::pair{CustomizableType::EDGE, pieces.TableEdge}}) {
    // A set need not have a piece of every type; an empty group leaves that type's preview alone.
    // Pieces are shown at level 1, whatever level the player has.
    if (!group.empty()) setPreviewSkin(pieceType, group, 1, false);
  }
  // Once, after the last piece, so the screen handles the set as a whole.
  onSetPreviewSkin();
  ShowExitPreviewBtn(true);
}

// Reads designs and effects alike, from two parallel groups of player data keyed by the type's
// name. Besides ownership it works out the levels and shows their buttons.
bool MatchCustomizableInfoPanelViewController::ReadTableLevels(const std::string& name) {
  const core::PlayerController& player = gallery::Player();
  const core::MatchCustomizableController& skins = gallery::Skins();
  const std::string& typeName = EnumName(type);
  const bool design = gallery::IsTableDesign(type);
  const std::string* selected =
      (design ? player.PlayerSelectedTableDesigns() : player.PlayerSelectedMatchEffects()).Find(typeName);
  // These stay for the default set, which has a single level: 1 < 1 and 2 < 1 both fail, so only
  // the max button is shown.
  currentLevel = maxLevel = 1;
  bool equipable = false;
  if (name == core::MatchCustomizableController::DefaultSetName) {
    playerOwnsSkin = true;
    // No stored selection means that the default is already in use, so there is nothing to equip.
    // For any other entry, below, it means the opposite.
    equipable = selected && (selected->empty() || *selected != name);
  } else {
    const auto* owned = (design ? player.PlayerTableDesigns() : player.PlayerMatchEffects()).Find(typeName);
    const int64_t* ownedLevel = owned ? owned->Find(name) : nullptr;
    playerOwnsSkin = ownedLevel != nullptr;
    // An entry that is not owned stays at level 1, so its first level can still be previewed.
    if (ownedLevel) currentLevel = *ownedLevel;
    equipable = playerOwnsSkin && (!selected || *selected != name);
    maxLevel = design ? skins.GetTableDesignMaxLevel(ParseEnum<model::TableDesignType>(typeName), name)
                      : skins.GetMatchEffectMaxLevel(typeName, name);
  }
  // Buttons are shown only for levels below the maximum, which has its own button. Owned at 2 of
  // 5, the player sees 2, 3 and 5; at 4 of 5, only 4 and 5, as the next level is the maximum; at 5
  // of 5, only 5.
  nextLevel = currentLevel + 1;
  ShowLevelButton("[Current Preview Btn]", "[Current Preview Label]",
                  "matchCustomizationGallery.info.panel.customizables.currentLevel.label", currentLevel,
                  currentLevel < maxLevel);
  ShowLevelButton("[Next Preview Btn]", "[Next Preview Label]",
                  "matchCustomizationGallery.info.panel.customizables.nextLevel.label", nextLevel,
                  nextLevel < maxLevel);
  ShowLevelButton("[Max Preview Btn]", "[Max Preview Label]",
                  "matchCustomizationGallery.info.panel.customizables.max.label", maxLevel, true);
  return equipable;
}

void MatchCustomizableInfoPanelViewController::ShowLevelButton(std::string_view button, std::string_view label,
                                                               std::string_view key, int64_t shownLevel, bool shown) {
  const Node node = Child(button);
  node.SetActive(shown);
  if (!shown) return;
  Child(label).SetText(Localizable::Localize(key, {{"level", FormatNumber(shownLevel, "N0")}}));
  // The button's first child is its highlight. The level can serve as the key because buttons that
  // are shown never share one.
  if (node->ChildCount() > 0) levelButtonToggles[shownLevel] = &node->ChildAt(0);
}

void MatchCustomizableInfoPanelViewController::ToggleButtonHighlight(int64_t shownLevel) {
  // With buttons for 2, 3 and 5, a level of 3 lights the second and darkens the others. A
  // highlight that no longer exists is passed over.
  for (const auto& [buttonLevel, highlight] : levelButtonToggles) {
    if (highlight) highlight->SetActive(buttonLevel == shownLevel);
  }
}

void MatchCustomizableInfoPanelViewController::ShowExitPreviewBtn(bool isShow) {
  // Remembered as well as shown, so that `OnFirstRun` can apply it if the preview starts before
  // then.
  exitPreviewShown = isShow;
  views::ShowIfPresent(Child("[Exit Preview Btn]"), isShow);
  Child("[Equip Btn]").SetActive(!isShow && playerOwnsSkin);
}

}  // namespace tilehaven::screens
