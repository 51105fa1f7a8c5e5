// A control that the player types into. It shows its text in a Label below it, and a placeholder while it is empty.
#pragma once

#include <string>
#include <string_view>

#include "base/enum_names.h"
#include "base/event.h"
#include "engine/canvas/controls/control.h"

namespace tilehaven::engine {

class Label;
struct KeyStroke;
struct TypedText;

// Letters and digits are those of ASCII.
enum class AcceptedText { Any, Digits, LettersAndDigits };
ENUM_NAMES(AcceptedText, Any, Digits, LettersAndDigits);

class InputField final : public Control {
  DECLARE_CLASS(InputField, Control);

  InputField() : Control(false) {}

  const std::string& Text() const { return text; }
  // Like a typed text, it loses the characters that the field refuses and those past the limit.
  void SetText(std::string_view value);
  // Counted as the server does, in UTF-16 units. 0 sets no limit.
  int CharacterLimit() const { return limit; }
  void SetCharacterLimit(int value);

  // One field at a time has the keyboard. A click gives it; Enter, Escape and a click elsewhere take it away.
  bool IsFocused() const { return focused; }
  void Focus();
  void Unfocus();

  bool Takes(const PointerEvent& event) const override { return event.IsPress() || event.IsDrag(); }
  void OnPressedElsewhere() override { Unfocus(); }

  Event<std::string> onValueChanged;

 private:
  void OnCreate() override;
  void OnDisable() override;
  void OnInput(const PointerEvent& event) override;
  void OnFrame() override;
  void OnTyped(const TypedText& typed);
  void OnKey(const KeyStroke& stroke);
  void OnShortcut(const KeyStroke& stroke);

  size_t Length() const;
  std::string Selection() const;
  // As much of the text as the field accepts next to `usedUnits` others.
  std::string Admit(std::string_view value, size_t usedUnits) const;
  void ReplaceSelection(std::string_view value);
  void Erase(size_t upTo);
  void MoveCaret(size_t place, bool select);
  size_t PlaceOnLine(float across, int linesDown) const;
  void Store(std::string value);
  void Show();

  std::string text;
  Handle<Label> label;
  Handle<SceneObject> placeholder;
  int limit = 0;
  AcceptedText accept = AcceptedText::Any;
  bool multiline = false;
  // Keeps the letters of ASCII as capitals, for codes that are shown so.
  bool capitals = false;

  bool focused = false;
  // In characters. The selection lies between the two.
  size_t caret = 0;
  size_t anchor = 0;
  std::u32string composition;
  double blinkStart = 0;
};

}  // namespace tilehaven::engine
