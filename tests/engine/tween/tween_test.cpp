/*
 * Steps tweens through frames of fixed length and compares positions, callbacks and running state
 * with values worked out by hand. Most tests move one shared object with Slide, record its x after
 * each frame with Trace, and collect the order of callbacks in notes through Note. Slide is
 * linear, so an expected x follows directly from the time passed. A tween is created first and
 * acts only when frames run, so changes made between creation and the first frame matter.
 */
#include <cmath>

#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/scene/time.h"
#include "engine/text/label_3d.h"
#include "engine/tween/look_tweens.h"
#include "engine/tween/pose_tweens.h"
#include "engine/tween/value_tweens.h"
#include "fixtures/engine/engine_test.h"

namespace tilehaven::engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Does nothing itself; it is there to own the routines of one test.
class Host final : public Component {};

class TweenTest : public test::EngineTest {
 public:
  // Frames of 0.1 seconds make the traces below easy to compute; a test may set another length
  // before it runs frames.
  TweenTest() { frameSeconds = 0.1; }

  Tween Slide(float x, float seconds) const { return MoveLocalTo(object, Along::X, x, seconds).Ease(Ease::Linear); }
  float X() const { return object->LocalPosition().x; }
  Callback<> Note(std::string text) {
    // Copies the text into the callback, because the callback runs long after the argument is
    // gone.
    return {NO_OWNER, [this, text] { notes.push_back(text); }};
  }
  // The x after each of so many frames, rounded.
  std::vector<int> Trace(int frames) {
    std::vector<int> trace;
    for (int i = 0; i < frames; ++i) {
      RunFrames();
      trace.push_back(static_cast<int>(std::lround(X())));
    }
    return trace;
  }

  Handle<SceneObject> object = SceneObject::Create("Object");
  std::vector<std::string> notes;
};

void ExpectNear(Vec3 actual, Vec3 expected) { EXPECT_LT(glm::distance(actual, expected), 1e-3f); }

TEST(EaseTest, FollowsTheStandardCurves) {
  // The amounts follow from the usual formulas. OutQuad gives 1 - 0.5 × 0.5 = 0.75, InOutCubic
  // gives 4 × 0.25³ = 0.0625, and OutBack and OutElastic go beyond 1 on the way.
  const std::tuple<Ease, float, float> cases[] = {{Ease::InSine, 0.5f, 0.29289f},
                                                  {Ease::OutQuad, 0.5f, 0.75f},
                                                  {Ease::InOutCubic, 0.25f, 0.0625f},
                                                  {Ease::InOutQuart, 0.75f, 0.96875f},
                                                  {Ease::OutQuint, 0.5f, 0.96875f},
                                                  {Ease::InExpo, 0.5f, 0.03125f},
                                                  {Ease::OutCirc, 0.5f, 0.86603f},
                                                  {Ease::OutElastic, 0.15f, 1.3536f},
                                                  {Ease::OutBack, 0.5f, 1.0877f},
                                                  {Ease::OutBounce, 1.5f / 2.75f, .75f},
                                                  {Ease::OutFlash, 1 / 3.0f, 1},
                                                  {Ease::OutFlash, 2 / 3.0f, 0},
                                                  {Ease::Step, 0.99f, 0}};
  for (const auto& [ease, progress, amount] : cases) {
    EXPECT_NEAR(ApplyEase(ease, progress), amount, 1e-4) << EnumName(ease);
  }
}

TEST(EaseTest, GivesEachFamilyItsMirroredForms) {
  // Relies on the order of the enum: from InSine up to OutFlash the eases come in threes, as in,
  // out and in-out. A new ease placed among them must keep that pattern, or the casts below
  // compare the wrong curves.
  for (int in = static_cast<int>(Ease::InSine); in < static_cast<int>(Ease::OutFlash); in += 3) {
    const auto family = static_cast<Ease>(in);
    for (const float progress : {0.1f, 0.3f, 0.7f}) {
      EXPECT_FLOAT_EQ(ApplyEase(static_cast<Ease>(in + 1), progress), 1 - ApplyEase(family, 1 - progress))
          << EnumName(family);
      // The first half of the in-out form is the in form at half size: for a square, 0.3 gives
      // 0.09, so 0.15 must give 0.045.
      EXPECT_FLOAT_EQ(ApplyEase(static_cast<Ease>(in + 2), progress / 2), ApplyEase(family, progress) / 2)
          << EnumName(family);
    }
    EXPECT_EQ(ApplyEase(family, 0), 0);
    EXPECT_EQ(ApplyEase(static_cast<Ease>(in + 2), 1), 1);
  }
  EXPECT_EQ(ApplyEase(Ease::Linear, 0.3f), 0.3f);
  EXPECT_EQ(ApplyEase(Ease::Step, 0.999f), 0);
  EXPECT_EQ(ApplyEase(Ease::Step, 1), 1);
}

