#include "match/steps/match_end_screens.h"

#include "engine/audio/audio_source.h"
#include "engine/scene/world.h"
#include "fixtures/engine/engine_test.h"

namespace tilehaven::match {
namespace {

using MatchEndScreensTest = test::EngineTest;

TEST_F(MatchEndScreensTest, AClassIsFoundByItsNameFirstInTheSceneInactiveToo) {
  Spawn(R"(<Object name="Open"><Object name="Plain"/></Object>)");
  Spawn(R"(<Object name="Shut" active="false"><Object name="Inner"><AudioSource/><AudioSource/></Object></Object>)");
  Spawn(R"(<Object name="Later"><AudioSource/></Object>)");
  const Handle<engine::Component> found = FindByClassName("AudioSource");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->Owner().Name(), "Inner");
  EXPECT_EQ(found, found->Owner().Get<engine::AudioSource>());
  EXPECT_FALSE(FindByClassName("NoSuchClass"));
  EXPECT_FALSE(FindByClassName("PageView"));
}

}  // namespace
}  // namespace tilehaven::match
