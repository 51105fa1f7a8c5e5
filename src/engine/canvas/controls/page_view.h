// A horizontal scroll view that comes to rest on a page. The pages are the content's active children; unless the
// content has a layout of its own, each is given the viewport's size and they are put side by side.
#pragma once

#include <vector>

#include "engine/canvas/controls/scroll_view.h"

namespace tilehaven::engine {

class Button;

class PageView : public ScrollView {
  DECLARE_CLASS(PageView, ScrollView);

  PageView() : ScrollView(HORIZONTAL) {}

  int CurrentPage() const { return page; }
  // The content's anchored position for each page.
  const std::vector<Vec2>& PagePositions();
  int PageCount() { return static_cast<int>(PagePositions().size()); }

  // Both clamp the page and make it the current one at once. SetPage also runs at the first run; a drag or a turn of
  // the wheel ends in LerpToPage.
  virtual void SetPage(int newPage);
  virtual void LerpToPage(int newPage);

 protected:
  void OnFirstRun() override { SetPage(page); }
  void OnEndDrag(const PointerEvent& event) override;
  void OnWheel(Vec2 notches) override;

 private:
  void BeforeMove() override;
  void ArrangePages(Rectangle& area);
  int NearestPage();
  bool Choose(int newPage);

  int page = 0;
  // Optional. Each is interactable only while there is a page on its side.
  Handle<Button> previousButton, nextButton;
  std::vector<Vec2> positions;
  std::optional<Vec2> restingPlace;
  double nextWheelTime = 0;
};

}  // namespace tilehaven::engine
