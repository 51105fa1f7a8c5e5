/*
 * Plays the overlays of the table, such as the calls and the win, through the registry that finds
 * them by name. The fixture sits at a table and starts an overlay as a routine, so a test can look
 * at it in the middle of its run. The tests check that overlays let the pointer through, where
 * they stand, when they hide, and how one is replaced, previewed and removed. Timing matters
 * throughout, as the checks are made just before and just after a clip or delay ends.
 */
#include "match/hud/match_animations.h"

#include "engine/animation/animator.h"
#include "engine/input/hit_test.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "fixtures/game/hud_test.h"
#include "match/hud/tutorial_hints.h"
#include "support/log_watch.h"

namespace tilehaven::match {
namespace {

using engine::SceneObject;
using engine::Vec3;

class Overlays : public test::HudTest {
 public:
  // Sitting down brings up the gesture hints, which would otherwise share the screen with the
  // overlays.
  Overlays() {
    SitWith();
    TutorialHints::Instance()->HideAll();
    registry = MatchAnimations::Instance();
  }

  // Returns while the overlay is still playing. The object is looked up by name, and a seat of -1
  // is used for overlays that belong to no seat.
  Handle<SceneObject> Play(std::string name, int seat, Vec3 location = Vec3(0), float delay = 0) {
    registry->StartRoutine(registry->PlayAnimation(name, seat, location, true, delay));
    return registry->GetAnimation(name)->SceneObject;
  }

  Handle<MatchAnimations> registry;
};

TEST_F(Overlays, EachPlaysAndLeavesTheHandAlone) {
  const std::pair<const char*, int> overlays[] = {{"Nameplates Anim", -1},
                                                  {"Start Match Anim", -1},
                                                  {"anim_Chow", 0},
                                                  {"anim_Pong", 1},
                                                  {"anim_Kang", 2},
                                                  {"anim_Bite", 1},
                                                  {"anim_Hua Kang", 2},
                                                  {"You Win Anim", -1},
                                                  {"They Win Anim1", -1},
                                                  {"They Win Anim2", -1},
                                                  {"Steal Kong Anim1", -1},
                                                  {"Steal Kong Anim2", -1},
                                                  {"Bloodbath Finished Anim", -1}};
  for (const auto& [name, seat] : overlays) {
    const Handle<SceneObject> object = Play(name, seat);
    // Half the duration puts the checks in the middle of the clip, when the overlay is on show.
    RunSeconds(registry->GetAnimation(name)->Duration / 2);
    EXPECT_TRUE(person.Sees(object)) << name;
    EXPECT_FALSE(engine::HitTest(PointOf(HandTile("DOT7")))) << name;
    Screenshot(Format("overlay_{0}", name));
    // Without this the overlay would still be up when the next one is checked and photographed.
    registry->ClearAnimations();
  }
}

TEST_F(Overlays, TheyStandAtASeatOrAboveAPointAndHideAfterTheirDelay) {
  EXPECT_EQ(Play("anim_Pong", 1)->AnchoredPosition(), Vec3(620, 220, 0));
  EXPECT_EQ(Play("anim_Pong", 2)->AnchoredPosition(), Vec3(-620, 220, 0));
  // A seat number that does not exist is placed like seat 2.
  EXPECT_EQ(Play("anim_Pong", 7)->AnchoredPosition(), Vec3(-620, 220, 0));
  const float height = engine::Display::Size().y;
  // Takes and returns heights as fractions of the screen. An overlay stands 0.2 above its point,
  // so 0.3 gives 0.5, but 0.9 is held at 0.85 instead of leaving the screen at 1.1.
  const auto heightAbove = [&](float y) {
    return Play("anim_Chow", 0, engine::Camera::Main()->ScreenToWorld({300, y * height, 900}))->Position().y / height;
  };
  EXPECT_NEAR(heightAbove(0.3f), 0.5f, 0.001f);
  EXPECT_NEAR(heightAbove(0.9f), 0.85f, 0.001f);

  registry->SetAnimationFrame("You Win Anim", 0.5f);
  RunSeconds(0.5);
  const Handle<engine::Animator> animator = registry->GetAnimation("You Win Anim")->Animator;
  // The clip lasts two seconds, so 0.5 s is a quarter of it, and the half second just run has not
  // moved it on.
  EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.25f);
  const Handle<SceneObject> win = Play("You Win Anim", -1, Vec3(0), 1.5f);
  // Two seconds of clip and 1.5 of delay end at 3.5 s: the overlay is still up at 3.4, its clip
  // finished, and gone at 3.6.
  RunSeconds(3.4);
  EXPECT_TRUE(win->IsActive());
  EXPECT_GE(animator->NormalizedTime(), 1);
  RunSeconds(0.2);
  EXPECT_FALSE(win->IsActive());
}

TEST_F(Overlays, AReplacementTakesTheOldPlaceAndAClickEndsItsPreview) {
  const Handle<SceneObject> old = Play("anim_Pong", 1);
  const Handle<SceneObject> parent = old->Parent();
  const Handle<SceneObject> custom = Spawn(R"(<Object name="anim_Pong" size="400" scale="3">
    <Image/><Animator><clip name="Play" length="1"/></Animator></Object>)");
  registry->ReplaceAnimation(custom);
  // The handle turns false because the replaced object is destroyed. The new one takes over its
  // parent and position, and its own scale of 3 is set back to 1.
  EXPECT_FALSE(old);
  EXPECT_EQ(custom->Parent(), parent);
  EXPECT_EQ(custom->AnchoredPosition(), Vec3(620, 220, 0));
  EXPECT_EQ(custom->LocalScale(), Vec3(1));

  registry->StartRoutine(registry->PlayAnimationForPreview("anim_Pong", false));
  EXPECT_TRUE(registry->IsPlayingPreviewAnimation());
  RunSeconds(1.1);
  // The preview is over after its clip of one second, but the object stays up until it is clicked.
  EXPECT_FALSE(registry->IsPlayingPreviewAnimation());
  person.Click(custom);
  EXPECT_FALSE(custom->IsActive());

  registry->RemoveAnimation(custom);
  // An object without an animator is refused with an error, and its name stays unregistered.
  registry->AddAnimation(Spawn(R"(<Object name="anim_Pong"/>)"));
  EXPECT_TRUE(test::TakeError("anim_Pong HAS NO ANIMATOR"));
  EXPECT_FALSE(registry->HasAnim("anim_Pong"));
}

}  // namespace
}  // namespace tilehaven::match
