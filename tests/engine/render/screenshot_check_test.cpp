/*
 * Spawns small screens from markup, takes a screenshot and checks the list of faults that
 * LookFaults finds in it: texts over one another, texts on foreign buttons, weak contrast and
 * buttons over things that must be seen. Most tests put a faulty object beside similar ones that
 * are fine, and ElementsAre then demands that no other fault is listed. Two tests expect an empty
 * list, because a scrim or a panel takes the rest out of consideration.
 */
#include "sim/driver/screenshot_check.h"

#include "engine/render/display.h"
#include "fixtures/engine/engine_test.h"
#include "sim/driver/screenshot.h"

namespace tilehaven::sim {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// A screen of the display's size, on a dark ground, with the objects that the test writes into it.
class ScreenshotCheck : public test::EngineTest {
 protected:
  // The frames have to run between spawning and the screenshot, so that the new objects take part
  // in it. The ground is opaque unless a test asks for a clear one, and then whatever lies below
  // this canvas shows through.
  std::vector<std::string> FaultsOf(std::string_view objects, std::string_view ground = "#10201a",
                                    std::span<const InSight> inSight = {}) {
    Spawn(Format(R"(<Object name="Screen"><Canvas order="300"/>
                      <Object name="Ground" anchor="stretch"><Image color="{0}"/></Object>{1}</Object>)",
                 ground, objects));
    RunFrames();
    return LookFaults(Screenshot(), {}, inSight);
  }

