/*
 * Splits the item views of a category into pages and moves the views of the current page into
 * holders. Changing the items or clicking an arrow sets isDirty, and the next OnFrame lays the
 * page out through UpdateShopLayout. Both layouts share LayOut and differ in the function they
 * pass to find a holder: the fixed grid reuses one set, the snapping layout looks on the current
 * page object. The page-change event is shared, so a turn of one scroll view reaches each snapping
 * layout that has subscribed.
 */
#include "screens/shop/shop_layouts.h"

#include <algorithm>

#include "base/format.h"
#include "base/log.h"
#include "base/run_state.h"
#include "screens/shop/shop_items.h"

namespace tilehaven::screens {
namespace {

// Kept through PerRun, so raisers and subscribers meet at the same event.
struct PageChanges {
  Event<int> event;
};

}  // namespace

DEFINE_CLASS(BaseShopLayout, "Nimbra.Tilehaven.UI.BaseShopLayout", FIELD(ItemPerRow), FIELD(RowPerPage));
DEFINE_CLASS(FixedGridShopLayout, "Nimbra.Tilehaven.UI.FixedGridShopLayout");
DEFINE_CLASS(SnapScrollPage, "Nimbra.Tilehaven.UI.SnapScrollPage");
DEFINE_CLASS(ShopScrollController, "Nimbra.Tilehaven.UI.ShopScrollController");
DEFINE_CLASS(SnapScrollShopLayout, "Nimbra.Tilehaven.UI.SnapScrollShopLayout");

void BaseShopLayout::Add(Handle<BaseShopItem> item) {
  items.push_back(std::move(item));
  // Just marks the layout. The views are placed in the next OnFrame, so several changes in one
  // frame cost one pass.
  isDirty = true;
}

void BaseShopLayout::AddRange(const std::vector<Handle<BaseShopItem>>& more) {
  items.insert(items.end(), more.begin(), more.end());
  isDirty = true;
}

bool BaseShopLayout::Remove(const Handle<BaseShopItem>& item) {
  const auto found = std::ranges::find(items, item);
  if (found == items.end()) return false;
  items.erase(found);
  isDirty = true;
  return true;
}

void BaseShopLayout::Clear() {
  items.clear();
  isDirty = true;
}

int BaseShopLayout::MaxPage() const {
  // Rounds up: 7 items at 6 per page give (7 + 5) / 6 = 2 pages, and no items give 0. The lower
  // bound of 1 prevents a division by zero.
  const int perPage = std::max(ItemPerPage(), 1);
  return (static_cast<int>(items.size()) + perPage - 1) / perPage;
}

void BaseShopLayout::OnFrame() {
  Base::OnFrame();
  if (!isDirty) return;
  UpdateShopLayout();
  // Off and on again, so that the layouts of the holders run anew.
  Owner().SetActive(false);
  Owner().SetActive(true);
  isDirty = false;
}

void BaseShopLayout::LayOut(int page, const std::function<Handle<engine::SceneObject>(int, int)>& holder) {
  // With no items MaxPage() - 1 is -1, and the inner max keeps the clamp range valid.
  CurrentPage = std::clamp(page, 0, std::max(MaxPage() - 1, 0));
  if (const ui::Node back = Child("[Back Arrow]")) back.SetActive(CurrentPage > 0);
  if (const ui::Node next = Child("[Next Arrow]")) next.SetActive(CurrentPage < MaxPage() - 1);
  const int first = CurrentPage * ItemPerPage();
  const int end = std::min(first + ItemPerPage(), static_cast<int>(items.size()));
  // The first pass takes the views back under the layout itself, which empties the holders of the
  // page shown before, and leaves just this page's views active.
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    if (!items[i]) {
      log::Warning("missing scene object reference : the item view is gone");
      continue;
    }
    engine::SceneObject& object = items[i]->Owner();
    object.SetParent(&Owner(), engine::Keep::Local);
    object.SetActive(i >= first && i < end);
  }
  for (int i = first; i < end; ++i) {
    if (!items[i]) continue;
    const int k = i - first;
    // With 3 per row and 2 rows, page 1 starts at item 6. Item 10 then has k = 4 and goes to row
    // 1, column 1.
    const Handle<engine::SceneObject> target = holder(k / ItemPerRow, k % ItemPerRow);
    // Without a holder the view stays under the layout's own object.
    if (!target) continue;
    items[i]->Owner().SetParent(target, engine::Keep::Local);
    items[i]->Owner().SetAnchoredPosition({0, 0, 0});
  }
}

