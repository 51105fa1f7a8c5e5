/*
 * Pages through the player's titles and lets the player choose which to equip. Tabs, paging and
 * sorting all end in ShowPage, which rebuilds the cards from the category, the page, the sorting
 * method and the equip mode. In equip mode a click edits cachedEquippedTitles, a working copy
 * whose order is the order of the slots; otherwise it reports the title. The copy is loaded by
 * ShowEquippedTitles and leaves the screen only through Done.
 */
#include "screens/cosmetics/titles/title_gallery_screen.h"

#include <algorithm>
#include <cmath>

#include "base/format.h"
#include "core/hub/hub.h"
#include "core/player/player_controller.h"
#include "core/player/title_controller.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/layout/grid_layout.h"
#include "model/config/game_config.h"
#include "model/player/player.h"
#include "screens/cosmetics/marked_tabs.h"
#include "screens/cosmetics/titles/title_views.h"
#include "services/localization/localizable.h"
#include "ui/screen/screen_actions.h"

namespace tilehaven::screens {

using core::Hub;
using services::Localizable;
using ui::Node;

namespace {

constexpr std::string_view ALL = "ALL";
constexpr std::string_view CONTENT = "[Content]";
// Binds the action's parameters to the screen's option. The limit is read as a value when the
// option is built, while a clicked title travels as an id and a level and an equip choice as a
// list of ids.
class OpenTitleGalleryScreen final : public ui::OpenScreen<TitleGalleryScreenController> {
  DECLARE_CLASS(OpenTitleGalleryScreen, OpenScreen);

  EventParam onClose, onTitleClicked, onTitleEquip;
  StringParam selectedTitleID;
  IntParam selectedTitleLevel, maxEquippedTitles;
  StringListParam equippedTitles;