TEST_F(TweenTest, ReadsItsStartAfterTheDelayAndLandsExactlyOnAnInactiveObject) {
  object->SetActive(false);
  const Tween tween = Slide(0.1f, 0.2f).Delay(0.15f).OnComplete(Note("done"));
  EXPECT_THAT(Trace(1), ElementsAre(0));
  // Moved during the delay, so the tween must begin from 400. After 0.2 seconds it is 0.05 into
  // its 0.2, a quarter of the way, which gives 300; a frame later three quarters give 100.
  object->SetLocalPosition({400, 7, 0});
  EXPECT_THAT(Trace(2), ElementsAre(300, 100));
  EXPECT_TRUE(IsTweening(object));
  RunFrames(3);
  // Compared exactly: the end value itself must be written, not a rounded result of interpolation,
  // and y must stay as it was set.
  EXPECT_EQ(object->LocalPosition(), Vec3(0.1f, 7, 0));
  EXPECT_THAT(notes, ElementsAre("done"));
  EXPECT_FALSE(tween.IsRunning() || IsTweening(object));
}

TEST_F(TweenTest, CountsThroughTheWholeRangeOfSixtyFourBits) {
  std::vector<int64_t> shown;
  // The distance does not fit into 64 signed bits, and OutBack passes its goal in the second
  // frame. Sorted values show that neither wraps around. There is one call for each of the three
  // frames and none at creation.
  CountTo(object, INT64_MAX, INT64_MIN + 1, 0.3f, [&](int64_t value) { shown.push_back(value); }).Ease(Ease::OutBack);
  EXPECT_THAT(shown, IsEmpty());
  RunFrames(5);
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_TRUE(std::ranges::is_sorted(shown, std::greater()));
  EXPECT_EQ(shown.back(), INT64_MIN + 1);
}

TEST_F(TweenTest, LoopsRestartOrYoyo) {
  Slide(10, 0.25f).Loops(2).OnLoop(Note("loop")).OnComplete(Note("done"));
  // A round lasts 0.25 seconds, so the third frame is 0.05 into the second round and shows 2. The
  // time left over is carried on and not lost.
  EXPECT_THAT(Trace(6), ElementsAre(4, 8, 2, 6, 10, 10));
  // The loop callback also runs at the end of the last round, before completion.
  EXPECT_THAT(notes, ElementsAre("loop", "loop", "done"));

  const Tween endless = Sequence().Append(Slide(20, 0.2f)).AppendInterval(0.1f).Loops(Tween::FOREVER, LoopMode::Yoyo);
  // A round is 0.3 seconds: from 10 to 20, then a pause. Backwards it begins with the pause, so 20
  // appears three times before the way back to 10.
  EXPECT_THAT(Trace(8), ElementsAre(15, 20, 20, 20, 15, 10, 15, 20));
  // An endless tween has no end to jump to, so neither call changes it; only killing ends it.
  endless.Complete();
  CompleteTweens(object);
  EXPECT_TRUE(endless.IsRunning());
  KillTweens(object);
  EXPECT_FALSE(endless.IsRunning());
}

TEST_F(TweenTest, ItsLengthFollowsItsLoopsAndWhatASequenceGainsWhileItRuns) {
  const Tween slide = MoveLocalTo(SceneObject::Create("Other"), Along::X, 10, 0.2f);
  EXPECT_FLOAT_EQ(slide.Duration(), 0.2f);
  EXPECT_FLOAT_EQ(slide.Loops(3).Duration(), 0.6f);
  EXPECT_TRUE(std::isinf(slide.Loops(Tween::FOREVER).Duration()));

  const Sequence sequence;
  EXPECT_EQ(sequence.Duration(), 0);
  sequence.Append(Slide(10, 0.2f));
  EXPECT_THAT(Trace(1), ElementsAre(5));
  // Added after 0.1 seconds, while the first slide still runs. The new members begin at its end,
  // so x rests at 10 for 0.1 seconds and then goes to 30.
  sequence.AppendInterval(0.1f).Append(Slide(30, 0.1f));
  EXPECT_FLOAT_EQ(sequence.Duration(), 0.4f);
  EXPECT_THAT(Trace(3), ElementsAre(10, 10, 30));
  EXPECT_FALSE(sequence.IsRunning());
}

