/*
 * Pins down the start, the end and the timing of the tween presets on one inactive element at (10,
 * 20) with a scale of 0.5. That uneven scale tells absolute targets from relative ones. Values
 * read before any time has passed show where a preset puts the element at once, and those read
 * after Settle show where it ends.
 */
#include "ui/scene/tween_presets.h"

#include "engine/canvas/canvas.h"
#include "engine/text/label.h"
#include "engine/tween/pose_tweens.h"
#include "fixtures/ui/ui_test.h"

namespace tilehaven::ui {
namespace {

using namespace engine;

class Presets : public test::UiTest {
 public:
  Node element = Spawn(R"(<Object position="10 20" scale="0.5" active="false">
    <CanvasGroup/><Label text="old"/></Object>)");
  Handle<Label> label = element.Get<Label>();
};

TEST_F(Presets, APopHasAnAbsolutePeakAndHalvedDurations) {
  float peak = 0;
  const Callback<> notePeak = {element.Get(), [&] { peak = element->LocalScale().x; }};
  // The two given durations are halved and added: 0.1 + 0.2 = 0.3 s. The peak of 1.2 is a scale in
  // itself, not a factor, which would give 0.6.
  EXPECT_FLOAT_EQ(TweenPresets::PopScaleWithCallback(element, notePeak, 1.2f, 0.2f, 0.4f).Duration(), 0.3f);
  Settle();
  EXPECT_FLOAT_EQ(peak, 1.2f);
  EXPECT_EQ(element->LocalScale(), Vec3(0.5f));
}

TEST_F(Presets, EntrancesEndWhereTheElementStood) {
  TweenPresets::FlyInHorizontal(element, 100, 0.3f);
  TweenPresets::FloatIn(element, 0, 0.8f, 50, 0.3f);
  TweenPresets::SlamIn(element, 4, 0.3f);
  EXPECT_TRUE(element->IsActive());
  // Offsets are added to the resting place: x = 10 + 100 and y = 20 - 50. The slam multiplies the
  // scale, 0.5 * 4 = 2. The three can overlap because they drive different properties.
  EXPECT_EQ(element->Position(), Vec3(110, -30, 0));
  EXPECT_EQ(element->LocalScale(), Vec3(2));
  Settle();
  EXPECT_EQ(element->Position(), Vec3(10, 20, 0));
  EXPECT_EQ(element->LocalScale(), Vec3(0.5f));
  EXPECT_EQ(label->Alpha(), 0.8f);
}

TEST_F(Presets, AFloatOutFadesAfterItsDelayAndNeedsALabel) {
  EXPECT_FALSE(TweenPresets::FloatOut(SceneObject::Create("bare"), 1, 0, 50, 0.3f, 0.2f, 0.5f));
  TweenPresets::FloatOut(element, 1, 0, 50, 0.3f, 0.2f, 0.5f);
  RunSeconds(0.55);
  // The rise of 50 from y = 20 is complete while the fade has yet to begin.
  EXPECT_EQ(element->Position().y, 70);
  EXPECT_EQ(label->Alpha(), 1);
  RunSeconds(0.3);
  EXPECT_EQ(label->Alpha(), 0);
}

TEST_F(Presets, ABlinkStartsEachTurnVisibleAndEndsInactive) {
  const auto group = element.Get<CanvasGroup>();
  TweenPresets::Blink(group, 3);
  // The samples fit three turns of about 0.6 s: dark at 0.5, visible again at 0.7, still active at
  // 1.7 and inactive at 1.9.
  RunSeconds(0.5);
  EXPECT_EQ(group->Alpha(), 0);
  RunSeconds(0.2);
  EXPECT_EQ(group->Alpha(), 1);
  RunSeconds(1);
  EXPECT_TRUE(element->IsActive());
  RunSeconds(0.2);
  EXPECT_FALSE(element->IsActive());
}

TEST_F(Presets, AShakeRewindsOtherTweens) {
  ScaleTo(element, 3, 1);
  RunSeconds(0.5);
  TweenPresets::Shake(element, 0.2f, 10, 10);
  Settle();
  EXPECT_EQ(element->LocalScale(), Vec3(0.5f));
}

TEST_F(Presets, RollingTextLandsExactlyAndEqualEndsDropTheAffixes) {
  EXPECT_FALSE(TweenPresets::RollTextActual(element, 1234, 1234, 1, "+", " chips", true));
  EXPECT_EQ(label->Text(), "1,234");
  // This end is 2^53 + 1, which a double cannot hold, so the last text must come from the integer
  // itself.
  TweenPresets::RollTextActual(element, 0, 9'007'199'254'740'993, 0.5f, "+", " chips", true);
  EXPECT_EQ(label->Text(), "");
  Settle();
  EXPECT_EQ(label->Text(), "+9,007,199,254,740,993 chips");
}

}  // namespace
}  // namespace tilehaven::ui
