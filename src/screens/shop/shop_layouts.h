// How a shop category places its item views: pages of ItemPerRow × RowPerPage items in named holders, turned by arrows
// or, for the snapping layout, by a page scroll view.
#pragma once

#include <vector>

#include "base/event.h"
#include "engine/canvas/controls/page_view.h"
#include "ui/screen/view_controller.h"

namespace tilehaven::screens {

class BaseShopItem;

class BaseShopLayout : public ui::UIViewController {
  DECLARE_CLASS(BaseShopLayout, UIViewController);

  const std::vector<Handle<BaseShopItem>>& Items() const { return items; }
  void Add(Handle<BaseShopItem> item);
  void AddRange(const std::vector<Handle<BaseShopItem>>& more);
  // Whether it was there.
  bool Remove(const Handle<BaseShopItem>& item);
  void Clear();

  void UpdateShopLayout() { UpdateShopLayout(CurrentPage); }
  virtual void UpdateShopLayout(int page) = 0;

  int ItemPerRow = 3;
  int RowPerPage = 2;
  int CurrentPage = 0;
  int ItemPerPage() const { return ItemPerRow * RowPerPage; }
  int MaxPage() const;

 protected:
  BaseShopLayout() = default;

  void OnFrame() override;
  // Keeps the page in range, shows the arrows, and puts each item of the page in its holder.
  void LayOut(int page, const std::function<Handle<engine::SceneObject>(int row, int column)>& holder);
  void BindArrows(bool layOutAtOnce);

  std::vector<Handle<BaseShopItem>> items;
  bool isDirty = false;
};

// One grid, whose holders "[Item Holder <row><column>]" serve every page.
class FixedGridShopLayout final : public BaseShopLayout {
  DECLARE_CLASS(FixedGridShopLayout, BaseShopLayout);

  using BaseShopLayout::UpdateShopLayout;
  void UpdateShopLayout(int page) override;

 private:
  void OnFirstRun() override;
  // An item that removed itself, sold out or expired, leaves no hole in the grid.
  void OnFrame() override;
};

// One page of holders "[Item <row><column>]".
class SnapScrollPage final : public ui::UIViewController {
  DECLARE_CLASS(SnapScrollPage, UIViewController);

  Handle<engine::SceneObject> GetItemHolder(int row, int col) const;
};

// Tells every snapping layout when its page changes.
class ShopScrollController final : public engine::PageView {
  DECLARE_CLASS(ShopScrollController, PageView);

  static Event<int>& onShopPageChange();

  void SetPage(int newPage) override;
  void LerpToPage(int newPage) override;
};

// One page object per page, made at start from "[Page]" under "[Content]" of the "[Scroll Snap]" view.
class SnapScrollShopLayout final : public BaseShopLayout {
  DECLARE_CLASS(SnapScrollShopLayout, BaseShopLayout);

  using BaseShopLayout::UpdateShopLayout;
  void UpdateShopLayout(int page) override;

  Handle<ShopScrollController> snapScroll;
  std::vector<Handle<SnapScrollPage>> pages;

 private:
  void OnFirstRun() override;
  void OnDestroy() override;
  void MakeMissingPages();
};

}  // namespace tilehaven::screens
