/*
 * Drives a text field with simulated keys, typing, pointer and input method text, and checks the
 * stored text, what the label shows and which changes are reported. The tests begin with Open,
 * which spawns a screen with two fields, starts recording changes and clicks the first field so
 * that it has the keyboard. Input then arrives through person or Compose, and the results are read
 * from field, label and changes.
 */
#include "engine/text/input_field.h"

#include "engine/input/input.h"
#include "engine/text/label.h"
#include "fixtures/engine/engine_test.h"
#include "platform/device.h"

namespace tilehaven::engine {
namespace {

class InputFieldTest : public test::EngineTest {
 public:
  // Its label is five Chinese characters wide and two lines high.
  void Open(std::string_view fields = "") {
    screen = Spawn(Format(R"(
      <Object name="Screen"><Canvas/>
        <Object name="Field" size="200 100">
          <InputField label="Text" placeholder="Hint" {0}/>
          <Object name="Hint" anchor="stretch"><Label text="Name"/></Object>
          <Object name="Text" anchor="stretch"><Label size="40" align="Left" valign="Top"/></Object>
        </Object>
        <Object name="Other" size="200 100" position="0 300"><InputField/></Object>
      </Object>)",
                          fields));
    field = screen->FindChild("Field")->Get<InputField>();
    label = screen->FindDescendant("Text")->Get<Label>();
    // Subscribed after the spawn, so a text set through the fields is not recorded as a change.
    field->onValueChanged.Subscribe(NO_OWNER, [this](const std::string& text) { changes.push_back(text); });
    person.Click("Field");
  }

  Vec2 Before(size_t index) const {
    // The caret is given in layout coordinates, so the rectangle's corner and the current scroll
    // are added. The 3 units to the right are far less than half of a 40 wide character, so this
    // caret stays the nearest one.
    const Vec2 corner = label->Area().LocalRect().Min() + label->cursor->scroll;
    return label->Owner().PointToWorld(Vec3(corner + label->Layout().CaretAt(index).Center() + Vec2(3, 0), 0));
  }

  void Compose(std::string text) {
    // The flag marks the text as still being composed: it is shown but is not yet part of the
    // field's text.
    Input::Post(TypedText{std::move(text), true});
    RunFrames();
  }

