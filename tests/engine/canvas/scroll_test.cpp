/*
 * Drives a scroll view and a page view with simulated drags, flings, wheel turns and direct calls,
 * then checks where the content comes to rest. Each fixture builds its canvas from markup in its
 * constructor, and the tests run frames where a motion needs time. Input is in screen pixels,
 * while the scroll position is in canvas units.
 */
#include "base/format.h"
#include "engine/canvas/canvas_fixture.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/page_view.h"

namespace tilehaven::engine {
namespace {

// Twenty rows of 100 in a view of 400, at half size.
class ScrollTest : public CanvasFixture {
 protected:
  // At 960 by 540 one pixel is two canvas units. The rows are 20 * 100 = 2000 long, which leaves
  // 2000 - 400 = 1600 to scroll.
  ScrollTest() {
    Display::SetSize(960, 540);
    std::string rows;
    for (int i = 0; i < 20; ++i) rows += Format(R"(<Object name="Row{0}" size="100"><Button/></Object>)", i);
    Show(R"(<Object name="List" size="400"><ScrollView verticalBar="Bar"/>
              <Object name="Rows" anchor="stretch-top"><ColumnLayout fill="true"/><SizeToContent height="true"/>)" +
         rows + R"(</Object>
              <Object name="Bar" anchor="stretch-right" size="10 0"><Object name="Thumb"/></Object></Object>)");
    view = The<ScrollView>("List");
  }

  float Scrolled() const { return The<Rectangle>("Rows")->AnchoredPosition().y; }

  Handle<ScrollView> view;
};

TEST_F(ScrollTest, ADragMovesTheContentAndCallsTheClickOff) {
  int clicks = 0;
  The<Button>("Row2")->onClick.Subscribe(NO_OWNER, [&] { ++clicks; });
  // Two pixels still count as a click. The 80 of the next drag do not: they move the content by
  // 160 units, a tenth of 1600, so the normalized position falls from 1 to 0.9.
  person.Drag("Row2", {0, 2});
  person.Drag("Row2", {0, 80});
  RunSeconds(1);
  EXPECT_EQ(clicks, 1);
  EXPECT_NEAR(Scrolled(), 160, 0.1f);
  EXPECT_NEAR(view->NormalizedPosition().y, 0.9f, 0.001f);
}

TEST_F(ScrollTest, AFlingGlidesOnAndAPullPastTheEndSpringsBack) {
  person.Drag("List", {0, 30}, true);
  RunSeconds(3);
  EXPECT_THAT(Scrolled(), testing::AllOf(testing::Gt(150), testing::Lt(600)));

  // The pull goes far past the start, yet the content gives way by less than 450 and then returns
  // to exactly 0.
  person.Drag("List", {0, -2000}, true);
  EXPECT_THAT(Scrolled(), testing::AllOf(testing::Lt(0), testing::Gt(-450)));
  RunSeconds(1.5);
  EXPECT_EQ(Scrolled(), 0);
}

TEST_F(ScrollTest, TheWheelAndCodeMoveItAndListenersHearOnlyOfChanges) {
  person.Wheel("List", -2);
  RunSeconds(1);
  EXPECT_EQ(Scrolled(), 240);
  person.ScrollTo("Row17");
  EXPECT_TRUE(person.CanClick("Row17"));

  std::vector<float> reports;
  view->onValueChanged.Subscribe(NO_OWNER, [&](Vec2 position) { reports.push_back(position.y); });
  view->SetNormalizedPosition({0, 0});
  RunFrames(5);
  EXPECT_THAT(reports, testing::ElementsAre(0));
  // In pixels, with y upwards. The view spans 170 to 370, and the thumb takes 400 / 2000 of those
  // 200 pixels, which is 40, at the lower end.
  EXPECT_THAT(Place("Thumb"), IsRect(575, 170, 5, 40));
}

TEST_F(ScrollTest, AListThatShrinksComesBackAndHidesItsBar) {
  view->SetNormalizedPosition({0, 0});
  for (int i = 2; i < 20; ++i) Object("Rows")->ChildAt(i).SetActive(false);
  RunSeconds(1);
  EXPECT_EQ(Scrolled(), 0);
  EXPECT_FALSE(person.Sees("Bar"));
}

TEST_F(ScrollTest, DisablingItEndsTheDrag) {
  person.PressAt({480, 270});
  person.MoveTo({480, 320});
  view->SetEnabled(false);
  // Only the first 50 pixels count, as 100 units: enabling the view again does not resume a drag
  // that is still pressed.
  person.MoveTo({480, 350});
  view->SetEnabled(true);
  person.MoveTo({480, 370});
  person.ReleaseAt({480, 370});
  RunSeconds(1);
  EXPECT_NEAR(Scrolled(), 100, 0.1f);
}

class PageTest : public CanvasFixture {
 protected:
  struct Pager final : PageView {
    // Notes the page after the base has handled the turn, so `turns` holds where each one ended.
    void LerpToPage(int newPage) override {
      PageView::LerpToPage(newPage);
      turns.push_back(CurrentPage());
    }
    std::vector<int> turns;
  };

  PageTest() {
    Show(R"(<Object name="Book" anchor="stretch"><Object name="Pages" size="0">
              <Object name="One"><ScrollView/><Object name="Long" anchor="stretch-top" size="0 3000"/></Object>
              <Object name="Two"/><Object name="Three"/></Object></Object>)");
    pager = Object("Book")->Add<Pager>();
    RunFrames();
  }

  Handle<Pager> pager;
};

TEST_F(PageTest, ItComesToRestOnAPageThroughTheVirtualOperation) {
  person.Drag("Long", {0, 300});
  EXPECT_NEAR(The<Rectangle>("Long")->AnchoredPosition().y, 300, 0.1f);
  // A slow 100 pixels falls back to page 0, a fling of 100 turns to 1, 500 turns to 2, and the
  // next 500 stays on the last page. The vertical drag before them adds no turn.
  for (const auto& [pixels, fling] : {std::pair{-100, false}, {-100, true}, {-500, false}, {-500, false}}) {
    person.Drag("Book", {pixels, 0}, fling);
    RunSeconds(1);
  }
  person.Wheel("Book", 1);
  RunSeconds(1);
  EXPECT_THAT(pager->turns, testing::ElementsAre(0, 1, 2, 2, 1));
  EXPECT_THAT(Place("Two"), IsRect(0, 0, 1920, 1080));
}

TEST_F(PageTest, ThePageStaysInViewWhenTheScreenOrThePagesChange) {
  pager->SetPage(99);
  EXPECT_THAT(Place("Three"), IsRect(0, 0, 1920, 1080));
  Display::SetSize(2520, 1080);
  RunFrames();
  EXPECT_THAT(Place("Three"), IsRect(0, 0, 2520, 1080));

  Object("Three")->DestroyNow();
  RunFrames();
  EXPECT_EQ(pager->CurrentPage(), 1);
  EXPECT_THAT(Place("Two"), IsRect(0, 0, 2520, 1080));
}

}  // namespace
}  // namespace tilehaven::engine