void BaseShopLayout::BindArrows(bool layOutAtOnce) {
  const auto turn = [this, layOutAtOnce](int step) {
    // A click past the first or last page does nothing.
    if (step < 0 ? CurrentPage <= 0 : CurrentPage >= MaxPage() - 1) return;
    CurrentPage += step;
    // Set even when the page is laid out at once, so that OnFrame still switches the object off
    // and on.
    isDirty = true;
    if (layOutAtOnce) UpdateShopLayout();
  };
  if (const ui::Node back = Child("[Back Arrow]")) back.OnClick(this, [turn] { turn(-1); });
  if (const ui::Node next = Child("[Next Arrow]")) next.OnClick(this, [turn] { turn(1); });
}

void FixedGridShopLayout::OnFirstRun() {
  Base::OnFirstRun();
  BindArrows(true);
  CurrentPage = 0;
  UpdateShopLayout(0);
}

void FixedGridShopLayout::OnFrame() {
  // Runs before the base class's frame, so the gap left by a destroyed item closes in the same
  // frame.
  if (std::erase_if(items, [](const Handle<BaseShopItem>& item) { return !item; }) > 0) isDirty = true;
  Base::OnFrame();
}

void FixedGridShopLayout::UpdateShopLayout(int page) {
  LayOut(page, [this](int row, int column) -> Handle<engine::SceneObject> {
    return Child(Format("[Item Holder {0}{1}]", row, column));
  });
}

Handle<engine::SceneObject> SnapScrollPage::GetItemHolder(int row, int col) const {
  return Owner().FindDescendant(Format("[Item {0}{1}]", row, col));
}

Event<int>& ShopScrollController::onShopPageChange() { return PerRun<PageChanges>().event; }

void ShopScrollController::SetPage(int newPage) {
  Base::SetPage(newPage);
  // Listeners get the page that the view reports after the move, which need not be newPage.
  onShopPageChange().Raise(CurrentPage());
}

void ShopScrollController::LerpToPage(int newPage) {
  Base::LerpToPage(newPage);
  if (PageCount() > 0) onShopPageChange().Raise(CurrentPage());
}

void SnapScrollShopLayout::OnFirstRun() {
  Base::OnFirstRun();
  MakeMissingPages();
  // The event is shared and outlives a single layout, so OnDestroy has to take this subscription
  // off again.
  ShopScrollController::onShopPageChange().Subscribe(this, [this](int page) { UpdateShopLayout(page); });
  snapScroll = Child("[Scroll Snap]").Get<ShopScrollController>();
  BindArrows(false);
  CurrentPage = 0;
  UpdateShopLayout(0);
}

void SnapScrollShopLayout::OnDestroy() {
  ShopScrollController::onShopPageChange().Unsubscribe(this);
  Base::OnDestroy();
}

// Items that a refresh adds beyond the last page need pages of their own.
void SnapScrollShopLayout::MakeMissingPages() {
  // Starts after the pages already made, so a repeated call adds just the shortage. Surplus pages
  // stay, and UpdateShopLayout hides them.
  for (int i = static_cast<int>(pages.size()); i < MaxPage(); ++i) {
    const ui::Node page = CreateFromTemplate("[Page]", "[Content]");
    page->SetName(Format("[Page {0}]", i));
    pages.push_back(page->GetOrAdd<SnapScrollPage>());
  }
}

void SnapScrollShopLayout::UpdateShopLayout(int page) {
  MakeMissingPages();
  LayOut(page, [this](int row, int column) -> Handle<engine::SceneObject> {
    // Reads CurrentPage and not the argument, because LayOut has clamped it by the time this runs.
    if (CurrentPage >= static_cast<int>(pages.size()) || !pages[CurrentPage]) return nullptr;
    return pages[CurrentPage]->GetItemHolder(row, column);
  });
  for (int i = 0; i < static_cast<int>(pages.size()); ++i) {
    if (pages[i]) pages[i]->Owner().SetActive(i == CurrentPage);
  }
}

}  // namespace tilehaven::screens
