#include "engine/text/input_field.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/run_state.h"
#include "base/text.h"
#include "engine/input/input.h"
#include "engine/scene/frame_due.h"
#include "engine/scene/time.h"
#include "engine/text/label.h"
#include "engine/text/line_breaks.h"
#include "platform/device.h"

namespace tilehaven::engine {
namespace {

constexpr double BLINK_SECONDS = 1.1;
// Even a field without a limit does not take a whole book from the clipboard.
constexpr size_t LONGEST_TEXT = 10'000;
constexpr float FAR_RIGHT = std::numeric_limits<float>::max();

struct Keyboard {
  // The field that had it last.
  Handle<InputField> holder;
};

bool IsAccepted(char32_t character, AcceptedText accept) {
  const bool isDigit = character >= '0' && character <= '9';
  const bool isLetter = (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z');
  switch (accept) {
    case AcceptedText::Digits:
      return isDigit;
    case AcceptedText::LettersAndDigits:
      return isDigit || isLetter;
    case AcceptedText::Any:
      break;
  }
  return !IsInvisible(character) && character != '\t' && character != REPLACEMENT_CHARACTER;
}

}  // namespace

DEFINE_CLASS(InputField, "InputField", FIELD(text), FIELD(label), FIELD(placeholder), FIELD(limit), FIELD(accept),
             FIELD(multiline), FIELD(capitals));

void InputField::OnCreate() {
  Base::OnCreate();
  Show();
}

void InputField::OnDisable() {
  Base::OnDisable();
  Unfocus();
}

void InputField::SetText(std::string_view value) {
  std::string admitted = Admit(value, 0);
  if (admitted == text) return;
  caret = anchor = DecodeUtf8(admitted).size();
  composition.clear();
  Store(std::move(admitted));
}

void InputField::SetCharacterLimit(int value) {
  limit = value;
  SetText(text);
}

void InputField::Focus() {
  if (focused || !AcceptsInput()) return;
  if (const Handle<InputField> other = std::exchange(PerRun<Keyboard>().holder, this)) other->Unfocus();
  focused = true;
  Input::SetTextEntry(Area().ScreenRect());
  MoveCaret(Length(), false);
}

void InputField::Unfocus() {
  if (!focused) return;
  focused = false;
  composition.clear();
  Input::SetTextEntry(std::nullopt);
  // At rest a long text shows its start.
  MoveCaret(0, false);
}

void InputField::OnInput(const PointerEvent& event) {
  const bool presses = event.type == PointerEventType::Down;
  if (!presses && event.type != PointerEventType::Drag) return;
  size_t place = caret;
  if (label && label->cursor && composition.empty()) {
    const Rectangle& area = label->Area();
    const Vec2 corner = area.LocalRect().Min() + label->cursor->scroll;
    place = label->Layout().IndexNearest(area.ScreenToLocal(event.position) - corner);
  }
  if (presses) Focus();
  if (focused) MoveCaret(place, !presses);
}

void InputField::OnFrame() {
  if (!AcceptsInput()) Unfocus();
  for (const InputEvent& event : Input::Events()) {
    if (!focused) break;
    if (const auto* typed = std::get_if<TypedText>(&event)) OnTyped(*typed);
    // While an input method is at work, the keys are its own.
    if (const auto* stroke = std::get_if<KeyStroke>(&event); stroke && stroke->down && composition.empty()) {
      OnKey(*stroke);
    }
  }
  if (!focused) return;
  Input::SetTextEntry(Area().ScreenRect());
  if (label && label->cursor) {
    const double phase = std::fmod(Time::UnscaledNow() - blinkStart, BLINK_SECONDS);
    label->cursor->showsCaret = phase < BLINK_SECONDS / 2;
    FrameDue::At(Time::UnscaledNow() - phase + (label->cursor->showsCaret ? BLINK_SECONDS / 2 : BLINK_SECONDS));
  }
}

void InputField::OnTyped(const TypedText& typed) {
  composition = typed.composing ? DecodeUtf8(typed.text) : U"";
  if (!typed.composing && !Admit(typed.text, 0).empty()) return ReplaceSelection(typed.text);
  Show();
}

void InputField::OnKey(const KeyStroke& stroke) {
  const size_t before = caret > 0 ? caret - 1 : 0;
  const bool leavesSelection = caret != anchor && !stroke.shift;
  const auto caretX = [this] { return label ? label->Layout().CaretAt(caret).x : 0; };
  switch (stroke.key) {
    case Key::Backspace:
      return Erase(before);
    case Key::Delete:
      return Erase(caret + 1);
    case Key::Left:
      return MoveCaret(leavesSelection ? std::min(caret, anchor) : before, stroke.shift);
    case Key::Right:
      return MoveCaret(leavesSelection ? std::max(caret, anchor) : caret + 1, stroke.shift);
    case Key::Up:
      return MoveCaret(PlaceOnLine(caretX(), -1), stroke.shift);
    case Key::Down:
      return MoveCaret(PlaceOnLine(caretX(), 1), stroke.shift);
    case Key::Home:
      return MoveCaret(PlaceOnLine(-FAR_RIGHT, 0), stroke.shift);
    case Key::End:
      return MoveCaret(PlaceOnLine(FAR_RIGHT, 0), stroke.shift);
    case Key::Enter:
      return multiline ? ReplaceSelection("\n") : Unfocus();
    case Key::Escape:
      return Unfocus();
    default:
      if (stroke.control) OnShortcut(stroke);
  }
}

void InputField::OnShortcut(const KeyStroke& stroke) {
  auto& device = Use<platform::Device>();
  if (stroke.key == KeyOf('a')) {
    anchor = 0;
    MoveCaret(Length(), true);
  } else if (stroke.key == KeyOf('v')) {
    OnTyped({device.ClipboardText()});
  } else if ((stroke.key == KeyOf('c') || stroke.key == KeyOf('x')) && caret != anchor) {
    device.SetClipboardText(Selection());
    if (stroke.key == KeyOf('x')) ReplaceSelection("");
  }
}

size_t InputField::Length() const { return DecodeUtf8(text).size(); }

std::string InputField::Selection() const {
  const auto [first, last] = std::minmax(caret, anchor);
  return EncodeUtf8(DecodeUtf8(text).substr(first, last - first));
}

std::string InputField::Admit(std::string_view value, size_t usedUnits) const {
  std::u32string characters = DecodeUtf8(value);
  std::erase_if(characters, [this](char32_t code) { return code == '\n' ? !multiline : !IsAccepted(code, accept); });
  if (capitals) {
    for (char32_t& code : characters) code = code >= 'a' && code <= 'z' ? code - 'a' + 'A' : code;
  }
  const size_t longest = limit > 0 ? limit : LONGEST_TEXT;
  return std::string(Utf16Prefix(EncodeUtf8(characters), longest - std::min(usedUnits, longest)));
}

void InputField::ReplaceSelection(std::string_view value) {
  std::u32string characters = DecodeUtf8(text);
  const size_t first = std::min(caret, anchor);
  characters.erase(first, std::max(caret, anchor) - first);
  const std::u32string added = DecodeUtf8(Admit(value, Utf16Length(EncodeUtf8(characters))));
  characters.insert(first, added);
  caret = anchor = first + added.size();
  Store(EncodeUtf8(characters));
}

// The selection if there is one, or else from the caret to the given place.
void InputField::Erase(size_t upTo) {
  if (caret == anchor) anchor = std::min(upTo, Length());
  ReplaceSelection("");
}

void InputField::MoveCaret(size_t place, bool select) {
  caret = std::min(place, Length());
  if (!select) anchor = caret;
  Show();
}

size_t InputField::PlaceOnLine(float across, int linesDown) const {
  if (!label) return caret;
  const TextLayout& layout = label->Layout();
  const Rect place = layout.CaretAt(caret);
  return layout.IndexNearest({across, place.Center().y - place.height * static_cast<float>(linesDown)});
}

void InputField::Store(std::string value) {
  const bool changes = value != text;
  text = std::move(value);
  Show();
  if (changes) onValueChanged.Raise(text);
}

void InputField::Show() {
  blinkStart = Time::UnscaledNow();
  if (placeholder) placeholder->SetActive(text.empty() && composition.empty());
  if (!label) return;

  // Letters keep their size and tags are not read, so that the label has one letter for each character.
  TextStyle style = label->Style();
  style.fit = TextFit::Spill;
  style.richText = false;
  style.wrap = multiline;
  label->SetStyle(style);

  std::u32string shown = DecodeUtf8(text);
  TextCursor cursor{caret, anchor, composition.size(), focused, label->cursor.value_or(TextCursor{}).scroll};
  if (!composition.empty()) {
    const auto [first, last] = std::minmax(caret, anchor);
    shown.replace(first, last - first, composition);
    cursor.caret = cursor.anchor = first + composition.size();
  }
  label->SetText(EncodeUtf8(shown));
  label->cursor = cursor;
}

}  // namespace tilehaven::engine