 private:
  Option BuildOption() override {
    return {.maxEquippedTitles = maxEquippedTitles.Get(),
            .onTitleClicked = Raises(onTitleClicked, selectedTitleID, selectedTitleLevel),
            .onTitleEquip = Raises(onTitleEquip, equippedTitles),
            .onClose = Raises(onClose)};
  }
};

DEFINE_CLASS(OpenTitleGalleryScreen, "Nimbra.Tilehaven.UI.OpenTitleGalleryScreen", FIELD(onClose),
             FIELD(onTitleClicked), FIELD(onTitleEquip), FIELD(selectedTitleID), FIELD(selectedTitleLevel),
             FIELD(maxEquippedTitles), FIELD(equippedTitles));

core::TitleController& Titles() { return *Hub::Current()->TitleController(); }

}  // namespace

DEFINE_CLASS(TitleGalleryScreenController, "Nimbra.Tilehaven.UI.TitleGalleryScreenController");

void TitleGalleryScreenController::Register(engine::Registries& registries) {
  ui::AddScreen<OpenTitleGalleryScreen>(registries);
}

void TitleGalleryScreenController::Bind() {
  const std::pair<const char*, const char*> categories[] = {
      {"[All Btn]", "ALL"}, {"[Combos Btn]", "COMBO"}, {"[Special Btn]", "SPECIAL"}};
  // The listeners keep the pointer to the category's name, which stays valid because it points to
  // a string literal.
  for (const auto& [button, category] : categories) {
    Child(button).OnClick(this, [this, category] { ShowCategory(category); });
  }
  // Opening the slots from the gallery loads the player's titles afresh; coming back through the
  // confirm button keeps the edits made so far.
  Child("[Equip Btn]").OnClick(this, [this] { ShowEquippedTitles(false); });
  Child("[Confirm Equip Btn]").OnClick(this, [this] { ShowEquippedTitles(true); });
  Child("[Done Btn]").OnClick(this, &Self::Done);
  Child("[Discard Changes Btn]").OnClick(this, [this] { ShowGallery(false, std::string(ALL)); });
  CloseOn("[Exit Btn]");
  // The neighbouring index is passed on unchecked, as ShowPage limits it to the existing pages.
  Child("[Next Btn]").OnClick(this, [this] { ShowPage(currentCategory, currentPageIndex + 1, false); });
  Child("[Prev Btn]").OnClick(this, [this] { ShowPage(currentCategory, currentPageIndex - 1, false); });
  Child("[Sort Btn]").OnClick(this, &Self::NextSortingMethod);

  // Must come before BindTabs, whose raised click leads to ShowPage, and that divides by the page
  // size.
  ComputePageSize();
  BindTabs();
  for (const auto& slot : Child("[Equip Content]")->Children()) {
    // A slot without the component is stored as null rather than left out, so the index in this
    // list stays the index of the slot.
    equipTitlesVCs.push_back(slot->Get<EquipTitleViewController>());
    Node(slot).OnClick(this, [this] { ShowGallery(true, std::string(ALL)); });
  }
}

void TitleGalleryScreenController::ComputePageSize() {
  const Node content = Child(CONTENT);
  const auto grid = content.Get<engine::GridLayout>();
  const float width = content.RectTransform()->Width();
  const float cell = grid->CellSize().x;
  const float spacing = grid->Spacing().x;
  // Counts the cells without their gaps first. With a width of 1000, cells of 240 and gaps of 20
  // this gives 4, but 4 cells and 3 gaps need 1020, so the test below lowers it to 3.
  int columns = cell > 0 ? static_cast<int>(std::floor(width / cell)) : 1;
  if (cell * static_cast<float>(columns) + spacing * static_cast<float>(columns - 1) > width) --columns;
  // A page must hold a card, or paging would divide by nothing.
  maxColumnCount = std::max(columns, 1);
  // Two rows to a page: 3 columns make 6 titles.
  titlesPerPage = maxColumnCount * 2;
}

// Adds the marking to the tabs' clicks and then raises the first tab's click, which fills the
// first page. The marking has to be attached before that, or the first tab would open unmarked.
void TitleGalleryScreenController::BindTabs() {
  const auto tabs = Child("[Tab Container]")->Children();
  for (const auto& tab : tabs) {
    if (IsMarkedTab(*tab)) Node(tab).OnClick(this, [this, tab] { MoveTabMarker(tab); });
  }
  if (tabs.empty()) return;
  // Every listener of the first tab runs, its category's among them. It has not been shown yet, so it takes no clicks.
  if (const auto button = tabs.front()->Get<engine::Button>()) {
    const Event<> listeners = button->onClick;
    listeners.Raise();
  }
}

void TitleGalleryScreenController::MoveTabMarker(const Handle<engine::SceneObject>& tab) {
  MoveTabMark(currentActiveTab, tab);
}

void TitleGalleryScreenController::ShowCategory(const std::string& category) {
  const std::string previous = currentSortingMethod;
  ResetSortingMethod();
  // The page on show must not keep an order that its sort label no longer names.
  ShowPage(category, 0, previous != currentSortingMethod && previous != "DEFAULT");
}

// Limits the page to what exists, stops if it is already on show, and otherwise rebuilds cards,
// buttons and labels together.
void TitleGalleryScreenController::ShowPage(const std::string& category, int32_t page, bool forced) {
  const std::vector<std::string> titles = Titles().GetSortedTitles(category, currentSortingMethod, isAllowEquip);
  const auto count = static_cast<int32_t>(titles.size());
  // Rounds up: 13 titles at 6 to a page make 3 pages. An index of 5 then becomes 2. Without titles
  // the index is -1, which hides both paging buttons and makes the label read 0/0.
  const int32_t pages = (count + titlesPerPage - 1) / titlesPerPage;
  page = pages == 0 ? -1 : std::clamp(page, 0, pages - 1);
  // Compares the category and the page only. A caller that changed the sorting method or the equip
  // mode has to force the rebuild, or the old cards would stay.
  if (category == currentCategory && page == currentPageIndex && !forced) return;

  currentCategory = category;
  currentPageIndex = page;
  Child("[Prev Btn]").SetActive(page > 0);
  Child("[Next Btn]").SetActive(page < pages - 1);
  Child(CONTENT).Clear(true);
  // Goes together with the cards just removed, so that UpdateEquipStates does not work on views of
  // an earlier page.
  displayedTitleVCs.clear();

  if (count > 0) {
    const auto& hub = *Hub::Current();
    const Shared<model::Player> player = hub.Player()->Model();
    const int32_t first = page * titlesPerPage;
    // The last page may be short: with 13 titles, page index 2 runs from 12 up to 13 and holds one
    // card.
    const int32_t last = std::min(count, first + titlesPerPage);
    for (int32_t index = first; index < last; ++index) {
      const std::string& titleID = titles[index];
      const model::Player::TitleProgress progress = player->GetTitleProgress(titleID, hub.GameConfig());
      const Node card = CreateFromTemplate("[Title Object]", CONTENT);
      const Handle<TitleDisplayViewController> view = card.Get<TitleDisplayViewController>();
      view->SetTitle(progress, isAllowEquip);
      if (isAllowEquip) {
        // Only a title that has reached a level can be equipped; the others are shown without a
        // click. The id is copied, since the list it comes from ends with this call.
        if (progress.level > 0) card.OnClick(this, [this, titleID] { ToggleEquipped(titleID); });
        // The position in the working copy is the slot number, counted from 0, and -1 stands for
        // not equipped.
        const auto place = std::ranges::find(cachedEquippedTitles, titleID);
        view->UpdateEquipState(
            place == cachedEquippedTitles.end() ? -1 : static_cast<int>(place - cachedEquippedTitles.begin()));
        displayedTitleVCs.push_back(view);
      } else {
        // The level is asked of the view when the click comes, not fixed when the card is made.
        card.OnClick(this, [this, titleID, view] { option.onTitleClicked(titleID, view->GetTitleLevel()); });
      }
    }
    // A page with at least one full row is centred. Fewer cards, such as 2 with 3 columns, start
    // at the left instead of floating in the middle.
    const bool fullRow = last - first >= maxColumnCount;
    Child(CONTENT).Get<engine::GridLayout>()->SetAlign({fullRow ? engine::Vec2(0.5f, 1) : engine::Vec2(0, 1)});
  }

  Child("[Confirm Equip Btn]").SetActive(isAllowEquip);
  Child("[Equip Btn]").SetActive(!isAllowEquip);
  Child("[Exit Btn]").SetActive(!isAllowEquip);
  Child("[Page Info]").SetText(Format("{0}/{1}", page + 1, pages));
  Child("[Sort Btn Label]").SetText(Localizable::Localize("titleGallery.sort." + currentSortingMethod));
  Child("[Unlock Info]")
      .SetText(Localizable::Localize(
          "titleGallery.unlocked.info",
          {{"current", Titles().GetTitleCount(category, false)}, {"total", Titles().GetTitleCount(category, true)}}));
}

// Steps to the next method and wraps round at the end; a name that is not in the list starts over
// at the first. The list must not be empty. The page is forced because category and index may be
// the same as before.
void TitleGalleryScreenController::NextSortingMethod() {
  const auto current = std::ranges::find(sortingMethods, currentSortingMethod);
  currentSortingMethod =
      current == sortingMethods.end() || current + 1 == sortingMethods.end() ? sortingMethods.front() : *(current + 1);
  ShowPage(currentCategory, 0, true);
}

void TitleGalleryScreenController::ShowEquippedTitles(bool keepEdits) {
  Child("[Title Gallery]").SetActive(false);
  Child("[Equip Gallery]").SetActive(true);
  if (!keepEdits) cachedEquippedTitles = Hub::Current()->Player()->PlayerTitles();
  // Goes through all slots, not all titles, so that slots beyond the last title are emptied as
  // well.
  for (size_t slot = 0; slot < equipTitlesVCs.size(); ++slot) {
    if (!equipTitlesVCs[slot]) continue;
    equipTitlesVCs[slot]->SetTitle(slot < cachedEquippedTitles.size() ? std::optional(cachedEquippedTitles[slot])
                                                                      : std::nullopt);
  }
}

// Returns from the slots to the cards, either to choose titles or just to look at them. The
// working copy is left as it is, so edits survive the trip while equip mode lasts.
void TitleGalleryScreenController::ShowGallery(bool equipMode, const std::string& category) {
  const std::string previous = currentSortingMethod;
  ResetSortingMethod();
  const Node tabs = Child("[Tab Container]");
  // No tab was clicked on this way in, so the mark is moved here to match the category.
  if (category == ALL && tabs->ChildCount() > 0) MoveTabMarker(tabs->Children().front());
  Child("[Title Gallery]").SetActive(true);
  Child("[Equip Gallery]").SetActive(false);
  // Has to be set before ShowPage, which reads the mode. A change forces the rebuild, because the
  // cards of the two modes react differently to a click.
  const bool modeChanged = std::exchange(isAllowEquip, equipMode) != equipMode;
  ShowPage(category, 0, modeChanged || previous != currentSortingMethod);
}

// A title already chosen is taken out, and a new one goes to the end if there is room; with the
// limit reached the click changes nothing. Removing the first of three moves the others from 1 and
// 2 to 0 and 1, so every card on show is refreshed.
void TitleGalleryScreenController::ToggleEquipped(const std::string& titleID) {
  if (const auto place = std::ranges::find(cachedEquippedTitles, titleID); place != cachedEquippedTitles.end()) {
    cachedEquippedTitles.erase(place);
  } else if (std::ssize(cachedEquippedTitles) < maxEquippedTitles) {
    cachedEquippedTitles.push_back(titleID);
  }
  UpdateEquipStates();
}

void TitleGalleryScreenController::UpdateEquipStates() {
  for (const auto& view : displayedTitleVCs) {
    if (!view) continue;
    const std::optional<std::string> titleID = view->GetTitleID();
    // A view without a title gets the same answer as one that is not equipped, -1.
    const auto place = titleID ? std::ranges::find(cachedEquippedTitles, *titleID) : cachedEquippedTitles.end();
    view->UpdateEquipState(
        place == cachedEquippedTitles.end() ? -1 : static_cast<int>(place - cachedEquippedTitles.begin()));
  }
}

// Reports the edited list only if it differs from the player's own, then leaves equip mode. The
// comparison includes the order, so swapping two titles counts as a change.
void TitleGalleryScreenController::Done() {
  // The same ids in the same order are no change, whatever the levels.
  if (cachedEquippedTitles != Hub::Current()->Player()->PlayerTitles()) option.onTitleEquip(cachedEquippedTitles);
  ShowGallery(false, std::string(ALL));
}

}  // namespace tilehaven::screens
