/*
 * Runs the gallery where the player browses badge pieces and table customisables, tries them on
 * and equips them. A category button switches on a sub-category toggle, whose listener calls
 * PopulateGallery; that fills the list, and picking an entry updates the preview or the info
 * panel. Equip passes the choice to the graph through the screen's option, and the graph answers
 * with OnPlayerUpdated, which redraws the marks. Shared state steers this: selectedCategory must
 * be set before a toggle fires, isPreviewingSkin freezes the info panel and the table's skin, and
 * equipInHand keeps the equip buttons at rest until the answer.
 */
#include "screens/cosmetics/gallery/customization_gallery_screen.h"

#include "base/text.h"
#include "core/cosmetics/match_customizables_map.h"
#include "core/cosmetics/player_frame_backing_map.h"
#include "core/hub/configured.h"
#include "core/player/player_controller.h"
#include "engine/canvas/controls/scroll_view.h"
#include "engine/canvas/controls/toggle.h"
#include "match/seats/participant.h"
#include "match/skins/match_customizable_handler.h"
#include "model/config/config_avatar.h"
#include "model/config/game_config.h"
#include "screens/cosmetics/gallery/customizable_info_panel.h"
#include "screens/cosmetics/gallery/customizable_thumbnail.h"
#include "screens/cosmetics/gallery/customizables.h"
#include "services/instant_action.h"
#include "services/localization/localizable.h"
#include "ui/screen/screen_actions.h"
#include "views/badge/avatar_library.h"
#include "views/badge/player_avatar_frame_view_controller.h"
#include "views/optional_child.h"

namespace tilehaven::screens {

using core::CustomizableType;
using engine::Toggle;
using services::Localizable;
using ui::Node;
using Self = CustomizationGalleryScreenController;
using views::IsWebAddress;
using views::WEB_AVATAR;

namespace {

// Both names also build child names, such as "[Badge Customization Options]", so they have to
// match the scene.
constexpr std::string_view BADGE = "Badge";
constexpr std::string_view TABLE = "Table";
// The name that gallery::EquippedFrameBacking gives for an empty record, which lets the default
// entry match as in use.
constexpr std::string_view DEFAULT_BACKING = core::MatchCustomizableController::DefaultSetName;

// The label is a key in three places: the population map, the child name of a badge list, and the
// info text. "Frame Backing" thus gives "[Frame Backing Content]" with its blank, but a text key
// ending in "FrameBacking" without it. The toggle is the child that picks the list.
struct GalleryLabel {
  const char* label;
  const char* toggle;
};

// Opens the gallery from the graph and turns each of its requests into an event. The chosen type
// and skin travel in the string parameters, which the equip events share, so they hold one choice
// at a time.
class OpenCustomizationGalleryScreen final : public ui::OpenScreen<CustomizationGalleryScreenController> {
  DECLARE_CLASS(OpenCustomizationGalleryScreen, OpenScreen);

  EventParam onTitleGalleryClicked;
  StringParam selectedSkin, selectedCustomizableType;
  EventParam onEquipAvatar, onEquipBorder, onEquipFrameBacking, onEquipCustomizableSet, onEquipMatchEffect,
      onEquipTableDesign, onClose;

 private:
  Option BuildOption() override {
    // C++ wants designated initialisers in the order in which Option declares its members, so new
    // ones go in at their declared place. For designs and effects the type comes before the skin,
    // the same order in which Equip passes them.
    return {.onTitleGalleryClicked = Raises(onTitleGalleryClicked),
            .onEquipAvatar = Raises(onEquipAvatar, selectedSkin),
            .onEquipBorder = Raises(onEquipBorder, selectedSkin),
            .onEquipFrameBacking = Raises(onEquipFrameBacking, selectedSkin),
            .onEquipCustomizableSet = Raises(onEquipCustomizableSet, selectedSkin),
            .onEquipTableDesign = Raises(onEquipTableDesign, selectedCustomizableType, selectedSkin),
            .onEquipMatchEffect = Raises(onEquipMatchEffect, selectedCustomizableType, selectedSkin),
            .onClose = Raises(onClose)};
  }
};

DEFINE_CLASS(OpenCustomizationGalleryScreen, "Nimbra.Tilehaven.UI.OpenCustomizationGalleryScreen",
             FIELD(onTitleGalleryClicked), FIELD(selectedSkin), FIELD(selectedCustomizableType), FIELD(onEquipAvatar),
             FIELD(onEquipBorder), FIELD(onEquipFrameBacking), FIELD(onEquipCustomizableSet), FIELD(onEquipMatchEffect),
             FIELD(onEquipTableDesign), FIELD(onClose));

// After an equip has been applied, the graph makes the open gallery redraw.
class CustomizationGalleryPlayerUpdate final : public services::InstantAction {
  DECLARE_CLASS(CustomizationGalleryPlayerUpdate, InstantAction);

