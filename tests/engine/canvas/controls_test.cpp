/*
 * A simulated person clicks and drags on buttons, triggers, toggles and sliders, and listeners
 * note what they are told in one shared list. Reading the list also empties it, so each
 * expectation covers only what happened since the last reading. The order of the entries matters
 * as much as their presence, because it shows which listener was called first.
 */
#include "base/format.h"
#include "engine/canvas/canvas_fixture.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/pointer_trigger.h"
#include "engine/canvas/controls/slider.h"
#include "engine/canvas/controls/toggle.h"

namespace tilehaven::engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Outlives a single test, so the fixture clears it at the start of each one.
std::vector<std::string> heard;

// The target of a call named in a template. It sits on the panel while the button that calls it is
// on a child, so the call has to find it further up.
class Bell final : public Component {
  DECLARE_CLASS(Bell, Component);

  void Ring(std::string how) { heard.push_back("ring " + how); }
};

DEFINE_CLASS(Bell, "ControlsTest.Bell", METHOD(Ring));

class ControlsTest : public CanvasFixture {
 protected:
  // Bell must be registered before a template that names it is spawned.
  ControlsTest() {
    heard.clear();
    registries.components.Add<Bell>();
  }

  static Callback<> Note(std::string what) {
    return {NO_OWNER, [what] { heard.push_back(what); }};
  }
  static void Listen(const Handle<Toggle>& toggle, std::string name) {
    toggle->onValueChanged.Subscribe(NO_OWNER, [name](bool on) { heard.push_back(name + (on ? " on" : " off")); });
  }
  static std::vector<std::string> Heard() { return std::exchange(heard, {}); }
};

constexpr const char* PANEL = R"x(
  <Object name="Panel" size="800"><CanvasGroup/><PointerTrigger/><ControlsTest.Bell/>
    <Object name="Key" size="200"><Button calls="Ring(twice)"/><PointerTrigger/>
      <Object name="Icon" size="50"><Image/></Object>
    </Object>
  </Object>)x";

TEST_F(ControlsTest, AClickGoesToTheNearestHandlerAndOnlyWhenReleasedOnIt) {
  Show(PANEL);
  The<Button>("Key")->onClick.Subscribe(Note("key"));
  The<PointerTrigger>("Panel")->Add(PointerEventType::Click, Note("panel"));

  person.Click("Icon");
  EXPECT_THAT(Heard(), ElementsAre("ring twice", "key"));
  person.Click("Panel");
  EXPECT_THAT(Heard(), ElementsAre("panel"));
  // Key reaches 100 to each side of its middle, so 300 ends outside and cancels the click, while
  // 60 leaves Icon but is still on Key.
  person.Drag("Key", {300, 0});
  EXPECT_THAT(Heard(), IsEmpty());

  The<Button>("Key")->onClick.Clear();
  person.Drag("Key", {60, 0});
  // Clearing the subscriptions leaves the call written in the template in place.
  EXPECT_THAT(Heard(), ElementsAre("ring twice"));
}

TEST_F(ControlsTest, ALockedButtonSwallowsTheClickButItsTriggerFires) {
  Show(PANEL);
  The<PointerTrigger>("Panel")->Add(PointerEventType::Click, Note("panel"));
  The<Button>("Key")->SetInteractable(false);
  person.ClickAt({960, 540});
  // The panel listens for clicks too, but the locked button keeps this one from reaching it.
  EXPECT_THAT(Heard(), IsEmpty());

  The<Button>("Key")->SetInteractable(true);
  The<CanvasGroup>("Panel")->SetInteractable(false);
  The<PointerTrigger>("Key")->Add(PointerEventType::Click, Note("trigger"));
  person.Click("Key");
  EXPECT_THAT(Heard(), ElementsAre("trigger"));
}

TEST_F(ControlsTest, ListenersMayRemoveThemselvesAndDestroyTheControl) {
  Show(PANEL);
  const Handle<PointerTrigger> trigger = The<PointerTrigger>("Key");
  // Removes itself and the listener after it while the event is running. "down" is still heard,
  // because an event goes on to the listeners it began with.
  trigger->Add(PointerEventType::Down, {NO_OWNER, [trigger] { trigger->RemoveAll(PointerEventType::Down); }});
  trigger->Add(PointerEventType::Down, Note("down"));
  trigger->Remove(trigger->Add(PointerEventType::Up, Note("removed")));
  trigger->Add(PointerEventType::Up, Note("up"));
  // The same holds when a listener destroys the whole tree: "last" still gets its call.
  The<Button>("Key")->onClick.Subscribe(NO_OWNER, [&] { Object("Root")->DestroyNow(); });
  The<Button>("Key")->onClick.Subscribe(Note("last"));
  person.Click("Key");
  EXPECT_THAT(Heard(), ElementsAre("down", "up", "ring twice", "last"));
}

