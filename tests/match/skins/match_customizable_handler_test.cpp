/*
 * Checks how the table takes on the mat, edge and effects of a skin, and how it returns to its own
 * look. The Update calls start loads that finish in later frames; LoadCount tells how many are
 * pending, and Settle lets them end before the scene is examined. Tests therefore differ mainly in
 * what they do between a request and Settle: replace it, repeat it, reset it or ask for the
 * animations to play.
 */
#include "match/skins/match_customizable_handler.h"

#include "core/cosmetics/match_customizable_controller.h"
#include "core/player/player_controller.h"
#include "fixtures/game/views_test.h"
#include "match/hud/match_animations.h"
#include "match/input/discard_tile_handler.h"
#include "model/match/match.h"

namespace tilehaven::match {
namespace {

using namespace engine;
using ui::Node;

class TableSkins : public test::ViewsTest {
 public:
  TableSkins() {
    // Registered before the Spawn below, whose markup refers to these components by name.
    registries.components.Add<MatchCustomizableHandler, MatchAnimations, DiscardTileHandler>();
    LogIn();
    AddCloudSkin();
    // The plain felt, plain wood and hidden decal are the look that a reset must bring back. The
    // overlay bears the name listed in AnimationObjects.
    table = Spawn(R"(
      <Object name="Table">
        <MatchCustomizableHandler tableMatObject="Mat" tableEdgeObject="Edge" tableMatLeftDecal="Decal"
                                  kongAnimationParent="Kongs" discardAnimationParent="Discards"/>
        <MatchAnimations AnimationObjects="You Win Anim"/>
        <Object name="Mat"><MeshRenderer texture="art/table/felt"/></Object>
        <Object name="Edge"><MeshRenderer texture="art/table/wood"/></Object>
        <Object name="Decal" active="false"><SpriteRenderer/></Object>
        <Object name="Overlays"><Include template="cloud/effect_1" name="You Win Anim"/></Object>
        <Object name="Kongs"/><Object name="Discards"/><Object active="false"><DiscardTileHandler/></Object>
      </Object>)");
    skins = table.Get<MatchCustomizableHandler>();
  }

  Node Part(std::string_view name) const { return table.FindChild(name); }
  // "name:Level n" for each effect under that parent.
  std::string Effects(std::string_view parent) const {
    std::string all;
    // Names are joined without a separator, so a leftover effect lengthens the text and fails the
    // comparison.
    for (const auto& effect : Part(parent)->Children()) all += effect->Name() + ":" + effect->ChildAt(0).Name();
    return all;
  }

