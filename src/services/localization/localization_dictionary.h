// The table scene's own texts: one tab-separated table with a column for each language, and a font for each style. Its
// language is set apart from that of Localizable.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/ordered_map.h"
#include "engine/scene/scene_singleton.h"
#include "engine/text/text_label.h"

namespace tilehaven::engine {
class TextAsset;
}

namespace tilehaven::services {

class Localize;
class ScriptLocalizer;

class LocalizationDictionary final : public engine::SceneSingleton<LocalizationDictionary> {
  DECLARE_CLASS(LocalizationDictionary, engine::SceneSingleton<LocalizationDictionary>);
  using TextMap = OrderedMap<std::string, std::string>;

  static constexpr int CURRENT_COLUMN = -1;
  // In place of a style: the one that the label's material has now.
  static constexpr std::string_view FIND_FONT = "FINDFONT";
  static constexpr std::string_view NO_STYLE = "-";

  // Labels follow at the next DoLocalizeAll. A language without a column keeps the column there is.
  void SetLanguage(std::string language);
  const std::string& CurrentLanguage() const { return currentLanguage; }
  int LanguageColumn() const { return languageColumn; }

  // What is missing gives a text that says so.
  std::string Translate(std::string_view key, int column = CURRENT_COLUMN) const;
  void Translate(const Handle<engine::TextLabel>& label, std::string_view key) const;
  void Translate(const Localize& localize) const;

  std::string DetermineFontStyle(const Handle<engine::TextLabel>& label) const;
  // The font and the material arrive a frame or more later.
  void TranslateFont(const Handle<engine::TextLabel>& label, std::string_view fontStyle) const;

  void DoLocalizeAll() const;
  void DoLocalizeToggles() const;

  // Asks for the language to be applied again at the next fixed step.
  bool ApplyUpdateNow = false;

 private:
  void OnCreate() override;
  void OnFirstRun() override { Apply(); }
  void OnFixedStep() override;

  void Apply();
  void ReadTable();
  void ReadFonts(const ScriptLocalizer& list, std::string_view language);
  static void AddWithoutDuplicates(const std::string& key, const std::string& value, TextMap& map);

  std::string currentLanguage;
  Shared<engine::TextAsset> LocalizationFile;
  std::vector<Shared<ScriptLocalizer>> FontLists;  // English, then Chinese.

  int languageColumn = 1;
  bool hasTable = false;
  OrderedMap<std::string, std::vector<std::string>> LocalizationData;
  OrderedMap<std::string, int> LanguageToColumn;
  TextMap TypeToFont;  // From "<language>_<style>".
  TextMap FontToType;
};

// Translates the label on its object whenever it is enabled.
class Localize final : public engine::Component {
  DECLARE_CLASS(Localize, engine::Component);

  void DoLocalize();
  void LocalizeFont();
  // Replaces every "#" in the text on show.
  void SubstituteHash(int64_t number) const { SubstituteHash(std::to_string(number)); }
  void SubstituteHash(std::string_view text) const;

  // Left empty, they are taken from the label's text and material.
  std::string Key;
  std::string FontStyle;
  Handle<engine::TextLabel> TextLabel;

 private:
  void OnCreate() override;
  void OnEnable() override { DoLocalize(); }

  int Font_CurrentLanguageColumn = -1;
};

// Shows its object in one language only, or in all but one.
class LocalizeToggle final : public engine::Component {
  DECLARE_CLASS(LocalizeToggle, engine::Component);

  void DoLocalize() const;

  std::string LanguageCondition = "loc_en";
  bool InvertCondition = false;
};

}  // namespace tilehaven::services