 private:
  void Run() override {
    if (const auto gallery = CustomizationGalleryScreenController::Current()) gallery->OnPlayerUpdated();
  }
};

DEFINE_CLASS(CustomizationGalleryPlayerUpdate, "Nimbra.Tilehaven.Actions.CustomizationGalleryPlayerUpdate");

// In the order of their routines.
constexpr GalleryLabel LABELS[] = {
    {"Featured", "[Featured Btn]"},
    {"Hu", "[Hu Btn]"},
    {"Kong", "[Kong Btn]"},
    {"Discard", "[Discard Btn]"},
    {"TableMat", "[Table Mat Btn]"},
    {"TableEdge", "[Table Edge Btn]"},
    {"TileBacking", "[Tile Backing Btn]"},
    {"Avatar", "[Avatar Btn]"},
    {"Frame", "[Frame Btn]"},
    {"Frame Backing", "[Frame Backing Btn]"},
};

std::string WithoutBlanks(std::string text) {
  std::erase(text, ' ');
  return text;
}

Handle<Toggle> ToggleOf(const Node& node) { return node.Get<Toggle>(); }

}  // namespace

DEFINE_CLASS(CustomizationGalleryScreenController, "Nimbra.Tilehaven.UI.CustomizationGalleryScreenController");

void CustomizationGalleryScreenController::Register(engine::Registries& registries) {
  ui::AddScreen<OpenCustomizationGalleryScreen, CustomizationGalleryPlayerUpdate>(registries);
}

void CustomizationGalleryScreenController::OnCreate() {
  Base::OnCreate();
  TablePreview::PinTable(*this);
}

void CustomizationGalleryScreenController::OnFrame() {
  Base::OnFrame();
  preview.Follow(*this);
}

// Each step leans on earlier ones: the map exists before the featured sets are read, and
// populations, toggle listeners and info panels are ready before the last line opens the badge
// category, which fills the first list at once.
void CustomizationGalleryScreenController::OnFirstRun() {
  Base::OnFirstRun();
  preview.Start(*this);
  mainCamera = previewCamera = preview.camera;
  if (const Node image = Child("[Table Preview]")) {
    image.AddEventTrigger(engine::PointerEventType::Click, {this, &Self::OnTablePreviewClicked});
  }
  matchCustomizableHandler = Owner().Get<match::MatchCustomizableHandler>();
  core::MatchCustomizablesMap::Create();
  ResetPreviewSkin();

  // Pairs up with LABELS by position, so both lists need the same order and length: the fourth
  // routine, PopulateDiscard, is filed under the fourth label, "Discard".
  const std::array populations{&Self::PopulateFeatured,     &Self::PopulateHu,       &Self::PopulateKong,
                               &Self::PopulateDiscard,      &Self::PopulateTableMat, &Self::PopulateTableEdge,
                               &Self::PopulateTileBacking,  &Self::PopulateAvatars,  &Self::PopulateFrames,
                               &Self::PopulateFramesBacking};
  for (size_t i = 0; i < populations.size(); ++i) galleryPopulation[LABELS[i].label] = populations[i];

  playerBadgePreview = Child("[Player Badge Preview]").Get<views::PlayerAvatarFrameViewController>();
  if (const Node seat = Child("[Table Player Badge Preview]")) tablePlayerBadgePreview = seat.Get<match::Participant>();
  UpdatePlayerBadge();

  for (const GalleryLabel& entry : LABELS) {
    const std::string label = entry.label;
    Child(entry.toggle).OnToggle(this, [this, label](bool on) {
      // Only switching on fills a list; the toggle that goes off has nothing to do.
      if (on) PopulateGallery(label);
    });
  }
  SetUpInfoPanels();
  ShowCustomizationCategoryButtons(std::string(BADGE));
}

void CustomizationGalleryScreenController::Bind() {
  Child("[Badge Btn]").OnToggle(this, [this](bool on) {
    if (on) ShowCustomizationCategoryButtons(std::string(BADGE));
  });
  Child("[Table Btn]").OnToggle(this, [this](bool on) {
    if (on) ShowCustomizationCategoryButtons(std::string(TABLE));
  });
  CloseOn("[Exit Btn]");
  Child("[Set Close Btn]").OnClick(this, [this] { Child("[Set Preview Container]").SetActive(false); });
  // Fills the screen with the table; a click on the table then leads back through
  // OnTablePreviewClicked.
  Child("[Hide UI Btn]").OnClick(this, [this] { ShowTablePreview(true); });
  Child("[Badge Preview Next Btn]").OnClick(this, [this] { PageBadgePreview(1); });
  Child("[Badge Preview Prev Btn]").OnClick(this, [this] { PageBadgePreview(-1); });
  // Governs the frame on the preview badge, so that a backing can be looked at without the frame.
  // PrepareBadgeList shows this button for backings only.
  Child("[Preview Btn]").OnToggle(this, [this](bool on) {
    Child("[Toggle Off]").SetActive(on);
    if (playerBadgePreview) playerBadgePreview->toggleFrameVisibility(on);
  });
}

void CustomizationGalleryScreenController::SetUpInfoPanels() {
  const Node container = Child("[Info Panel Container]");
  if (!container) return;
  for (const Handle<engine::SceneObject>& child : container->Children()) {
    const auto panel = Node(child).Get<MatchCustomizableInfoPanelViewController>();
    if (!panel) continue;
    // The panel asks through a reference whether an animation is playing, and the answer is
    // written into busy. The remaining callbacks let the panel drive the table preview and the set
    // details without knowing the screen.
    panel->SetUp({this, [this](bool& busy) { busy = HasAnimationsPlaying(); }}, {this, &Self::HideTablePreview},
                 {this, &Self::SetPreviewSkin}, {this, &Self::PreviewSkin}, {this, &Self::ShowSetDetails});
  }
}

void CustomizationGalleryScreenController::OnScreenDisappeared() {
  // A screen can disappear without closing, and then the preview has to last for its return; only
  // a closing screen gives it up.
  if (Closing()) preview.Release();
}

void CustomizationGalleryScreenController::OnDestroy() {
  // Covers a screen that is destroyed without closing first, and comes before the base class tears
  // down its part.
  preview.Release();
  Base::OnDestroy();
}

// Categories and labels

void CustomizationGalleryScreenController::ShowCustomizationCategoryButtons(const std::string& category) {
  // A category that is already selected changes nothing, so its lists and previews keep their
  // state.
  if (category == selectedCategory) return;
  // Recorded before a toggle is switched on, as PopulateGallery reads it to decide which gallery
  // to show.
  selectedCategory = category;
  const std::string optionsName = "[" + category + " Customization Options]";
  const Node options = Child(optionsName);
  if (!options) return;
  for (const Handle<engine::SceneObject>& child : Child("[Set Options]")->Children()) {
    child->SetActive(child->Name() == optionsName);
  }
  for (const Handle<engine::SceneObject>& child : options->Children()) {
    // Hidden options are passed over; the first active one becomes the selected sub-category.
    if (!child->IsActive()) continue;
    if (const auto toggle = ToggleOf(child)) SwitchOn(toggle);
    break;
  }
}

void CustomizationGalleryScreenController::SwitchOn(const Handle<Toggle>& toggle) {
  // A toggle that is already on would see no change, so its listeners are raised by hand. This
  // matters when a category is opened again, whose first option may still be on from last time.
  if (toggle->IsOn()) {
    toggle->onValueChanged.Raise(true);
  } else {
    toggle->SetOn(true);
  }
}

// Fills and shows the list behind a label, once per change of label. For badge lists this routine
// also selects the entry that the preview shows and writes the unlocked count; the table lists do
// both in their own routines.
void CustomizationGalleryScreenController::PopulateGallery(const std::string& label) {
  if (label == selectedSubCategory) return;
  const Population* population = galleryPopulation.Find(label);
  if (!population) return;
  Child("[Customize Table Gallery]").SetActive(selectedCategory == TABLE);
  Child("[Customize Badge Gallery]").SetActive(selectedCategory == BADGE);
  (this->**population)();
  views::WriteIfPresent(Child("[Info Text]"),
                        Localizable::Localize("matchCustomizationGallery.info.text." + WithoutBlanks(label)));
  // Puts the player's own badge back on the preview, dropping a piece that was tried on, so that
  // the lookup below finds the entry the player wears.
  UpdatePlayerBadge();

  if (selectedCategory == BADGE) {
    const std::string contentName = "[" + label + " Content]";
    // Comes before any entry is switched on, because ShownBadgeList tells the paging which list it
    // serves by looking for the active one.
    for (const Handle<engine::SceneObject>& child : Child("[Badge Viewport]")->Children()) {
      child->SetActive(child->Name() == contentName);
    }
    int64_t owned = 0;
    int64_t total = 0;
    const OrderedMap<std::string, Handle<Toggle>>* toggles = nullptr;
    std::string shown;
    if (label == "Avatar") {
      owned = unlockedAvatarEntries, total = totalAvatarEntries, toggles = &avatarToggles;
      shown = playerBadgePreview ? playerBadgePreview->Avatar() : "";
    } else if (label == "Frame") {
      // Frames count the locked ones: 12 entries with 5 locked are 7 owned. The counters outlive
      // this call, so a list built on an earlier visit still reports its numbers.
      owned = totalFrameEntries - lockedFrameEntries, total = totalFrameEntries, toggles = &frameToggles;
      shown = playerBadgePreview ? playerBadgePreview->Frame() : "";
    } else {
      owned = totalFrameBackingEntries - lockedFrameBackingEntries, total = totalFrameBackingEntries;
      toggles = &frameBackingToggles;
      shown = playerBadgePreview ? playerBadgePreview->FrameBacking() : "";
    }
    if (const Handle<Toggle>* toggle = toggles->Find(shown); toggle && *toggle) SwitchOn(*toggle);
    // Needed even after the switch above: an entry that equals what the preview already shows
    // returns early from its update and leaves the level buttons and info panel alone.
    UpdateCurrentlyDisplayedAvatarFrame(label);
    SetUnlockProgress("[Badge Unlocked Count]", owned, total);
  } else if (selectedCategory == TABLE) {
    lastPopulatedCustomizableType = label;
  }
  selectedSubCategory = label;
}

void CustomizationGalleryScreenController::SetUnlockProgress(std::string_view label, int64_t unlocked, int64_t total) {
  Child(label).SetText(
      Localizable::Localize("matchCustomizationGallery.unlockCount.label",
                            {{"unlocked", FormatNumber(unlocked, "N0")}, {"total", FormatNumber(total, "N0")}}));
}

// Table galleries

void CustomizationGalleryScreenController::PopulateFeatured() {
  const Node content = Child("[Customize Table Content]");
  content.Clear(true);
  int64_t owned = 0;
  int64_t total = 0;
  if (const Handle<core::MatchCustomizablesMap> map = core::MatchCustomizablesMap::Current()) {
    for (const std::string& name : map->featuredSets.Keys()) {
      const Node copy = CreateFromTemplate("[Featured Template]", content);
      const auto thumbnail = copy.Get<MatchCustomizableThumbnailViewController>();
      thumbnail->SetSkin(CustomizableType::Featured, name, 0);
      copy.OnToggle(this, [this, name](bool on) {
        if (on) ToggleInfoPanel(CustomizableType::Featured, name);
      });
      // Owned entries move to the front in their own order. If only the second and third of three
      // are owned, they go to places 0 and 1 and the first ends at 2.
      if (thumbnail->Owned) copy->SetSiblingIndex(static_cast<int>(owned++));
      ++total;
    }
  }
  SetUnlockProgress("[Unlocked Count]", owned, total);
  if (content->ChildCount() > 0) {
    // The listeners are in place by now, so the first entry, an owned one if there is any, opens
    // its info panel.
    if (const auto first = ToggleOf(Node(&content->ChildAt(0)))) first->SetOn(true);
  }
}

void CustomizationGalleryScreenController::PopulateTableType(CustomizableType shownType,
                                                             std::string_view templateName) {
  const Node content = Child("[Customize Table Content]");
  content.Clear(true);
  const core::PlayerController& player = gallery::Player();
  const std::string& typeName = EnumName(shownType);
  const bool design = gallery::IsTableDesign(shownType);
  // Both lookups may come back null: without owned levels each entry gets level 0, and without a
  // selection the toggles stay as the template has them.
  const auto* ownedLevels = design ? player.GetTableDesignSkin(typeName) : player.GetMatchEffectSkin(typeName);
  const std::string* selected =
      (design ? player.PlayerSelectedTableDesigns() : player.PlayerSelectedMatchEffects()).Find(typeName);

  int64_t owned = 0;
  int64_t total = 0;
  for (const auto& [group, skin] : gallery::Skins().customizables) {
    // A group may lack this kind of piece altogether; it then gets no entry and does not count
    // towards the total.
    if (gallery::PieceCount(skin, shownType) == 0) continue;
    const Node copy = CreateFromTemplate(templateName, content);
    const auto thumbnail = copy.Get<MatchCustomizableThumbnailViewController>();
    const int64_t level = ownedLevels ? ownedLevels->ValueOr(group, 0) : 0;
    thumbnail->SetSkin(shownType, group, level);
    const std::string name = group;
    copy.OnToggle(this, [this, shownType, name](bool on) {
      if (on) ToggleInfoPanel(shownType, name);
    });
    // Set after the listener is attached, so the selected entry opens its info panel; the listener
    // ignores the others being switched off.
    if (selected) ToggleOf(copy)->SetOn(*selected == group);
    if (thumbnail->Owned) copy->SetSiblingIndex(static_cast<int>(owned++));
    ++total;
  }
  SetUnlockProgress("[Unlocked Count]", owned, total);
}

// Badge galleries

bool CustomizationGalleryScreenController::PrepareBadgeList(std::string_view content, bool& populated, bool backings) {
  if (const auto scroll = Child("[Badge Scroll View]").Get<engine::ScrollView>()) scroll->SetContent(Child(content));
  if (playerBadgePreview) playerBadgePreview->toggleFrameVisibility(true);
  const Node previewButton = Child("[Preview Btn]");
  previewButton.SetActive(backings);
  if (backings) {
    if (const auto toggle = ToggleOf(previewButton)) toggle->SetOnSilently(true);
    Child("[Toggle Off]").SetActive(true);
  }
  if (populated) return false;
  populated = true;
  for (const std::string_view list : {"[Avatar Content]", "[Frame Content]", "[Frame Backing Content]"}) {
    const Node node = Child(list);
    // Only the list about to be filled is emptied; the other two may hold entries from earlier
    // visits and are just hidden.
    if (list == content) node.Clear(true);
    node.SetActive(list == content);
  }
  return true;
}

Node CustomizationGalleryScreenController::CreateBadgeEntry(std::string_view templateName, std::string_view content,
                                                            const std::string& name) const {
  const Node entry = CreateFromTemplate(templateName, content);
  if (!name.empty()) entry->SetName(name);
  return entry;
}

void CustomizationGalleryScreenController::PopulateAvatars() {
  if (!PrepareBadgeList("[Avatar Content]", avatarsPopulated, false)) return;
  unlockedAvatarEntries = totalAvatarEntries = 0;
  avatarToggles.clear();
  if (gallery::Player().PlayerAvatars().Contains(WEB_AVATAR)) CreateAvatarEntry(std::string(WEB_AVATAR));
  const std::vector<std::string> unequippable = views::AvatarLibrary::UnequippableAvatars();
  for (const std::string& avatar : views::AvatarLibrary::AvatarMaxLevels().Keys()) {
    if (std::ranges::find(unequippable, avatar) == unequippable.end()) CreateAvatarEntry(avatar);
  }
}

void CustomizationGalleryScreenController::CreateAvatarEntry(const std::string& avatar) {
  const core::PlayerController& player = gallery::Player();
  ++totalAvatarEntries;
  const Node entry = CreateBadgeEntry("[Avatar Template]", "[Avatar Content]", "");
  const bool web = avatar == WEB_AVATAR;
  const int64_t* ownedLevel = player.PlayerAvatars().Find(avatar);
  int64_t level = 1;
  if (ownedLevel) {
    level = *ownedLevel;
    views::ShowIfPresent(entry.FindChild("[Locked]"), false);
    entry->SetSiblingIndex(unlockedAvatarEntries++);
  } else {
    views::ShowIfPresent(entry.FindChild("[Locked]"), !web);
  }
  // The record holds the picture's address for a web avatar, not the name in WEB_AVATAR, so the
  // two cases compare differently.
  const bool inUse = web ? IsWebAddress(player.Avatar()) : player.Avatar() == avatar;
  views::ShowIfPresent(entry.FindChild("[In-Use]"), inUse);
  const Handle<Toggle> toggle = ToggleOf(entry);
  toggle->SetOnSilently(inUse);

  const auto view = entry.Get<views::PlayerAvatarFrameViewController>();
  view->SetAvatarLevel(level);
  view->SetAvatar(web ? player.FbProfile() + "?type=normal" : avatar);
  entry.OnToggle(this, [this, view](bool on) {
    if (on && view) UpdateAvatarPreview(view->Avatar(), view->AvatarLevel());
  });
  // PopulateGallery and MarkInUse look a toggle up by the avatar that the preview reports, so that
  // is the key. The web entry is filed under the profile's address without the query that its view
  // was given.
  avatarToggles[web ? player.FbProfile() : view->Avatar()] = toggle;
}

void CustomizationGalleryScreenController::PopulateFrames() {
  if (!PrepareBadgeList("[Frame Content]", framesPopulated, false)) return;
  lockedFrameEntries = totalFrameEntries = 0;
  frameToggles.clear();
  // Frames the player owns come first, wherever they stand in the catalogue; the second loop adds
  // the rest. "player_frame" is left out there, so it appears only for a player who owns it.
  const core::PlayerController::Levels owned = gallery::Player().Borders();
  for (const std::string& frame : owned.Keys()) CreateFrameEntry(frame);
  for (const std::string& frame : core::PlayerFrameBackingMap::BorderMaxLevels().Keys()) {
    if (!owned.Contains(frame) && frame != "player_frame") CreateFrameEntry(frame);
  }
}

void CustomizationGalleryScreenController::CreateFrameEntry(const std::string& frame) {
  const core::PlayerController& player = gallery::Player();
  ++totalFrameEntries;
  const Node entry = CreateBadgeEntry("[Frame Template]", "[Frame Content]", frame);
  const int64_t* ownedLevel = player.Borders().Find(frame);
  views::ShowIfPresent(entry.FindChild("[Locked]"), !ownedLevel);
  if (!ownedLevel) ++lockedFrameEntries;
  const int64_t level = ownedLevel ? *ownedLevel : 1;
  const bool inUse = player.EquippedBorder() == frame;
  views::ShowIfPresent(entry.FindChild("[In-Use]"), inUse);
  const Handle<Toggle> toggle = ToggleOf(entry);
  toggle->SetOnSilently(inUse);

  const auto view = entry.Get<views::PlayerAvatarFrameViewController>();
  view->SetFrameLevel(level);
  view->SetFrame(frame);
  entry.OnToggle(this, [this, frame, level](bool on) {
    if (on) UpdateFramePreview(frame, level);
  });
  frameToggles[frame] = toggle;
}

void CustomizationGalleryScreenController::PopulateFramesBacking() {
  if (!PrepareBadgeList("[Frame Backing Content]", frameBackingPopulated, true)) return;
  lockedFrameBackingEntries = totalFrameBackingEntries = 0;
  frameBackingToggles.clear();
  const auto avatars = core::Configured<model::ConfigAvatar>();
  if (!avatars) return;
  for (const std::string& backing : avatars->getFrameBackingList()) CreateFrameBackingEntry(backing);
}

void CustomizationGalleryScreenController::CreateFrameBackingEntry(const std::string& backing) {
  const core::PlayerController& player = gallery::Player();
  ++totalFrameBackingEntries;
  const Node entry = CreateBadgeEntry("[Frame Backing Template]", "[Frame Backing Content]", backing);
  const int64_t* ownedLevel = player.PlayerFrameBackings().Find(backing);
  // The default backing counts as owned even without a record. For the level below, a recorded 3
  // gives 3, the unrecorded default 0, and a locked backing 1.
  const bool owned = ownedLevel || backing == DEFAULT_BACKING;
  views::ShowIfPresent(entry.FindChild("[Locked]"), !owned);
  if (!owned) ++lockedFrameBackingEntries;
  // The badge keeps its own level for the default's 0.
  const int64_t level = ownedLevel ? *ownedLevel : owned ? 0 : 1;
  const bool inUse = gallery::EquippedFrameBacking() == backing;
  views::ShowIfPresent(entry.FindChild("[In-Use]"), inUse);
  const Handle<Toggle> toggle = ToggleOf(entry);
  toggle->SetOnSilently(inUse);

  const auto view = entry.Get<views::PlayerAvatarFrameViewController>();
  view->SetFrameBackingLevel(level);
  view->SetFrameBacking(backing);
  entry.OnToggle(this, [this, backing, level](bool on) {
    if (on) UpdateFrameBackingPreview(backing, level);
  });
  frameBackingToggles[backing] = toggle;
}

// The badge preview

void CustomizationGalleryScreenController::UpdatePlayerBadge() {
  const Handle<core::Hub> hub = core::Hub::Current();
  if (playerBadgePreview) playerBadgePreview->SetPlayer(hub->Player());
  // The table's badge is built from the player's model, so it is left as it is until there is one.
  if (tablePlayerBadgePreview && hub->Player()->Model()) {
    tablePlayerBadgePreview->SetBadge(*hub->Player()->Model(), hub->GameConfig());
  }
}

void CustomizationGalleryScreenController::UpdateAvatarPreview(const std::string& avatar, int64_t level) {
  if (!playerBadgePreview) return;
  // Picking the piece already shown at the same level changes nothing, so the buttons and panel
  // are not redrawn. Frames and backings have the same guard.
  if (playerBadgePreview->Avatar() == avatar && playerBadgePreview->AvatarLevel() == level) return;
  playerBadgePreview->SetAvatarLevel(level);
  playerBadgePreview->SetAvatar(avatar);
  currentDisplayedAvatarLevel = playerBadgePreview->AvatarLevel();
  if (tablePlayerBadgePreview) tablePlayerBadgePreview->SetAvatarPic(avatar, level);
  UpdateBadgePreviewPagination(avatar);
}

void CustomizationGalleryScreenController::UpdateFramePreview(const std::string& frame, int64_t level) {
  if (!playerBadgePreview) return;
  if (playerBadgePreview->Frame() == frame && playerBadgePreview->FrameLevel() == level) return;
  playerBadgePreview->SetFrameLevel(level);
  playerBadgePreview->SetFrame(frame);
  currentDisplayedFrameLevel = playerBadgePreview->FrameLevel();
  if (tablePlayerBadgePreview) tablePlayerBadgePreview->SetFrame(frame, static_cast<int>(level));
  UpdateBadgePreviewPagination(frame);
  ToggleInfoPanel(CustomizableType::Frame, frame);
}

void CustomizationGalleryScreenController::UpdateFrameBackingPreview(const std::string& backing, int64_t level) {
  if (!playerBadgePreview) return;
  if (playerBadgePreview->FrameBacking() == backing && playerBadgePreview->FrameBackingLevel() == level) return;
  playerBadgePreview->SetFrameBackingLevel(level);
  playerBadgePreview->SetFrameBacking(backing);
  // Read back from the badge instead of taken from the argument, as the badge may keep another
  // level, such as for the default's 0.
  currentDisplayedFrameBackingLevel = playerBadgePreview->FrameBackingLevel();
  if (tablePlayerBadgePreview) tablePlayerBadgePreview->SetFrameBacking(backing, static_cast<int>(level));
  UpdateBadgePreviewPagination(backing);
  ToggleInfoPanel(CustomizableType::Frame_Backing, backing);
}

// Brings the stored levels, the paging buttons and the info panel in line with the preview. For a
// table label just the levels are refreshed, as no badge list is on show.
void CustomizationGalleryScreenController::UpdateCurrentlyDisplayedAvatarFrame(const std::string& label) {
  if (!playerBadgePreview) return;
  currentDisplayedAvatarLevel = playerBadgePreview->AvatarLevel();
  currentDisplayedFrameLevel = playerBadgePreview->FrameLevel();
  currentDisplayedFrameBackingLevel = playerBadgePreview->FrameBackingLevel();
  const core::PlayerController& player = gallery::Player();
  const auto orPlayers = [](std::string shown, std::string players) { return shown.empty() ? players : shown; };
  if (label == "Avatar") {
    UpdateBadgePreviewPagination(orPlayers(playerBadgePreview->Avatar(), player.Avatar()));
  } else if (label == "Frame") {
    UpdateBadgePreviewPagination(orPlayers(playerBadgePreview->Frame(), player.EquippedBorder()));
  } else if (label == "Frame Backing") {
    UpdateBadgePreviewPagination(orPlayers(playerBadgePreview->FrameBacking(), gallery::EquippedFrameBacking()));
  }
}

// An empty answer means that no list is active, and paging and its buttons are then left alone.
std::string CustomizationGalleryScreenController::ShownBadgeList() const {
  for (const char* list : {"[Avatar Content]", "[Frame Content]", "[Frame Backing Content]"}) {
    if (const Node node = Child(list); node && node->IsActive()) return list;
  }
  return "";
}

// Works out the buttons, lock and level text for a badge piece. With level 2 owned of a maximum of
// 4, level 3 offers both directions and shows the lock, while level 4 hides the next button. An id
// without a maximum has no next level.
void CustomizationGalleryScreenController::UpdateBadgePreviewPagination(const std::string& id) {
  const std::string list = ShownBadgeList();
  if (list.empty() || !playerBadgePreview) return;
  const core::PlayerController& player = gallery::Player();
  bool next = false;
  bool locked = false;
  int64_t shown = 0;
  CustomizableType panelType = CustomizableType::Avatar;
  std::string panelName = id;
  if (list == "[Avatar Content]") {
    shown = playerBadgePreview->AvatarLevel();
    const int64_t* maxLevel = views::AvatarLibrary::AvatarMaxLevels().Find(id);
    next = maxLevel && shown < *maxLevel;
    // The panel and the owned levels know a web avatar by its name, while the preview holds its
    // address.
    panelName = IsWebAddress(id) ? std::string(WEB_AVATAR) : id;
    const int64_t* owned = player.PlayerAvatars().Find(panelName);
    locked = !owned || *owned < shown;
  } else if (list == "[Frame Content]") {
    shown = playerBadgePreview->FrameLevel();
    const int32_t* maxLevel = core::PlayerFrameBackingMap::BorderMaxLevels().Find(id);
    next = maxLevel && shown < *maxLevel;
    const int64_t* owned = player.Borders().Find(id);
    locked = !owned || *owned < shown;
    panelType = CustomizableType::Frame;
  } else {
    shown = playerBadgePreview->FrameBackingLevel();
    const auto avatars = core::Configured<model::ConfigAvatar>();
    const auto properties = avatars ? avatars->GetFrameBackingProperties(id) : nullptr;
    next = properties && shown < properties->maxLevel;
    const int64_t* owned = player.PlayerFrameBackings().Find(id);
    locked = owned ? *owned < shown : id != DEFAULT_BACKING;
    panelType = CustomizableType::Frame_Backing;
  }
  Child("[Badge Preview Next Btn]").SetActive(next);
  Child("[Badge Preview Prev Btn]").SetActive(shown > 1);
  Child("[Badge Level Lock Icon]").SetActive(locked);
  Child("[Badge Preview Level]")
      .SetText(Localizable::Localize("matchCustomizationGallery.badge.currentLevel.label",
                                     {{"level", FormatNumber(shown, "N0")}}));
  ToggleInfoPanel(panelType, panelName);
}

// The step is not compared with a range here: the buttons keep it within bounds, as previous is
// hidden at level 1 and next at the maximum.
void CustomizationGalleryScreenController::PageBadgePreview(int step) {
  const std::string list = ShownBadgeList();
  if (list.empty() || !playerBadgePreview) return;
  if (list == "[Avatar Content]") {
    UpdateAvatarPreview(playerBadgePreview->Avatar(), playerBadgePreview->AvatarLevel() + step);
  } else if (list == "[Frame Content]") {
    UpdateFramePreview(playerBadgePreview->Frame(), playerBadgePreview->FrameLevel() + step);
  } else {
    UpdateFrameBackingPreview(playerBadgePreview->FrameBacking(), playerBadgePreview->FrameBackingLevel() + step);
  }
}

// The info panel

namespace {

void RestEquip(const engine::SceneObject& panel) {
  if (const Handle<engine::SceneObject> equip = panel.FindDescendant("[Equip Btn]")) Node(equip).SetInteractable(false);
}

}  // namespace

void CustomizationGalleryScreenController::ToggleInfoPanel(CustomizableType shownType, const std::string& skinName) {
  // While a skin is being previewed the panel that started it stays, and the recorded type and
  // skin stay with it.
  if (isPreviewingSkin) return;
  Child("[Info Panel]").SetActive(true);
  const bool badge = shownType == CustomizableType::Avatar || shownType == CustomizableType::Frame ||
                     shownType == CustomizableType::Frame_Backing;
  const std::string panelName = badge                                     ? "[Badge Info Panel]"
                                : shownType == CustomizableType::Featured ? "[Featured Info Panel]"
                                                                          : "[Hu Info Panel]";
  for (const Handle<engine::SceneObject>& child : Child("[Info Panel Container]")->Children()) {
    const bool shown = child->Name() == panelName;
    child->SetActive(shown);
    const auto panel = shown ? Node(child).Get<MatchCustomizableInfoPanelViewController>() : nullptr;
    if (panel) panel->UpdateCustomizableInfo(shownType, skinName, {this, &Self::Equip});
    // Comes last, so that the button rests whatever the update has just done to it.
    if (panel && equipInHand) RestEquip(*child);
  }
  // OnPlayerUpdated draws the panel again from these two.
  currentDisplayedCustomizableType = shownType;
  currentlyDisplayedSkin = skinName;
}

void CustomizationGalleryScreenController::Equip(CustomizableType type, const std::string& name) {
  // The graph hears one equip at a time, and applies each reply or refusal through OnPlayerUpdated: until then the
  // equip buttons rest, so that no press of them goes unheard.
  equipInHand = true;
  for (const Handle<engine::SceneObject>& child : Child("[Info Panel Container]")->Children()) RestEquip(*child);
  // The flag and the resting buttons come before the call: an answer that arrived during it would
  // take the flag down for good, instead of having it raised afterwards. The four table types
  // without a case of their own go out as match effects.
  switch (type) {
    case CustomizableType::Avatar:
      return option.onEquipAvatar(name);
    case CustomizableType::Frame:
      return option.onEquipBorder(name);
    case CustomizableType::Frame_Backing:
      return option.onEquipFrameBacking(name);
    case CustomizableType::Featured:
      return option.onEquipCustomizableSet(name);
    case CustomizableType::EDGE:
    case CustomizableType::TOP:
      return option.onEquipTableDesign(EnumName(type), name);
    default:
      return option.onEquipMatchEffect(EnumName(type), name);
  }
}

void CustomizationGalleryScreenController::ShowSetDetails(const std::string& name) {
  const Node content = Child("[Set Preview Content]");
  // A set may lack some pieces, so the former set's pieces are hidden first and only those with a
  // group come back.
  for (const Handle<engine::SceneObject>& child : content->Children()) child->SetActive(false);
  const core::FeaturedCustomizableSetDetails* found = gallery::FeaturedSet(name);
  if (!found) return;
  const core::FeaturedCustomizableSetDetails set = *found;
  Child("[Set Preview Container]").SetActive(true);
  Child("[Set Preview Title]").SetText(Localizable::Localize("matchCustomizationGallery.Featured.info.title." + name));
  for (const auto& [container, pieceType, group] :
       {std::tuple{"[Hu Detail Container]", CustomizableType::WIN, set.Hu},
        std::tuple{"[Kong Detail Container]", CustomizableType::KONG, set.Kong},
        std::tuple{"[Discard Detail Container]", CustomizableType::DISCARD, set.Discard},
        std::tuple{"[Table Mat Detail Container]", CustomizableType::TOP, set.TableMat},
        std::tuple{"[Table Edge Detail Container]", CustomizableType::EDGE, set.TableEdge},
        std::tuple{"[Tile Backing Detail Container]", CustomizableType::TILE_BACKING, set.TileBacking}}) {
    if (group.empty()) continue;
    const Node piece = Child(container);
    piece.SetActive(true);
    if (const auto details = piece.Get<MatchCustomizableSetDetailsViewController>()) {
      // Level 0 is enough, as these views show ownership and not progress.
      details->SetSkin(pieceType, group, 0);
    }
  }
}

// The table preview

bool CustomizationGalleryScreenController::HasAnimationsPlaying() const { return TablePreview::HasAnimationsPlaying(); }

void CustomizationGalleryScreenController::SetPreviewSkin(CustomizableType shownType, const std::string& name,
                                                          int64_t level, bool autoplayAnimation) {
  TablePreview::SetPreviewSkin(matchCustomizableHandler, shownType, name, level, autoplayAnimation);
}

void CustomizationGalleryScreenController::PreviewSkin() {
  ShowTablePreview(false);
  // From here ToggleInfoPanel and ResetPreviewSkin do nothing, which keeps the tried skin on the
  // table until HideTablePreview.
  isPreviewingSkin = true;
}

void CustomizationGalleryScreenController::ShowTablePreview(bool fullScreen) { preview.Show(*this, fullScreen); }

void CustomizationGalleryScreenController::HideTablePreview() {
  preview.Hide(*this);
  // Has to fall before the reset, which does nothing while a skin is being previewed.
  isPreviewingSkin = false;
  ResetPreviewSkin();
}

void CustomizationGalleryScreenController::ResetPreviewSkin() {
  if (!isPreviewingSkin && matchCustomizableHandler) matchCustomizableHandler->ResetToEquippedCustomizables();
}

void CustomizationGalleryScreenController::OnTablePreviewClicked() {
  if (!TablePreview::FillsScreen(*this)) return;
  // A previewed skin goes back to the smaller preview; without one the full screen came from the
  // hide button, so the preview is put away entirely.
  if (isPreviewingSkin) {
    ShowTablePreview(false);
  } else {
    HideTablePreview();
  }
}

// Player updates

void CustomizationGalleryScreenController::MarkInUse(const OrderedMap<std::string, Handle<Toggle>>& toggles,
                                                     const std::string& shown, BadgePart part) {
  // The part argument picks the avatar, frame or backing getter, so one routine serves the three
  // lists. A list that has not been built has no toggles and returns here.
  const Handle<Toggle>* found = toggles.Find(shown);
  if (!found || !*found) return;
  SwitchOn(*found);
  // The entry may show the piece otherwise than the record names it ("fb" as its picture's address), and the switch has
  // just put the entry's own form on the preview.
  const std::string worn = playerBadgePreview ? (*playerBadgePreview.*part)() : shown;
  for (const Handle<Toggle>& toggle : toggles.Values()) {
    const auto view = toggle ? toggle->Owner().Get<views::PlayerAvatarFrameViewController>() : nullptr;
    const Handle<engine::SceneObject> inUse = view ? toggle->Owner().FindDescendant("[In-Use]") : nullptr;
    // The whole list is gone through, not just the new piece, so that the mark leaves the one worn
    // before.
    if (inUse) inUse->SetActive((*view.*part)() == worn);
  }
}

void CustomizationGalleryScreenController::OnPlayerUpdated() {
  // Taken down before the panel is drawn again below, since ToggleInfoPanel would otherwise put
  // the equip button back to rest.
  equipInHand = false;
  // The preview takes on the player's record first; MarkInUse then reads from it which pieces are
  // worn.
  UpdatePlayerBadge();
  if (playerBadgePreview) {
    MarkInUse(avatarToggles, playerBadgePreview->Avatar(), &views::PlayerAvatarFrameViewController::Avatar);
    MarkInUse(frameToggles, playerBadgePreview->Frame(), &views::PlayerAvatarFrameViewController::Frame);
    MarkInUse(frameBackingToggles, playerBadgePreview->FrameBacking(),
              &views::PlayerAvatarFrameViewController::FrameBacking);
  }
  UpdateCurrentlyDisplayedAvatarFrame(selectedSubCategory);
  ToggleInfoPanel(currentDisplayedCustomizableType, currentlyDisplayedSkin);
  if (Child("[Customize Table Gallery]")->IsActive()) {
    // Calls the routine directly, because PopulateGallery returns at once for the label already
    // selected. The rebuilt list takes its marks from the updated record.
    if (const Population* population = galleryPopulation.Find(lastPopulatedCustomizableType)) (this->**population)();
  }
  // The table takes on the newly equipped pieces, unless a skin is still being previewed.
  ResetPreviewSkin();
}

}  // namespace tilehaven::screens