  Node table;
  Handle<MatchCustomizableHandler> skins;
};

TEST_F(TableSkins, AMatchBringsItsDesignsExceptToATournament) {
  const auto match = MakeShared<model::Match>();
  match->matchLobbyType = "NORMAL";
  match->matchTableDesigns["TOP"] = MakeShared<model::TableDesign>(model::TableDesign{"Cloud", 9});
  // The match names a design for TOP only, and the edge is expected in plain wood despite this
  // request.
  skins->UpdateTableEdgeSkin("Cloud", 1);
  skins->UpdateTableSkins(match);
  // An unknown skin must leave the mat that the match has just set.
  skins->UpdateTableMatSkin("Unknown", 1);
  Settle();
  EXPECT_TRUE(Shows(Part("Mat"), "art/table/felt_red"));
  EXPECT_TRUE(Shows(Part("Edge"), "art/table/wood"));
  EXPECT_TRUE(Part("Decal")->IsActive());

  // Only the lobby type changes; the designs stay in the match and must now be ignored.
  match->matchLobbyType = "TOURNAMENT_KOM";
  skins->UpdateTableSkins(match);
  Settle();
  EXPECT_TRUE(Shows(Part("Mat"), "art/table/felt"));
  EXPECT_FALSE(Part("Decal")->IsActive());
}

TEST_F(TableSkins, ResetsUndoEvenWhatIsStillLoading) {
  for (const auto reset : {&MatchCustomizableHandler::Reset, &MatchCustomizableHandler::ResetToEquippedCustomizables}) {
    // With 0 frames the reset meets loads still under way; after 5 frames the effects are already
    // in the scene.
    for (const int frames : {0, 5}) {
      skins->UpdateTableMatSkin("Cloud", 1);
      skins->UpdateKong("Cloud", 1, 0, false);
      skins->UpdateDiscard("Cloud", 1, 0, false);
      RunFrames(frames);
      EXPECT_EQ(Part("Kongs")->ChildCount(), frames > 0 ? 1 : 0);
      (*skins.*reset)();
      // Gives a load that outlived the reset the chance to put its result on the table, where the
      // checks would find it.
      Settle();
      EXPECT_TRUE(Shows(Part("Mat"), "art/table/felt"));
      EXPECT_FALSE(Part("Decal")->IsActive());
      EXPECT_EQ(Effects("Kongs") + Effects("Discards"), "");
    }
  }
}

TEST_F(TableSkins, TheLatestEffectWinsAndTheSameOneIsOnlyReplayed) {
  // Level 2 replaces the pending level 1, and the second level 2 adds nothing. Six calls thus
  // leave two loads, one for the kong and one for the discard.
  for (const int level : {1, 2, 2}) {
    skins->UpdateKong("Cloud", level, 3, false);
    skins->UpdateDiscard("Cloud", level, 1, false);
  }
  EXPECT_EQ(skins->LoadCount(), 2);
  Settle();
  EXPECT_EQ(Effects("Kongs"), "Bomb Anim_0:Level 2");
  EXPECT_EQ(Effects("Discards"), "Bomb Anim_1:Level 2");

  // Level 2 is already in place, so it is shown at once without a load.
  skins->UpdateKong("Cloud", 2, 0, true);
  EXPECT_EQ(skins->LoadCount(), 0);
  EXPECT_TRUE(Part("Bomb Anim_0")->IsActive());

  skins->UpdateKong("Cloud", 1, 0, false);
  skins->UpdateDiscard("Cloud", 1, 1, false);
  Settle();
  EXPECT_EQ(Effects("Kongs"), "Bomb Anim_0:Level 1");
  EXPECT_EQ(Effects("Discards"), "Bomb Anim_1:Level 1");
  // The handler must point to the new object, not to the level 2 effect that it replaced.
  EXPECT_EQ(DiscardTileHandler::Instance()->CustomDiscardAnimations.At(1), Part("Bomb Anim_1"));
}

TEST_F(TableSkins, TheWinAnimationPlaysOnceEveryLoadHasEnded) {
  // This template cannot be loaded. Its failure has to count as an ended load, or the win
  // animation would wait for it forever.
  hub->MatchCustomizableController()->customizables["Broken"].KongFX.push_back({TemplateRef("nowhere"), {}});
  // Neither an index of -1 nor a skin without a win effect may start a load.
  skins->UpdateHuSkin("Cloud", 1, -1, false);
  skins->UpdateHuSkin("Broken", 1, 0, false);
  EXPECT_EQ(skins->LoadCount(), 0);

  skins->UpdateKong("Broken", 1, 0, true);
  skins->UpdateHuSkin("Cloud", 2, 0, false);
  skins->UpdateHuSkin("Cloud", 2, 4, false);
  // The first call waits for the loads; the second is turned away with a log line, so the
  // animation is not started twice.
  skins->PlayAllAnimations();
  skins->PlayAllAnimations();
  EXPECT_EQ(test::CountLogged("There is a routine already running"), 1);
  EXPECT_FALSE(Part("You Win Anim")->IsActive());
  Settle();
  EXPECT_EQ(Effects("Overlays"), "You Win Anim:Level 2");
  EXPECT_TRUE(Part("You Win Anim")->IsActive());
  EXPECT_TRUE(MatchAnimations::Instance()->HasAnim("They Win Anim1"));
}

}  // namespace
}  // namespace tilehaven::match