TEST_F(TweenTest, ARepeatedSequenceStartsOverEachTime) {
  Sequence().AppendInterval(0.15f).Append(Slide(10, 0.1f)).AppendCallback(Note("end")).Loops(2);
  // A round is 0.25 seconds. The third frame skips over its end and is 0.05 into the next, where
  // the object is back at 0 for the pause. The callback at the end must still run although no
  // frame falls on it.
  EXPECT_THAT(Trace(6), ElementsAre(0, 5, 0, 0, 10, 10));
  EXPECT_THAT(notes, ElementsAre("end", "end"));
}

TEST_F(TweenTest, ASequencePlacesItsMembersAndCompletesThemInOrder) {
  const Tween sequence = Sequence()
                             .Append(Slide(10, 0.2f).OnComplete(Note("there")))
                             .Append(Slide(30, 0.2f).OnComplete(Note("further")))
                             .Join(ScaleTo(object, 2, 0.2f).Delay(0.1f))
                             .Append(nullptr)
                             .AppendCallback(Note("last"))
                             .Insert(0.1f, Sequence().AppendCallback(Note("inserted")))
                             .OnComplete(Note("done"));
  EXPECT_FLOAT_EQ(sequence.Duration(), 0.5f);
  EXPECT_THAT(Trace(3), ElementsAre(5, 10, 20));
  // Completes what is left in order of time, so the callbacks come as they would have in play. The
  // second call finds an ended sequence and must not repeat them.
  sequence.Complete();
  sequence.Complete();
  EXPECT_THAT(notes, ElementsAre("inserted", "there", "further", "last", "done"));
  EXPECT_EQ(X(), 30);
  EXPECT_EQ(object->LocalScale(), Vec3(2));
}

TEST_F(TweenTest, OperationsByTargetReachIntoSequences) {
  const Handle<SceneObject> other = SceneObject::Create("Other");
  const auto start = [&] {
    object->SetLocalPosition({100, 0, 0});
    Sequence().Append(Slide(110, 0.1f)).Append(Slide(130, 0.2f).OnComplete(Note("moved"))).Join(ScaleTo(other, 2, 1));
    // Two frames reach the middle of the second slide, at 120, while the scaling of the other
    // object has 0.8 seconds left.
    RunFrames(2);
  };
  start();
  KillTweens(object);
  // Killing leaves the object where it is, and the other object's member plays on.
  EXPECT_THAT(Trace(2), ElementsAre(120, 120));
  EXPECT_TRUE(IsTweening(other));
  start();
  RewindTweens(object);
  // Rewinding goes back through both slides to 100 and leaves them standing there without any
  // completion callback.
  EXPECT_THAT(Trace(2), ElementsAre(100, 100));
  EXPECT_THAT(notes, IsEmpty());
  start();
  CompleteTweens(object);
  EXPECT_EQ(X(), 130);
  EXPECT_THAT(notes, ElementsAre("moved"));
}

TEST_F(TweenTest, ASequenceEndsWhenNoneOfItsTweensIsLeftToActOnTheirTargets) {
  for (const bool endless : {true, false}) {
    const Handle<SceneObject> kept = SceneObject::Create("Kept");
    const Handle<SceneObject> lost = SceneObject::Create("Lost");
    const Tween first = ScaleTo(kept, 2, 1);
    const Tween sequence = Sequence().Append(first).Join(ScaleTo(lost, 2, 1)).Loops(endless ? Tween::FOREVER : 1);
    RunFrames();
    first.Kill();
    RunFrames();
    // The other member still has a living target, so one killed tween does not end the sequence.
    EXPECT_TRUE(sequence.IsRunning()) << endless;
    lost->DestroyNow();
    RunFrames();
    // A killed tween would act again only when an endless sequence loops, which it never does.
    EXPECT_EQ(sequence.IsRunning(), !endless);
  }
}

