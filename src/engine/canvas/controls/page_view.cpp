/*
 * Works out where the content must stand for each active page and moves it there. Choose is the
 * shared step: it measures the pages afresh, clamps the page number, records the resting place and
 * updates the buttons. SetPage then jumps there, while LerpToPage glides. BeforeMove repeats the
 * choice whenever no drag is under way, and drags and wheel turns only pick a page number for
 * LerpToPage.
 */
#include "engine/canvas/controls/page_view.h"

#include <algorithm>

#include "engine/canvas/controls/button.h"
#include "engine/canvas/layout/layout.h"
#include "engine/scene/time.h"

namespace tilehaven::engine {
namespace {

// A drag of this share of the view, or one that ends this fast, turns the page.
constexpr float TURNING_SHARE = 0.15f;
constexpr float TURNING_SPEED = 500;
// A touch pad sends a stream of small turns for one swipe.
constexpr double WHEEL_PAUSE = 0.35;

}  // namespace

template <int STEP>
static void TurnPage(Reflected& object, std::string_view) {
  auto& view = static_cast<PageView&>(object);
  view.LerpToPage(view.CurrentPage() + STEP);
}

DEFINE_CLASS(PageView, "PageView", FIELD(page), FIELD(previousButton), FIELD(nextButton),
             Method{"NextPage", TurnPage<1>}, Method{"PreviousPage", TurnPage<-1>});

// Each call refills the same vector, so a returned reference shows the latest measurement. Without
// content it is empty, and Choose then refuses any page.
const std::vector<Vec2>& PageView::PagePositions() {
  positions.clear();
  Rectangle* area = ContentArea();
  if (!area) return positions;
  if (!area->Get<Layout>()) ArrangePages(*area);
  // The loop below reads the children's positions, so pending layout has to be done by then.
  FlushLayout();

  const Range range = ScrollRange();
  const SceneObject& holder = area->Owner();
  const float centered = Viewport().LocalRect().Center().x - area->AnchorPoint().x;
  for (int i = 0; i < holder.ChildCount(); ++i) {
    const SceneObject& child = holder.ChildAt(i);
    const Rectangle* sheet = Rectangle::Of(child);
    if (!sheet || !child.IsActive()) continue;
    // The offset brings the page's middle to the viewport's. With a view 800 wide, centered at 400
    // and a scale of 1, middles at 400 and 1200 give 0 and -800. The clamp then keeps an end page
    // within the scroll range.
    const float middle = (child.LocalPosition().x + sheet->LocalRect().Center().x) * holder.LocalScale().x;
    positions.emplace_back(range.Clamp({centered - middle, 0}).x, area->AnchoredPosition().y);
  }
  return positions;
}

void PageView::ArrangePages(Rectangle& area) {
  const Vec2 view = Viewport().Size();
  float end = 0;
  for (int i = 0; i < area.Owner().ChildCount(); ++i) {
    SceneObject& child = area.Owner().ChildAt(i);
    // An inactive child does not advance end, so it leaves no gap in the row.
    if (!child.IsActive()) continue;
    Rectangle& sheet = *child.GetOrAdd<Rectangle>();
    sheet.Place(HORIZONTAL, end, view.x);
    sheet.Place(VERTICAL, 0, view.y);
    end += view.x;
  }
  area.SetSize(HORIZONTAL, end);
  area.Place(VERTICAL, 0, view.y);
}

bool PageView::Choose(int newPage) {
  const int count = PageCount();
  if (count == 0) return false;
  page = std::clamp(newPage, 0, count - 1);
  // PageCount has just refilled positions, so the clamped page is a valid index.
  restingPlace = positions[page];
  if (previousButton) previousButton->SetInteractable(page > 0);
  if (nextButton) nextButton->SetInteractable(page < count - 1);
  return true;
}

void PageView::SetPage(int newPage) {
  if (!Choose(newPage)) return;
  StopMovement();
  ContentArea()->SetAnchoredPosition(*restingPlace);
}

void PageView::LerpToPage(int newPage) {
  if (Choose(newPage)) GlideTo(*restingPlace);
}

// The page stays in view when the screen is resized or pages come and go.
void PageView::BeforeMove() {
  const std::optional<Vec2> before = restingPlace;
  if (IsDragging() || !Choose(page)) return;
  // If the resting place itself has moved, the content jumps along with it. A glide already under
  // way is not cut short but gets the new target below.
  if (restingPlace != before && !IsGliding()) ContentArea()->SetAnchoredPosition(*restingPlace);
  if (ContentArea()->AnchoredPosition() != *restingPlace) GlideTo(*restingPlace);
}

int PageView::NearestPage() {
  const float x = ContentArea()->AnchoredPosition().x;
  const std::vector<Vec2>& places = PagePositions();
  const auto nearest = std::ranges::min_element(places, {}, [x](Vec2 place) { return std::abs(place.x - x); });
  return static_cast<int>(nearest - places.begin());
}

void PageView::OnEndDrag(const PointerEvent& event) {
  Base::OnEndDrag(event);
  const float distance = DragDistance(event).x;
  // The product is positive only when the speed and the drag point the same way, so a flick back
  // at the end does not turn the page.
  const bool isFlung = std::abs(Velocity().x) > TURNING_SPEED && Velocity().x * distance > 0;
  const bool turns = isFlung || std::abs(distance) > Viewport().Width() * TURNING_SHARE;
  const int nearest = NearestPage();
  // Dragging left leads to the next page. In a view 1000 wide the threshold is 150, so a drag of
  // -200 that leaves page 2 nearest goes to page 3. If the drag has already brought another page
  // nearest, that one is taken with no extra step.
  LerpToPage(nearest == page && turns ? page + (distance < 0 ? 1 : -1) : nearest);
}

void PageView::OnWheel(Vec2 notches) {
  // Turns that fall within the pause are dropped without extending it.
  if (Time::UnscaledNow() < nextWheelTime) return;
  nextWheelTime = Time::UnscaledNow() + WHEEL_PAUSE;
  LerpToPage(page + (notches.x > notches.y ? 1 : -1));
}

}  // namespace tilehaven::engine
