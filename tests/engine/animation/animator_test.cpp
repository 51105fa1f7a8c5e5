/*
 * Checks curves on their own, then the animator on a small object built from XML with a Puppet
 * component and a child called Arm. Tracks move the arm or set the puppet's fields, and clip
 * events call the puppet's methods. Most tests run frames of an eighth of a second and compare the
 * arm's x after each one. That step is an exact binary fraction, as are most key times, so the
 * expected values can be compared without a tolerance.
 */
#include "engine/animation/animator.h"

#include <cmath>

#include "fixtures/engine/engine_test.h"

namespace tilehaven::engine {
namespace {

using testing::ElementsAre;

// The target for tracks and events: they reach it by the names registered in DEFINE_CLASS, so the
// notes and the count of changes stay out of their reach.
class Puppet final : public Component {
  DECLARE_CLASS(Puppet, Component);

  void Note(std::string text) { notes.push_back(std::move(text)); }
  void Vanish() { Owner().DestroyNow(); }
  // Switches twice inside a step of the clip that raised it.
  void Juggle() {
    Get<Animator>()->Play("Other");
    Get<Animator>()->Play("Last");
  }
  void OnFieldsChanged() override { ++changes; }

  Color tint = Color::Black();
  // Registered although it is text, so that a track can name a field that exists but cannot be
  // animated.
  std::string caption;
  std::vector<std::string> notes;
  int changes = 0;
};

DEFINE_CLASS(Puppet, "Puppet", FIELD(tint), FIELD(caption), METHOD(Note), METHOD(Vanish), METHOD(Juggle));

class AnimatorTest : public test::EngineTest {
 public:
  // The component must be registered before Make spawns a template that names it.
  AnimatorTest() {
    frameSeconds = 0.125;
    registries.components.Add<Puppet>();
  }

  // The arm rests at x = 100. Offsets count from there, and a trace that shows 100 means that no
  // clip is holding the arm.
  void Make(const std::string& animatorXml) {
    object = Spawn(R"(<Template><Puppet/><Object name="Arm" position="100 5"/>)" + animatorXml + "</Template>");
    animator = object->Get<Animator>();
    puppet = object->Get<Puppet>();
    arm = object->FindChild("Arm");
  }
  // The arm's x after each of so many frames.
  std::vector<float> Trace(int frames) {
    std::vector<float> trace;
    for (int i = 0; i < frames; ++i) {
      RunFrames();
      trace.push_back(arm->LocalPosition().x);
    }
    return trace;
  }

