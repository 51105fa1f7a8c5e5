/*
 * Checks the screen that shows a single skin on the table, without the gallery around it. It is
 * opened through a graph or directly, and a second request while it is open goes to the same
 * screen. The tests follow the table's textures, the highlight on the level buttons and the number
 * of times the screen reports its close.
 */
#include "screens/cosmetics/gallery/customization_preview_screen.h"

#include "core/player/player_controller.h"
#include "gallery_test.h"

namespace tilehaven::screens {
namespace {

using engine::SceneObject;

class Preview : public test::GalleryTest {
 protected:
  // Goes through the current screen, so it may be used only while one is open.
  SceneObject& Table(std::string_view part) {
    return *CustomizationPreviewScreenController::Current()->Owner().FindDescendant(part);
  }
  // The highlight marks the level button whose preview is on show.
  bool Lit(std::string_view button) { return person.Sees(std::string(button) + "/Highlight"); }
};

TEST_F(Preview, ShowsTheFirstLevelAtLeastAndClosesFromItsPanel) {
  const test::TestGraph graph(R"(
    <State name="Show">
      <OpenCustomizationPreviewScreen customizableType="TOP" skinName="Azure" level="0" onClose="closed"
                                      onComplete="->Shown"/>
    </State>
    <State name="Shown"><On event="closed" go="Closed"/></State>
    <State name="Closed"/>)");
  const auto screen = WaitFor<CustomizationPreviewScreenController>();
  Settle();
  EXPECT_TRUE(screen->IsPreviewingSkin());
  EXPECT_TRUE(Shows(Table("TableSurface"), "art/table/felt_blue"));
  EXPECT_EQ(TextOf("[Set Name]"), "Azure Tide table mat");
  EXPECT_FALSE(Lit("[Max Preview Btn]"));
  EXPECT_FALSE(person.Sees("[Equip Btn]"));
  EXPECT_TRUE(person.Sees("[Exit Preview Btn]"));
  Screenshot("customization_preview");

  person.Click("[Max Preview Btn]");
  EXPECT_TRUE(Lit("[Max Preview Btn]"));
  person.Click("[Hide UI Btn]");
  EXPECT_EQ(screen->Child("[Table Preview]")->Parent()->Name(), "[Table Preview Full Screen]");
  person.Click("[Table Preview]");
  EXPECT_EQ(screen->Child("[Table Preview]")->Parent()->Name(), "[Table Preview Front]");

  person.Click("[Exit Preview Btn]");
  Settle();
  EXPECT_EQ(graph.State(), "Closed");
  // Once closed, the screen no longer counts as the current one.
  EXPECT_FALSE(CustomizationPreviewScreenController::Current());
}

TEST_F(Preview, AnOpenScreenTakesAnotherSkinAtOnce) {
  SetLanguage("loc_cn");
  const auto screen = Open<CustomizationPreviewScreenController>({"TILE_BACKING", "Azure", 1, Hear("close")});
  Settle();
  const Handle<engine::Camera> camera = screen->Preview().camera;
  EXPECT_TRUE(Shows(*Table("Back 1").FindDescendant("Shell"), "art/table/tile_backing_blue"));
  // Azure has one level on offer, so opening at level 1 lights the max button straight away.
  EXPECT_TRUE(Lit("[Max Preview Btn]"));
  // Owned at its highest level, it still offers no equip.
  EXPECT_FALSE(person.Sees("[Equip Btn]"));
  Screenshot("customization_preview_cn", 1024, 768);

  CustomizationPreviewScreenController::Open({"EDGE", "Crimson", 1, Hear("close")});
  RunFrames(2);
  // The same camera shows that the open screen took the new skin and wasn't built again.
  EXPECT_EQ(screen->Preview().camera, camera);
  EXPECT_TRUE(Shows(Table("TableEdge"), "art/table/wood_lacquer"));
  EXPECT_EQ(TextOf("[Set Name]"), "红灯笼桌边");

  // A type the table doesn't know leaves the last skin in place and the screen usable.
  CustomizationPreviewScreenController::Open({"SPARKLE", "Crimson", 1, Hear("close")});
  RunFrames(2);
  EXPECT_TRUE(Shows(Table("TableEdge"), "art/table/wood_lacquer"));
  person.Click("[Exit Preview Btn]");
  Settle();
  // Three requests carried a close callback, but one screen closed, so one report is heard.
  EXPECT_THAT(heard, testing::ElementsAre("close"));
}

TEST_F(Preview, ItsButtonsWaitWhileAnEffectPlays) {
  // A kong effect whose clip lasts a second.
  catalog.AddFile("storm/kong.xml",
                  R"(<Template size="200"><Animator><clip name="Play" length="1"/></Animator></Template>)");
  const engine::TemplateRef effect("storm/kong");
  // Two levels of the effect, with level 1 owned and two on offer below, keep the current and the
  // max preview apart. With a single level there would be no highlight to move.
  hub->MatchCustomizableController()->customizables["Storm"].KongFX = {{effect, effect}, {effect, effect}};
  hub->Player()->Model()->playerMatchEffects["KONG"]["Storm"] = 1;
  using Properties = model::ConfigAvatar::CosmeticProperties;
  hub->GameConfig()->configAvatar->configMatchEffectProperties["KONG"]["Storm"] =
      MakeShared<Properties>(Properties{2, 0});

  Open<CustomizationPreviewScreenController>({"KONG", "Storm", 1, Hear("close")});
  // 0.3 seconds is well inside the one-second clip, so the clicks below land while it plays.
  RunSeconds(0.3);
  ASSERT_TRUE(CustomizationPreviewScreenController::Current()->HasAnimationsPlaying());
  EXPECT_TRUE(Lit("[Current Preview Btn]"));
  for (const char* button : {"[Max Preview Btn]", "[Exit Preview Btn]"}) person.Click(button);
  // Neither click did anything: the highlight hasn't moved and no close was reported.
  EXPECT_TRUE(Lit("[Current Preview Btn]"));
  EXPECT_TRUE(heard.empty());

  // By now 0.3 + 1.5 = 1.8 seconds have passed, more than the clip lasts, so the same button
  // answers.
  RunSeconds(1.5);
  person.Click("[Max Preview Btn]");
  EXPECT_TRUE(Lit("[Max Preview Btn]"));
  EXPECT_FALSE(Lit("[Current Preview Btn]"));
}

}  // namespace
}  // namespace tilehaven::screens
