/*
 * Checks the lookup of a component by class name in two ways: for an engine class, and for a test
 * class whose instances note themselves as they are built and destroyed. Both must give the first
 * instance in scene order, counting inactive objects, and a null handle where there is none.
 */
#include "match/steps/match_end_screens.h"

#include "engine/audio/audio_source.h"
#include "engine/registries.h"
#include "engine/scene/world.h"
#include "fixtures/engine/engine_test.h"

namespace tilehaven::match {
namespace {

using MatchEndScreensTest = test::EngineTest;

TEST_F(MatchEndScreensTest, AClassIsFoundByItsNameFirstInTheSceneInactiveToo) {
  Spawn(R"(<Object name="Open"><Object name="Plain"/></Object>)");
  // This match sits under an inactive parent and before the one in Later, so a lookup that skipped
  // inactive objects would return Later's.
  Spawn(R"(<Object name="Shut" active="false"><Object name="Inner"><AudioSource/><AudioSource/></Object></Object>)");
  Spawn(R"(<Object name="Later"><AudioSource/></Object>)");
  const Handle<engine::Component> found = FindByClassName("AudioSource");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->Owner().Name(), "Inner");
  EXPECT_EQ(found, found->Owner().Get<engine::AudioSource>());
  EXPECT_FALSE(FindByClassName("NoSuchClass"));
  EXPECT_FALSE(FindByClassName("PageView"));
}

class Noting final : public engine::Component {
  DECLARE_CLASS(Noting, engine::Component);

  Noting() { NoteFindable(*this, true); }
  ~Noting() override { NoteFindable(*this, false); }
};
DEFINE_CLASS(Noting, "Noting");

// A findable class is looked for among its noted instances, and still found first in the scene's order.
TEST_F(MatchEndScreensTest, AFindableClassIsFoundAsTheWalkWouldFindIt) {
  registries.components.Add<Noting>();
  DeclareFindable(Noting::Class());
  EXPECT_FALSE(FindByClassName("Noting"));
  const Handle<engine::SceneObject> first =
      Spawn(R"(<Object name="First"><Object name="Deep" active="false"/></Object>)");
  const Handle<engine::SceneObject> second = Spawn(R"(<Object name="Second"/>)");
  const Handle<Noting> later = second->Add<Noting>();
  EXPECT_EQ(FindByClassName("Noting"), later);
  // Deep gets its component after Second but comes earlier in the scene, so going by the order of
  // creation would still give the other one.
  const Handle<Noting> deep = first->ChildAt(0).Add<Noting>();
  EXPECT_EQ(FindByClassName("Noting"), deep);
  // Off the scene: removed from its object, or on an object that has left it.
  deep->DestroyNow();
  EXPECT_EQ(FindByClassName("Noting"), later);
  // Destroying First takes this fresh instance with it, so the lookup has to fall back to
  // Second's.
  first->Add<Noting>();
  first->DestroyNow();
  EXPECT_EQ(FindByClassName("Noting"), later);
  second->DestroyNow();
  EXPECT_FALSE(FindByClassName("Noting"));
}

}  // namespace
}  // namespace tilehaven::match
