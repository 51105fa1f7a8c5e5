/*
 * Runs rolling numbers, fading texts and a marquee through game time and reads their labels at set
 * moments. The waits depend on one another within a test, as the effects keep their place in the
 * cycle.
 */
#include "engine/text/label.h"
#include "engine/text/label_3d.h"
#include "fixtures/ui/ui_test.h"
#include "ui/effects/cycling_text.h"
#include "ui/effects/number_roller.h"

namespace tilehaven::ui {
namespace {

using namespace engine;
using TextEffects = test::UiTest;

// The target is above 16,777,216, beyond which a float cannot hold every whole number.
TEST_F(TextEffects, ARollerReachesLargeWinningsExactly) {
  const Node object = Spawn("<Object><Label/><NumberRoller/></Object>");
  const auto roller = object.Get<NumberRoller>();
  roller->SetValue(1000);
  ASSERT_TRUE(RunUntil([&] { return roller->CurrentNumber != 0; }));
  EXPECT_EQ(object.Get<Label>()->Text(), "30");
  // Adds to the target of 1000, not to the 30 on show: 1000 + 123,455,789 = 123,456,789.
  roller->AddValue(123'455'789);
  ASSERT_TRUE(RunUntil([&] { return roller->CurrentNumber == roller->GetValue(); }));
  EXPECT_EQ(object.Get<Label>()->Text(), "123,456,789");
}

TEST_F(TextEffects, TheTableRollerPopsOnlyFromRestAndAlwaysNotifies) {
  const Node object = Spawn("<Object><Label3D/><NumberRoller3D/></Object>");
  const auto roller = object.Get<NumberRoller3D>();
  roller->SubscribeToChangedEvent(Hear("changed"));
  roller->SetValue(84, false);
  EXPECT_FALSE(IsTweening(object));
  roller->AddValue(-10, true);
  EXPECT_TRUE(IsTweening(object));
  RunSeconds(0.3);
  // The first pop is over by now but the number has not come to rest, so no new pop may start.
  roller->AddValue(-1, true);
  EXPECT_FALSE(IsTweening(object));
  RunSeconds(3);
  EXPECT_EQ(object.Get<Label3D>()->Text(), "73");
  // One notice for each of the three calls, with or without a pop.
  EXPECT_EQ(heard.size(), 3u);
}

TEST_F(TextEffects, FadingTextsTakeTurnsAndASingleOneStaysVisible) {
  const Node object = Spawn("<Object><MultiTextFade/><Object><Label/></Object></Object>");
  const auto label = object->FindInChildren<Label>();
  // The empty text gets no turn. Each of the others lasts 2.25 seconds, the two waits in the loop
  // together.
  object.Get<MultiTextFade>()->SetText({"a", "", "b"});
  for (const char* text : {"a", "b", "a"}) {
    RunSeconds(1);
    EXPECT_EQ(label->Text(), text);
    RunSeconds(1.25);
  }

  RunSeconds(1);
  // Switching the object off and on must not send it back to the first text.
  object.SetActive(false).SetActive(true);
  EXPECT_EQ(label->Text(), "b");
  RunSeconds(3);
  EXPECT_EQ(label->Text(), "a");

  object.Get<MultiTextFade>()->SetText({"a", "b"});
  // Replaces the texts set just before. Only one is not empty, so it stays fully opaque instead of
  // fading.
  object.Get<MultiTextFade>()->SetText({"", "still"});
  RunSeconds(3);
  EXPECT_EQ(label->Text(), "still");
  EXPECT_EQ(label->RendererAlpha(), 1);
}

// Setting texts on an inactive object logs no complaint, and the first one shows as soon as the
// object is active.
TEST_F(TextEffects, TextsSetWhileHiddenWaitQuietlyUntilTheyAreShown) {
  const Node object = Spawn(R"(<Object active="false"><MultiTextFade/><Object><Label/></Object></Object>)");
  object.Get<MultiTextFade>()->SetText({"a", "b"});
  EXPECT_FALSE(test::Logged("was not started"));
  object.SetActive(true);
  EXPECT_EQ(object->FindInChildren<Label>()->Text(), "a");
}

TEST_F(TextEffects, AMarqueeRestsOnAShortTextAndRunsALongOneThrough) {
  const Node object = Spawn(R"(<Object><Canvas/><Object size="360 60"><Mask/><MarqueeText/>
    <Object anchor="left" size="0 60"><Label wrap="false"/><SizeToContent width="true"/></Object></Object></Object>)");
  const auto label = object->FindInChildren<Label>();
  const std::string wide(30, 'W');
  object->FindInChildren<MarqueeText>()->SetText({"short", wide});
  RunSeconds(1);
  // After a second the short text is about halfway across the 360 wide box, on its way to rest at
  // 0.
  EXPECT_NEAR(label->Area().AnchoredPosition().x, 180, 10);
  RunSeconds(2.5);
  EXPECT_EQ(label->Text(), "short");
  EXPECT_NEAR(label->Area().AnchoredPosition().x, 0, 0.01);
  RunSeconds(1);
  EXPECT_EQ(label->Text(), wide);
  // The long text has to run its full width: one 900 wide must pass -899 before the next text
  // takes over.
  EXPECT_TRUE(RunUntil([&] { return label->Area().AnchoredPosition().x < 1 - label->Area().Width(); }));
  RunSeconds(0.1);
  EXPECT_EQ(label->Text(), "short");
}

}  // namespace
}  // namespace tilehaven::ui
