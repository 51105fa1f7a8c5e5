// Components that choose a label's font by language. A font key localizes to a value such as "Sans_Bold", which names
// the font before its first "_" and the material as a whole.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/enum_names.h"
#include "engine/text/font.h"
#include "services/localization/loc_text.h"

namespace tilehaven::engine {
class InputField;
class Label;
class TextLabel;
}  // namespace tilehaven::engine

namespace tilehaven::services {

// A resource is there at once, and a catalogue load a frame or more later.
enum class ELoadSource { FROM_RESOURCE, FROM_CATALOG };
ENUM_NAMES(ELoadSource, FROM_RESOURCE, FROM_CATALOG);

inline std::string FontNameOf(std::string_view fontValue) {
  return std::string(fontValue.substr(0, fontValue.find('_')));
}

class FontLocalizingComponent : public LocalizingComponent {
  DECLARE_CLASS(FontLocalizingComponent, LocalizingComponent);

  // Both call back exactly once, with nothing when the load fails.
  void LoadFont(const std::string& name, const Callback<Shared<engine::Font>>& callback) const;
  void LoadFontMat(const std::string& name, const Callback<Shared<engine::FontMaterial>>& callback) const;

  ELoadSource Source = ELoadSource::FROM_RESOURCE;

 protected:
  void FindLabels();
  // Puts the font and then the material on the labels. One that is missing leaves them the material they have.
  void ApplyFontValue(const std::string& value, const Shared<engine::Font>& defaultFont);
  void SetUiFont(const Shared<engine::Font>& font) const;

  std::vector<Handle<engine::TextLabel>> labels;  // The 3D one first.
  bool completed = false;

 private:
  bool HasResult() const override { return WasApplied(); }
  bool IsCompleted() const final { return completed; }
};

// Sets the font alone, which the whole value names.
class Loc_Font final : public FontLocalizingComponent {
  DECLARE_CLASS(Loc_Font, FontLocalizingComponent);

  void DoLocalize() override;

  std::string LocalizeKey;
  Shared<engine::Font> DefaultValue;

 private:
  void OnFirstRun() override;
  bool HasResult() const override { return bool(localized); }

  Shared<engine::Font> localized;
};

class Loc_RichTextFont final : public FontLocalizingComponent {
  DECLARE_CLASS(Loc_RichTextFont, FontLocalizingComponent);

  void DoLocalize() override;

  std::string LocalizeKey;
  Shared<engine::Font> DefaultValue;

 private:
  void OnFirstRun() override;
};

// Goes by the characters on show instead of the language, for what players have written.
class Loc_SmartRichTextFont final : public FontLocalizingComponent {
  DECLARE_CLASS(Loc_SmartRichTextFont, FontLocalizingComponent);

  // Anything but ASCII letters, digits, blanks and "_.-".
  static bool containsNonEnglishCharacter(std::string_view text);
  void DoLocalize() override;

  std::string ChineseLocalizeKey;
  Shared<engine::Font> ChineseDefaultValue;
  std::string EnglishLocalizeKey;
  Shared<engine::Font> EnglishDefaultValue;

 private:
  void OnFirstRun() override;
  bool ShowsText() const;

  Handle<engine::InputField> inputField;
};

// Pins a material onto the object's label, whatever else sets one.
class SetRichTextMaterial final : public engine::Component {
  DECLARE_CLASS(SetRichTextMaterial, engine::Component);

  Shared<engine::FontMaterial> textMaterial;

 private:
  void OnCreate() override;
  void OnFirstRun() override { OnCreate(); }
  void OnFrame() override;

  Handle<engine::Label> textComp;
};

}  // namespace tilehaven::services