TEST_F(TweenTest, FollowsItsClockAndPauses) {
  // At scale 0 the scaling never advances, while the unscaled slide gains 40 / 0.4 × 0.1 = 10 a
  // frame.
  Time::SetScale(0);
  ScaleTo(object, 2, 0.1f);
  const Tween tween = Slide(40, 0.4f).Unscaled();
  EXPECT_THAT(Trace(1), ElementsAre(10));
  tween.Pause();
  EXPECT_THAT(Trace(1), ElementsAre(10));
  tween.Resume();
  EXPECT_THAT(Trace(1), ElementsAre(20));
  EXPECT_EQ(object->LocalScale(), Vec3(1));
}

TEST_F(TweenTest, EndsSilentlyWithItsTargetEvenWhenItsOwnCallbackDestroysThat) {
  Slide(10, 0.3f).OnComplete(Note("tween"));
  Sequence()
      .Append(Slide(10, 0.05f).OnComplete(NO_OWNER, [&] { object->DestroyNow(); }))
      .Join(ScaleTo(object, 2, 0.3f))
      .AppendCallback(Note("callback"))
      .OnComplete(Note("sequence"));
  RunFrames(5);
  EXPECT_FALSE(object);
  EXPECT_THAT(notes, IsEmpty());
  // A tween cannot be created for an object that is already gone.
  EXPECT_THROW(Slide(1, 1), MissingValue);
}

TEST_F(TweenTest, CallbacksMayEndAndReplaceTheirOwnTween) {
  Tween kept;
  const auto replace = [&] {
    // Completes the sequence from inside its own callback, which puts x at 10 and notes the end.
    // The new slide then starts from 10 and first moves in the next frame, giving 5 and 0.
    kept.Complete();
    kept = Slide(0, 0.2f);
  };
  kept = Sequence().AppendCallback(NO_OWNER, replace).Append(Slide(10, 1)).OnComplete(Note("done"));
  EXPECT_THAT(Trace(3), ElementsAre(10, 5, 0));
  EXPECT_THAT(notes, ElementsAre("done"));
}

TEST_F(TweenTest, AnErrorEndsOnlyItsOwnTweenOrCallback) {
  const Tween broken = CountTo(object, 0, 9, 1, [](int64_t) { throw Error("bad write"); });
  Slide(10, 0.2f).OnUpdate(NO_OWNER, [] { throw Error("bad callback"); });
  // The slide reaches 10 although its update callback throws, whereas the tween whose write throws
  // is ended.
  EXPECT_THAT(Trace(2), ElementsAre(5, 10));
  EXPECT_FALSE(broken.IsRunning());
  EXPECT_TRUE(test::TakeError("bad write") && test::TakeError("bad callback"));
}

// The parameters are taken by value, so that they live in the routine itself while it is
// suspended.
Routine NoteAfter(Tween tween, Callback<> note) {
  co_await tween;
  note();
}

TEST_F(TweenTest, ARoutineGoesOnHoweverTheTweenEnds) {
  const Handle<Host> host = SceneObject::Create("Host")->Add<Host>();
  host->StartRoutine(NoteAfter(Slide(1, 0.2f), Note("completed")));
  host->StartRoutine(NoteAfter(Slide(1, 9), Note("killed")));
  host->StartRoutine(NoteAfter(nullptr, Note("empty")));
  RunFrames(3);
  // Awaiting an empty tween goes on at once, so its note precedes the one that waits 0.2 seconds.
  EXPECT_THAT(notes, ElementsAre("empty", "completed"));
  KillTweens(object);
  RunFrames();
  EXPECT_EQ(notes.back(), "killed");
}

TEST_F(TweenTest, AdditiveMovesSumUpInTheWorld) {
  const Handle<SceneObject> child = SceneObject::Create("Child", object);
  object->SetLocalScale(Vec3(2));
  // The two moves overlap, so each has to add its own step and not write a position computed from
  // its start. The parent's scale of 2 must not double the distances, because they are meant in
  // the world. The later one ends at 0.2 + 0.8 seconds, the tenth frame.
  MoveBy(child, {100, 50, 0}, 0.5f).Ease(Ease::OutExpo);
  MoveBy(child, {-30, 0, 8}, 0.8f).Ease(Ease::InBack).Delay(0.2f);
  RunFrames(10);
  ExpectNear(child->Position(), {70, 50, 8});
}