constexpr const char* TABS = R"(
  <Object name="Tabs" size="600 100"><ToggleGroup/><RowLayout/>
    <Object name="A" size="100"><Toggle on="true" mark="Mark"/><Object name="Mark" size="10"/></Object>
    <Object name="B" size="100"><Toggle/></Object>
  </Object>
  <Object name="Spare" size="100" active="false"><Toggle/></Object>)";

TEST_F(ControlsTest, InAGroupTheOldToggleReportsFirstAndOnlyCodeSwitchesAllOff) {
  Show(TABS);
  for (const char* name : {"A", "B"}) Listen(The<Toggle>(name), name);
  person.Click("A");
  The<Toggle>("A")->SetOn(true);
  // A is already on, and a click cannot switch off the only lit toggle of the group. Setting the
  // value it already has reports nothing.
  EXPECT_THAT(Heard(), IsEmpty());

  person.Click("B");
  EXPECT_THAT(Heard(), ElementsAre("A off", "B on"));
  EXPECT_FALSE(person.Sees("Mark"));
  // Code may leave the group with no toggle lit, even before all off is allowed for clicks.
  The<Toggle>("B")->SetOn(false);
  EXPECT_THAT(Heard(), ElementsAre("B off"));
  EXPECT_FALSE(The<ToggleGroup>("Tabs")->LitToggle());

  The<ToggleGroup>("Tabs")->SetAllowAllOff(true);
  // Silent means that no listener is told; the mark still appears.
  The<Toggle>("A")->SetOnSilently(true);
  EXPECT_TRUE(person.Sees("Mark"));
  person.Click("A");
  EXPECT_THAT(Heard(), ElementsAre("A off"));
}

TEST_F(ControlsTest, ACopyJoinsItsParentsGroupAndOneThatMovesAwayLeavesIt) {
  Show(TABS);
  // Spare lies outside the group, so the copy must take its group from the new parent.
  const Handle<Toggle> copy = Object("Spare")->Copy(Object("Tabs"))->Get<Toggle>();
  copy->SetOn(true);
  EXPECT_EQ(The<ToggleGroup>("Tabs")->LitToggle(), copy);

  copy->Owner().SetParent(Object("Root"));
  person.Click("B");
  // Out of the group, it is not switched off when B goes on.
  EXPECT_TRUE(copy->IsOn());
}

TEST_F(ControlsTest, AListenerMayRefuseTheNewToggle) {
  Show(TABS);
  const Handle<Toggle> first = The<Toggle>("A");
  // Runs while the group is switching from A to B. Setting A on again must win and put B out, and
  // must not loop, since a value that is already set is not reported.
  first->onValueChanged.Subscribe(NO_OWNER, [first](bool) { first->SetOn(true); });
  person.Click("B");
  EXPECT_TRUE(first->IsOn());
  EXPECT_FALSE(The<Toggle>("B")->IsOn());
}

TEST_F(ControlsTest, ASliderFollowsThePointerAndShowsItsValueEvenWhileDisabled) {
  Show(R"(<Object name="Bar" anchor="bottom-left" size="420 40"><Slider max="10" fill="Fill"/>
            <Object name="Fill" margin="10"><Image/></Object></Object>)");
  const Handle<Slider> slider = The<Slider>("Bar");
  // Fill's margin of 10 leaves a track from 10 to 410, so 110 is a quarter of the way: 2.5 of 10.
  person.ClickAt({110, 20});
  EXPECT_FLOAT_EQ(slider->Value(), 2.5f);
  EXPECT_THAT(Place("Fill"), IsRect(10, 10, 100, 20));
  person.DragBetween({110, 20}, {900, 300});
  EXPECT_EQ(slider->Value(), 10);

  slider->SetEnabled(false);
  slider->onValueChanged.Subscribe(NO_OWNER, [](float value) { heard.push_back(Format("{0}", value)); });
  person.ClickAt({110, 20});
  // 99 is cut to the maximum of 10, which is the current value, so nothing is reported. NaN
  // becomes 0.
  for (const float value : {99.0f, std::nanf(""), 8.0f}) slider->SetValue(value);
  // Lowering the maximum pulls the value from 8 down to 4, with a report. Raising it again only
  // moves the fill: 4 of 8 is half the track, 200.
  slider->SetMaxValue(4);
  slider->SetMaxValue(8);
  EXPECT_THAT(Heard(), ElementsAre("0", "8", "4"));
  EXPECT_THAT(Place("Fill"), IsRect(10, 10, 200, 20));
}

}  // namespace
}  // namespace tilehaven::engine