  Handle<SceneObject> object;
  Handle<SceneObject> arm;
  Handle<Animator> animator;
  Handle<Puppet> puppet;
};

TEST_F(AnimatorTest, CurvesBlendTheirKeysAndRefuseNonsense) {
  // A key's easing shapes the way towards it: at 1.5, InQuad turns 0.5 into 0.25, so 2 to 4 gives
  // 2.5. Of two keys at time 2, the later one starts the next stretch: halfway from red (1, 0, 0,
  // 1) to true, which is all ones, lies (1, 0.5, 0.5, 1).
  const Curve curve = Curve::Parse("1: 2 4; 2: 4 8 InQuad; 2: #ff0000; 3: true;");
  EXPECT_EQ(curve.Sample(0), Vec4(2, 4, 0, 0));
  EXPECT_EQ(curve.Sample(1.5f), Vec4(2.5f, 5, 0, 0));
  EXPECT_EQ(curve.Sample(2.5f), Vec4(1, 0.5f, 0.5f, 1));
  EXPECT_EQ(curve.Evaluate(9), 1);
  // At and past the last key, and at any time for one key, the key's value is held.
  EXPECT_EQ(curve.Sample(3), Vec4(1));
  EXPECT_EQ(Curve::Parse("0: 0; 1: 0.5").Evaluate(1.5f), 0.5f);
  EXPECT_EQ(Curve::Parse("2: 0.25").Evaluate(-1), 0.25f);
  EXPECT_EQ(Curve().Evaluate(1), 0);
  catalog.AddFile("colors.xml", R"(<Catalog><Colors ember="#ff0000"/></Catalog>)");
  EXPECT_EQ(Curve::Parse("ember").Sample(0), Vec4(1, 0, 0, 1));
  // In turn: no value, a time that is no number, times that run backwards, five components, an
  // unknown easing, a malformed colour and a value that is not finite.
  for (const char* text : {"1:", "x: 1", "1: 0; 0: 1", "0: 1 2 3 4 5", "0: 1 Wobbly", "0: #12", "0: nan"}) {
    EXPECT_THROW(Curve::Parse(text), FormatError) << text;
  }
}

TEST_F(AnimatorTest, ACurveSampledFromTheKeyFoundBeforeGivesWhatASearchGives) {
  // Two keys at one time, and times before, between, on and after the keys, forwards, backwards and by jumps.
  const Curve curve = Curve::Parse("0.5: 0; 1: 4 InQuad; 1: 8; 2: 2 OutBack; 3: 6");
  // The hint carries over from one sample to the next, so each jump in time starts from a key that
  // may be far off. It may speed up the search but must not change the result.
  size_t hint = 0;
  for (const float time : {0.0f, 0.5f, 0.7f, 1.0f, 1.0f, 1.5f, 2.9f, 3.0f, 9.0f, 1.2f, 0.6f, 0.1f, 2.5f, 0.5f}) {
    EXPECT_EQ(curve.Sample(time, hint), curve.Sample(time)) << time;
  }
  hint = 99;  // Of a longer curve.
  EXPECT_EQ(curve.Sample(1.5f, hint), curve.Sample(1.5f));
  size_t none = 1;
  EXPECT_EQ(Curve().Sample(1, none), Vec4(0));
}

TEST_F(AnimatorTest, PlaysItsFirstClipOnEveryActivationAndLetsGoAtTheEnd) {
  Make(R"(<Animator><clip name="Wave">
            <track path="Arm" property="offset.x" keys="0: 0; 0.25: 8"/>
            <track path="Arm" property="active" keys="0: false; 0.25: true"/>
            <track property="Puppet.tint.r" keys="0: 0; 0.25: 1"/>
            <event time="0" method="Note" argument="start"/><event time="0.5" method="Note" argument="end"/>
          </clip></Animator>)");
  // The event at 0.5 makes the clip longer than its last key at 0.25. After one frame the tracks
  // are therefore halfway (100 + 4) but the clip is a quarter through, and a switch halfway from
  // false to true is still off.
  EXPECT_EQ(animator->Clips().at(0)->Length(), 0.5f);
  EXPECT_THAT(Trace(1), ElementsAre(104));
  EXPECT_FALSE(arm->IsActive());
  EXPECT_EQ(puppet->tint, (Color{0.5f, 0, 0, 1}));
  EXPECT_EQ(animator->NormalizedTime(), 0.25f);
  RunFrames(3);
  EXPECT_TRUE(arm->IsActive());
  EXPECT_EQ(arm->LocalPosition(), Vec3(108, 5, 0));
  // Four frames ran, but the tint changed in just the first two; holding a value does not report a
  // change.
  EXPECT_EQ(puppet->changes, 2);
  EXPECT_EQ(animator->NormalizedTime(), 1);

  // Once the clip is over it no longer writes its fields, so a value set from outside stays.
  puppet->tint.r = 0;
  RunFrames(2);
  EXPECT_EQ(puppet->tint.r, 0);
  EXPECT_THAT(puppet->notes, ElementsAre("start", "end"));

  // The second run starts from 100 again, not from the 108 where the first one ended.
  object->SetActive(false);
  object->SetActive(true);
  EXPECT_THAT(Trace(2), ElementsAre(104, 108));
}

TEST_F(AnimatorTest, TriggersAndFlagsPlayTheirClips) {
  Make(R"(<Animator autoPlay="false">
            <clip name="Sheen" loop="true"><track path="Arm" property="position.x" keys="0: 0; 0.375: 3"/></clip>
            <clip name="Jump" next="Land"><track path="Arm" property="position.x" keys="0: 10; 0.25: 20"/></clip>
            <clip name="Land"><track path="Arm" property="position.x" keys="0: 30; 0.125: 40"/></clip>
          </Animator>)");
  animator->SetTrigger("Jump");
  animator->ResetTrigger("Jump");
  EXPECT_THAT(Trace(1), ElementsAre(100));
  EXPECT_EQ(animator->NormalizedTime(), 0);

  // Jump ends exactly on the second frame, which already shows the first key of Land, 30, and not
  // Jump's own last key, 20.
  animator->SetTrigger("Jump");
  EXPECT_THAT(Trace(4), ElementsAre(15, 30, 40, 40));
  // Over and at rest, the animator still hears a trigger and a play.
  animator->SetTrigger("Jump");
  EXPECT_THAT(Trace(4), ElementsAre(15, 30, 40, 40));
  // The second argument is a fraction of the clip: half of 0.25 s leaves one frame, so the next
  // pose is already Land's.
  animator->Play("Jump", 0.5f);
  EXPECT_THAT(Trace(3), ElementsAre(30, 40, 40));
  // On the third frame the loop wraps, so its end shows the first key, 0, and not 3. Lowering the
  // flag returns the arm to 40, where it was before the loop.
  animator->SetBool("Sheen", true);
  EXPECT_THAT(Trace(4), ElementsAre(1, 2, 0, 1));
  animator->SetBool("Sheen", false);
  EXPECT_THAT(Trace(1), ElementsAre(40));

  // The trigger goes before the flag, but when Jump ends the raised flag wins over Land.
  animator->SetBool("Sheen", true);
  animator->SetTrigger("Jump");
  EXPECT_THAT(Trace(3), ElementsAre(15, 0, 1));
}

TEST_F(AnimatorTest, HoldsAPoseAtSpeedZeroAndRaisesEachLoopsEventOnce) {
  Make(R"(<Animator><clip name="Turn" loop="true">
            <track path="Arm" property="position.x" keys="0: 0; 0.5: 8"/>
            <event time="0.5" method="Note" argument="round"/>
          </clip></Animator>)");
  animator->SetSpeed(0);
  // Three quarters of 0.5 s is 0.375 s, hence x = 6. Seven more frames lead to 1.25 s and pass the
  // loop's end twice, at 0.5 and 1.0.
  animator->Play("Turn", 0.75f);
  EXPECT_THAT(Trace(2), ElementsAre(6, 6));
  animator->SetSpeed(1);
  RunFrames(7);
  EXPECT_THAT(puppet->notes, ElementsAre("round", "round"));
  animator->SetEnabled(false);
  EXPECT_THAT(Trace(1), ElementsAre(100));
}

TEST_F(AnimatorTest, ALoopPosesWhereTheRemainderOfItsTimeFalls) {
  // A length and frame times that are no binary fractions, over many loops and a stall of many more.
  Make(R"(<Animator><clip name="Sway" loop="true"><track path="Arm" property="position.x" keys="0: 0; 0.7: 7"/></clip>
          </Animator>)");
  const Curve keys = Curve::Parse("0: 0; 0.7: 7");
  // Taken from the clip, not written as 0.7: a tiny difference in length would add up over the
  // loops and break the exact comparison.
  const double length = animator->Clips().at(0)->Length();
  animator->Play("Sway");
  double time = 0;
  for (int frame = 0; frame < 400; ++frame) {
    // The stall at frame 200 spans more than 1700 loops in one update.
    const float seconds = frame == 200 ? 1234.567f : 0.0167f;
    animator->Update(seconds);
    time += seconds;
    ASSERT_EQ(arm->LocalPosition().x, keys.Evaluate(static_cast<float>(std::fmod(time, length)))) << frame;
  }
}

TEST_F(AnimatorTest, AnEventMaySwitchClipsMidStep) {
  // Both events fall at 0.25, and Juggle comes first. Its switch must also silence "late",
  // although that was due in the same step.
  Make(R"(<Animator>
            <clip name="Wave"><track path="Arm" property="position.x" keys="0: 0; 0.5: 8"/>
              <event time="0.25" method="Juggle"/><event time="0.25" method="Note" argument="late"/></clip>
            <clip name="Other"><track path="Arm" property="position.x" keys="0: 50; 0.25: 60"/></clip>
            <clip name="Last"><track path="Arm" property="position.x" keys="0: 70; 0.25: 80"/></clip>
          </Animator>)");
  // The switched-off clip puts the arm back and raises no more events; the last one chosen plays.
  EXPECT_THAT(Trace(5), ElementsAre(2, 4, 100, 75, 80));
  EXPECT_TRUE(puppet->notes.empty());
  EXPECT_EQ(animator->CurrentClip()->Name(), "Last");
}

TEST_F(AnimatorTest, BadTracksAreReportedAndAnEventMayDestroyTheObject) {
  // Four tracks fail for different reasons: no such child, no such property, a text field and a
  // missing component. Each is reported by name, and the good track still moves the arm to 7.
  Make(R"(<Animator><clip name="Odd" next="Odd">
            <track path="Leg" property="scale" keys="1"/><track property="weight" keys="1"/>
            <track property="Puppet.caption" keys="1"/><track property="Ghost.alpha" keys="1"/>
            <track path="Arm" property="position.x" keys="7"/>
            <event time="0.25" method="Vanish"/><event time="0.25" method="Note"/>
          </clip></Animator>)");
  animator->SetTrigger("Unknown");
  EXPECT_TRUE(test::Logged(log::Level::Warning, "no clip \"Unknown\""));
  EXPECT_THAT(Trace(1), ElementsAre(7));
  for (const char* name : {"Leg", "weight", "Puppet.caption", "Ghost"}) EXPECT_TRUE(test::TakeError(name)) << name;
  // On the next frame Vanish destroys the object while its own animator is still stepping, with
  // another event due at the same time. The handle must then read as empty.
  RunFrames(2);
  EXPECT_FALSE(object);
}

}  // namespace
}  // namespace tilehaven::engine