TEST_F(TweenTest, AFadeLeavesTheColourAloneAndBelongsToItsComponent) {
  const Handle<Image> image = object->Add<Image>();
  const Handle<CanvasGroup> group = object->Add<CanvasGroup>();
  const Handle<Label3D> label = SceneObject::Create("Label")->Add<Label3D>();
  FadeTo(image, 0, 0.2f);
  FadeTo(group, 0, 0.2f);
  ColorTo(label, Color::Black(), 0.2f);
  RunFrames();
  // A new opaque colour halfway through: the fade must go on to alpha 0 and leave the red as it
  // is.
  image->SetColor({1, 0, 0, 1});
  // The fades belong to their components, so this stops neither. Killing by group freezes that one
  // halfway, where OutQuad has done 0.75 of the way and leaves 0.25.
  KillTweens(object);
  KillTweens(group);
  RunFrames();
  EXPECT_EQ(image->GetColor(), (Color{1, 0, 0, 0}));
  EXPECT_FLOAT_EQ(group->Alpha(), 0.25f);
  EXPECT_EQ(label->GetColor(), Color::Black());
}

TEST_F(TweenTest, RotatesTheWayAsked) {
  const auto halfway = [&](Vec3 start, auto turn) {
    object->SetEuler(start);
    turn().Ease(Ease::Linear);
    RunFrames();
    KillTweens(object);
    return object->Forward();
  };
  // The short way from 10 to 350 is 20 degrees back, with 0 at its middle. Beyond360 turns the
  // full 340 forward, with 180 at its middle.
  ExpectNear(halfway({0, 10, 0}, [&] { return RotateTo(object, Vec3(0, 350, 0), 0.2f); }), FORWARD);
  ExpectNear(halfway({0, 10, 0}, [&] { return RotateTo(object, Vec3(0, 350, 0), 0.2f, Turn::Beyond360); }), -FORWARD);
  // Around the world's x axis a view along x does not change. Around the object's own x axis, a
  // quarter turn makes it look down.
  ExpectNear(halfway({0, 90, 0}, [&] { return RotateBy(object, {180, 0, 0}, 0.2f); }), RIGHT);
  ExpectNear(halfway({0, 90, 0}, [&] { return RotateLocalBy(object, {180, 0, 0}, 0.2f); }), -UP);
}

TEST_F(TweenTest, TurnsBeyond360FromEachTweensOwnStartAtEveryStep) {
  // If 235 were read back from the rotation as the equal angle -125, the way to 955 would be 1080
  // degrees and a step 270 instead of 180.
  for (const float start : {10.0f, 235.0f}) {
    object->SetEuler({0, start, 0});
    RotateTo(object, Vec3(0, start + 720, 0), 0.4f, Turn::Beyond360).Ease(Ease::Linear);
    for (int step = 1; step <= 4; ++step) {
      RunFrames();
      ExpectNear(object->Forward(), FromEuler({0, start + 180.0f * static_cast<float>(step), 0}) * FORWARD);
    }
    EXPECT_FALSE(IsTweening(object));
  }
}

TEST_F(TweenTest, PunchesAndShakesStayInReachAndEndWhereTheyBegan) {
  // Steps this short come close to the peaks of the swings. Half a second takes 100 frames, and
  // the loop runs one more.
  frameSeconds = 0.005;
  const Vec3 home{5, 6, 7};
  object->SetLocalPosition(home);
  // The three tweens change scale, position and rotation separately, so none disturbs the others.
  PunchScale(object, Vec3(0.5f), 0.5f);
  ShakePosition(object, 0.5f, 10, 50);
  ShakeRotation(object, 0.5f, 5, 50);
  std::vector<float> scales;
  float furthest = 0;
  for (int i = 0; i < 101; ++i) {
    RunFrames();
    scales.push_back(object->LocalScale().x);
    furthest = std::max(furthest, glm::distance(object->LocalPosition(), home));
  }
  EXPECT_NEAR(std::ranges::max(scales), 1.5f, 0.02f);
  // The first swing reaches the full 0.5 upwards and the swing back is weaker, about 0.4 below 1.
  EXPECT_NEAR(std::ranges::min(scales), 0.6f, 0.02f);
  EXPECT_THAT(furthest, testing::AllOf(testing::Gt(5), testing::Le(10.01f)));
  // Exact comparison, because any remainder would add up when punches and shakes are repeated on
  // the same object.
  EXPECT_EQ(object->LocalScale(), Vec3(1));
  EXPECT_EQ(object->LocalPosition(), home);
  EXPECT_EQ(object->LocalRotation(), NO_ROTATION);
}

}  // namespace
}  // namespace tilehaven::engine