  // Two tiles of the world, the left one where a canvas object at -374 0 lies, and the right one at 374 0.
  std::vector<InSight> Tiles() {
    Spawn(R"(<Object name="Eye" position="0 0 -500"><Camera ambient="1"/></Object>)");
    return {{Spawn(R"(<Object name="Left" position="-200 0 0"><MeshRenderer size="100" color="#f4f0e6"/></Object>)"),
             "the left tile"},
            {Spawn(R"(<Object name="Right" position="200 0 0"><MeshRenderer size="100" color="#f4f0e6"/></Object>)"),
             "the right tile"}};
  }
};

TEST_F(ScreenshotCheck, FindsTextsOverOneAnother) {
  // One and Two are 60 high and only 10 apart, so they cross; Apart is 200 lower. The pair gives
  // one fault, not one for either text.
  EXPECT_THAT(FaultsOf(R"(
    <Object name="One" position="0 0" size="400 60"><Label text="Quick Play" size="40" color="white"/></Object>
    <Object name="Two" position="60 10" size="400 60"><Label text="Lucky Spin" size="40" color="white"/></Object>
    <Object name="Apart" position="0 -200" size="400 60"><Label text="Shop" size="40" color="white"/></Object>)"),
              ElementsAre(AllOf(HasSubstr("Screen/One (\"Quick Play\") overlaps Screen/Two (\"Lucky Spin\")"))));
}

TEST_F(ScreenshotCheck, FindsATextOnAButtonOfAnotherGroupButNotOnItsOwn) {
  // All three texts lie on a button. Caption is a child of its button and Label shares the parent
  // Row with its own, so both belong there. Stray and the button under it have nothing in common
  // but the screen itself.
  EXPECT_THAT(FaultsOf(R"(
    <Object name="Card" position="-300 0" size="300 120"><Image color="#1fa274"/><Button/>
      <Object name="Caption" size="260 60"><Label text="Ranked" size="40" color="white"/></Object>
    </Object>
    <Object name="Row" position="200 0" size="300 120">
      <Object name="[Play Btn]" anchor="stretch"><Image color="#1fa274"/><Button/></Object>
      <Object name="Label" size="260 60"><Label text="Play" size="40" color="white"/></Object>
    </Object>
    <Object name="[Pass Btn]" position="0 -250" size="300 120"><Image color="#1fa274"/><Button/></Object>
    <Object name="Stray" position="0 -250" size="260 60"><Label text="x150" size="40" color="white"/></Object>)"),
              ElementsAre(HasSubstr("Screen/Stray (\"x150\") lies on the button Screen/[Pass Btn]")));
}

TEST_F(ScreenshotCheck, FindsTextsThatDoNotStandOutFromWhatLiesUnder) {
  const std::vector<std::string> faults = FaultsOf(R"(
    <Object name="Tile" position="-300 0" size="300 120"><Image color="#f4f0e6"/></Object>
    <Object name="White" position="-300 0" size="260 60"><Label text="x150" size="40" color="white"/></Object>
    <Object name="Gold" position="300 0" size="300 120"><Image color="#f2c14e"/></Object>
    <Object name="Outlined" position="300 0" size="260 60">
      <Label text="Standard" size="40" color="white" material="Sans_Outline"/>
    </Object>
    <Object name="Dim" position="0 -250" size="400 60"><Label text="In progress" size="40" color="#1c3a30"/></Object>
    <Object name="Clear" position="0 250" size="400 60"><Label text="Daily quests" size="40" color="ivory"/></Object>)");
  // White on gold is about 1.7:1, hardly better than the faults listed here, so it is the outline
  // that lets Outlined pass. Dim stands straight on the dark ground.
  EXPECT_THAT(faults, ElementsAre(HasSubstr("Screen/White (\"x150\") has a contrast of 1.1:1"),
                                  HasSubstr("Screen/Dim (\"In progress\") has a contrast of 1.4:1")));
}

TEST_F(ScreenshotCheck, LooksNeitherBehindAScrimNorUnderWhatCoversATextWhole) {
  // This canvas has the order 100 and lies under the screen's 300. Its text is as faint as Dim
  // above, and is spared because the scrim lies over it.
  Spawn(R"(<Object name="Menu"><Canvas order="100"/>
             <Object name="Faint" size="400 60"><Label text="Quick Play" size="40" color="#1c3a30"/></Object>
           </Object>)");
  // Covered is white on a light panel and would fail for contrast, and its place overlaps that of
  // Over. Panel Over hides it whole, so neither may be reported.
  EXPECT_THAT(FaultsOf(R"(
    <Object name="Scrim" anchor="stretch"><Image color="#020d0ab3"/></Object>
    <Object name="Panel" position="0 200" size="500 200"><Image color="#f4f0e6"/></Object>
    <Object name="Covered" position="0 200" size="400 60"><Label text="Hidden" size="40" color="white"/></Object>
    <Object name="Panel Over" position="0 200" size="500 200"><Image color="#0d4c3c"/></Object>
    <Object name="Over" position="0 210" size="400 60"><Label text="Shown" size="40" color="ivory"/></Object>)",
                       "#00000000"),
              IsEmpty());
}

TEST_F(ScreenshotCheck, FindsAButtonOverWhatThePlayerNeedsToSee) {
  const std::vector<InSight> tiles = Tiles();
  // The ground is clear, so that the world shows.
  EXPECT_THAT(FaultsOf(R"(
    <Object name="[Pass Btn]" position="-374 0" size="300 120"><Image color="#1fa274"/><Button/></Object>
    <Object name="[Far Btn]" position="0 -400" size="300 120"><Image color="#1fa274"/><Button/></Object>
    <Object name="Panel" position="374 0" size="300 300"><Image color="#0d4c3c"/></Object>)",
                       "#00000000", tiles),
              ElementsAre("the button Screen/[Pass Btn] lies on the left tile"));
}

TEST_F(ScreenshotCheck, LooksAtNothingOfTheWorldBehindAScrim) {
  const std::vector<InSight> tiles = Tiles();
  // The button lies on the left tile just as in the test before; the scrim alone makes the
  // difference.
  EXPECT_THAT(FaultsOf(R"(
    <Object name="Scrim" anchor="stretch"><Image color="#020d0ab3"/></Object>
    <Object name="[Ok Btn]" position="-374 0" size="300 120"><Image color="#1fa274"/><Button/></Object>)",
                       "#00000000", tiles),
              IsEmpty());
}

}  // namespace
}  // namespace tilehaven::sim