  Handle<SceneObject> screen;
  Handle<InputField> field;
  Handle<Label> label;
  std::vector<std::string> changes;
};

TEST_F(InputFieldTest, EditsByCharacterAndReportsOnlyChanges) {
  Open();
  EXPECT_TRUE(person.Sees("Hint"));
  person.PressKey(Key::Backspace);
  person.Type("a麻将");
  // The caret is at the end, so this removes nothing. Left and Backspace then take out 麻, which is
  // the second change.
  person.PressKey(Key::Delete);
  person.PressKey(Key::Left);
  person.PressKey(Key::Backspace);
  person.PressKey(Key::Home);
  person.Type("<b>");
  field->SetText("<b>a将");
  field->SetText("set");
  EXPECT_THAT(changes, testing::ElementsAre("a麻将", "a将", "<b>a将", "set"));
  EXPECT_EQ(label->Text(), "set");
  EXPECT_FALSE(person.Sees("Hint"));
}

TEST_F(InputFieldTest, TheLimitCountsUtf16UnitsAndCutsNoCharacter) {
  Open(R"(limit="4")");
  // The first three characters use 3 of the 4 units and the last needs 2, so it is dropped whole.
  // The unit left over later takes a but not b.
  person.Type("一二三\U0001F004");
  EXPECT_EQ(field->Text(), "一二三");
  person.PressKey(Key::Home);
  person.Type("ab");
  EXPECT_EQ(field->Text(), "a一二三");
  field->SetCharacterLimit(2);
  EXPECT_EQ(field->Text(), "a一");
}

TEST_F(InputFieldTest, PastesOnlyWhatItAccepts) {
  Open(R"(accept="Digits")");
  Use<platform::Device>().SetClipboardText("Room 12\r\n34\xFF");
  person.PressKey(KeyOf('v'), true);
  EXPECT_EQ(field->Text(), "1234");

  person.PressKey(KeyOf('a'), true);
  // A refused character leaves the selection standing, so the 5 that follows still replaces all of
  // 1234.
  person.Type("x");
  EXPECT_EQ(field->Text(), "1234");
  person.Type("5");
  EXPECT_EQ(field->Text(), "5");
}

TEST_F(InputFieldTest, ThePointerPlacesTheCaretAndSelects) {
  Open(R"(text="一二三四")");
  person.ClickAt(Before(1));
  person.Type("x");
  // The text is now 一x二三四, so carets 2 and 4 enclose 二三.
  person.DragBetween(Before(2), Before(4));
  person.PressKey(KeyOf('x'), true);
  EXPECT_EQ(field->Text(), "一x四");
  EXPECT_EQ(Use<platform::Device>().ClipboardText(), "二三");
}

TEST_F(InputFieldTest, AnInputMethodsTextCountsOnlyOnceItIsFinished) {
  Open(R"(limit="3" text="a")");
  Compose("majiang");
  // Must not reach the finished a while text is being composed. The 8 characters shown may exceed
  // the limit of 3.
  person.PressKey(Key::Backspace);
  EXPECT_EQ(label->Text(), "amajiang");
  EXPECT_EQ(field->Text(), "a");
  person.Type("麻将");
  EXPECT_EQ(label->Text(), "a麻将");

  Compose("pai");
  person.Click("Other");
  EXPECT_EQ(label->Text(), "a麻将");
}

TEST_F(InputFieldTest, SeveralLinesWrapAndAreWalkedWithTheArrows) {
  Open(R"(multiline="true")");
  person.Type("一二三四五六七");
  // The lines are 一二三四五 and 六七, so the caret goes from behind 七 to behind 二. Enter splits there,
  // and End with the selection modifier marks the remaining five characters for Delete.
  person.PressKey(Key::Up);
  person.PressKey(Key::Enter);
  person.PressKey(Key::End, false, true);
  person.PressKey(Key::Delete);
  EXPECT_EQ(field->Text(), "一二\n");
}

TEST_F(InputFieldTest, ALongTextScrollsToTheCaretAndBack) {
  Open();
  person.Type("一二三四五六七");
  label->cursor->ScrollIntoView(label->Layout(), label->Area().Size());
  // Seven characters of 40 make 280, which is 80 more than the field is wide.
  EXPECT_FLOAT_EQ(label->cursor->scroll.x, -80);
  person.PressKey(Key::Enter);
  label->cursor->ScrollIntoView(label->Layout(), label->Area().Size());
  EXPECT_FLOAT_EQ(label->cursor->scroll.x, 0);
}

TEST_F(InputFieldTest, GivesTheKeyboardBack) {
  Open();
  person.Click("Other");
  person.Type("a");
  EXPECT_EQ(field->Text(), "");
  EXPECT_TRUE(Input::TextEntry());

  const std::function<void()> ways[] = {
      [&] { person.PressKey(Key::Enter); },
      [&] { person.PressKey(Key::Escape); },
      [&] { person.ClickAt({5, 5}); },
      [&] { field->SetInteractable(false); },
      [&] {
        // Destroys the field inside its own notification. This has to be the last way, because the
        // loop uses field again at the start of a round.
        field->onValueChanged.Subscribe(NO_OWNER, [&](const std::string&) { screen->DestroyNow(); });
        person.Type("a");
      },
  };
  for (const auto& leave : ways) {
    field->SetInteractable(true);
    person.Click("Field");
    // Without this the check after leaving would also pass if the click had never given the field
    // the keyboard.
    ASSERT_TRUE(Input::TextEntry());
    leave();
    RunFrames();
    EXPECT_FALSE(Input::TextEntry());
  }
}

}  // namespace
}  // namespace tilehaven::engine
