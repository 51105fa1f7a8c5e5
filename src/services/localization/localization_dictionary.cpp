/*
 * Reads the text table and the font lists into maps on creation, and then puts texts and fonts on
 * the labels of the scene. Apply resolves the language to a column and visits the Localize and
 * LocalizeToggle components, which call back into the dictionary through Instance(). The maps are
 * filled only in OnCreate; afterwards just the current language and its column change, and each
 * lookup without an explicit column depends on them.
 */
#include "services/localization/localization_dictionary.h"

#include "base/log.h"
#include "base/run_state_fwd.h"
#include "base/text.h"
#include "engine/content/catalog.h"
#include "engine/scene/world.h"
#include "services/localization/loc_fonts.h"
#include "services/localization/localizers.h"

namespace tilehaven::services {
namespace {

// Counted in UTF-16 units. "loc_en" has 6 and just passes.
constexpr size_t SHORTEST_COLUMN_NAME = 6;
constexpr size_t SHORTEST_ROW = 4;
constexpr std::string_view INSTANCE_SUFFIX = " (Instance)";

}  // namespace

DEFINE_CLASS(LocalizationDictionary, "LocalizationDictionary", FIELD_AS(currentLanguage, "CurrentLanguage"),
             FIELD(ApplyUpdateNow), FIELD(LocalizationFile), FIELD(FontLists));

void LocalizationDictionary::OnCreate() {
  Base::OnCreate();
  ReadTable();
  // The position in FontLists decides the language; a third list would not be read.
  if (!FontLists.empty()) ReadFonts(*FontLists[0], Localizable::ENGLISH);
  if (FontLists.size() > 1) ReadFonts(*FontLists[1], Localizable::SIMPLIFIED_CHINESE);
}

void LocalizationDictionary::OnFixedStep() {
  // The flag is cleared before the work, so a request made during Apply survives until the next
  // step.
  if (std::exchange(ApplyUpdateNow, false)) Apply();
}

void LocalizationDictionary::Apply() {
  // The column has to be resolved first, since the labels and toggles visited next read the
  // language from here.
  SetLanguage(currentLanguage);
  DoLocalizeAll();
}

void LocalizationDictionary::ReadTable() {
  if (!LocalizationFile) return log::Error("Text Localization File not found");
  // Set before the header is read, so a file without usable columns reports missing keys and not a
  // missing file.
  hasTable = true;

  const std::vector<std::string> lines = Split(LocalizationFile->Text(), '\n');
  int columns = 0;
  for (const std::string& name : Split(lines.front(), '\t')) {
    // The first short name ends the header, and columns behind it are dropped. The key column is
    // counted too: "loc_key", "loc_en", "loc_cn" get 0, 1 and 2, so the initial languageColumn of
    // 1 is the first language.
    if (Utf16Length(name) < SHORTEST_COLUMN_NAME) break;
    LanguageToColumn[name] = columns++;
  }
  // The rows below need at least one cell for front() and subspan(1).
  if (columns == 0) return;

  for (const std::string& line : std::span(lines).subspan(1)) {
    // Skips rows under four units, comments and rows without a key.
    if (Utf16Length(line) < SHORTEST_ROW || line.starts_with("//") || line.starts_with('\t')) continue;
    std::vector<std::string> cells = Split(line, '\t');
    // Each stored row is as long as the header: with 3 columns, a row "ok", "OK" gains an empty
    // third cell, and a fourth cell would be cut off.
    cells.resize(columns);
    // A real line break would end the row, so cells spell it as a backslash and an n. The key in
    // the first cell stays as written.
    for (std::string& cell : std::span(cells).subspan(1)) cell = Replace(cell, "\\n", "\n");
    if (LocalizationData.Contains(cells.front())) {
      log::Warning("Duplicated key found : {0}", cells.front());
    } else {
      LocalizationData[cells.front()] = cells;
    }
  }
}

void LocalizationDictionary::ReadFonts(const ScriptLocalizer& list, std::string_view language) {
  for (const LocalizeItem& item : list.Items) {
    // Filled in both directions. An English item with key "Bold" and value "F1" gives "F1" to
    // "Bold" here, and "loc_en_Bold" to "F1" below. The first entry for a key stays.
    AddWithoutDuplicates(item.Value, item.Key, FontToType);
    AddWithoutDuplicates(Format("{0}_{1}", language, item.Key), item.Value, TypeToFont);
  }
}

void LocalizationDictionary::AddWithoutDuplicates(const std::string& key, const std::string& value, TextMap& map) {
  if (map.Contains(key)) return log::Warning("Font Localisation issue: Duplicate key: {0}", key);
  map[key] = value;
}

void LocalizationDictionary::SetLanguage(std::string language) {
  currentLanguage = std::move(language);
  // Where the language has no column, currentLanguage changes all the same, so toggles and fonts
  // go by the new name while texts keep the old column.
  languageColumn = LanguageToColumn.ValueOr(currentLanguage, languageColumn);
}

std::string LocalizationDictionary::Translate(std::string_view key, int column) const {
  if (!hasTable) return "NO LOC FILE";
  const std::vector<std::string>* row = LocalizationData.Find(key);
  if (!row) {
    log::Info("TRANSLATION CANNOT FIND: {0}", key);
    return Format("NO LOC: {0}", key);
  }
  if (column == CURRENT_COLUMN) column = languageColumn;
  // With 3 columns, 0 gives the key itself, 2 the last language, and 3 or -2 an empty text.
  return column >= 0 && column < std::ssize(*row) ? (*row)[column] : "";
}

void LocalizationDictionary::Translate(const Handle<engine::TextLabel>& label, std::string_view key) const {
  label->SetText(Translate(key));
}

void LocalizationDictionary::Translate(const Localize& localize) const {
  if (!localize.TextLabel) return log::Info("No richtext: {0}", localize.Key);
  Translate(localize.TextLabel, localize.Key);
}

std::string LocalizationDictionary::DetermineFontStyle(const Handle<engine::TextLabel>& label) const {
  std::string_view name;
  if (label->GetFontMaterial()) name = label->GetFontMaterial()->Name();
  // "Title (Instance)" is looked up as "Title", the name that the font lists can hold.
  if (name.ends_with(INSTANCE_SUFFIX)) name.remove_suffix(INSTANCE_SUFFIX.size());
  return FontToType.ValueOr(name, std::string(NO_STYLE));
}

void LocalizationDictionary::TranslateFont(const Handle<engine::TextLabel>& label, std::string_view fontStyle) const {
  const std::string style = fontStyle == FIND_FONT ? DetermineFontStyle(label) : std::string(fontStyle);
  if (style.empty() || style == NO_STYLE) return log::Error("CANNOT DETERMINE FONTSTYLE for {0}", label->Text());
  // One list of fonts serves both Chinese scripts.
  const std::string_view fontLanguage =
      currentLanguage == Localizable::TRADITIONAL_CHINESE ? Localizable::SIMPLIFIED_CHINESE : currentLanguage;
  // For "loc_tw" and the style "Bold" the key is "loc_cn_Bold".
  const std::string* value = TypeToFont.Find(Format("{0}_{1}", fontLanguage, style));
  if (!value) return log::Error("FAILED TO FIND FONT: {0}", style);

  auto& catalog = PerRun<engine::Catalog>();
  catalog.Load<engine::Font>(FontNameOf(*value)).Then(NO_OWNER, [label](const auto& load) {
    // The label may be destroyed before the load ends, so its handle is tested again. Font and
    // material load separately, and one can fail without holding back the other.
    if (label && load.Succeeded()) label->SetFont(load.Result());
  });
  catalog.Load<engine::FontMaterial>(*value).Then(NO_OWNER, [label](const auto& load) {
    if (label && load.Succeeded()) label->SetFontMaterial(load.Result());
  });
}

void LocalizationDictionary::DoLocalizeAll() const {
  for (const Handle<Localize>& localize : engine::World::Current().FindAll<Localize>()) localize->DoLocalize();
  DoLocalizeToggles();
}

void LocalizationDictionary::DoLocalizeToggles() const {
  // A toggle switches off its own object, so inactive ones must be found too, or they could never
  // be switched on again.
  for (const auto& toggle : engine::World::Current().FindAll<LocalizeToggle>(engine::Inactive::Include)) {
    if (toggle) toggle->DoLocalize();
  }
}

DEFINE_CLASS(Localize, "Localize", FIELD(Key), FIELD(FontStyle));

void Localize::OnCreate() {
  TextLabel = Get<engine::TextLabel>();
  if (!TextLabel) return log::Error("CANNOT FIND RICHTEXT TO TRANSLATE: {0}", Owner().Name());
  // Taken before the first translation overwrites the label, so the text placed in the scene
  // serves as the key.
  if (Key.empty()) Key = TextLabel->Text();
}

void Localize::DoLocalize() {
  LocalizationDictionary::Instance()->Translate(*this);
  LocalizeFont();
}

void Localize::LocalizeFont() {
  const Handle<LocalizationDictionary> table = LocalizationDictionary::Instance();
  // Spares loading the fonts again while the column is the same. The field starts at -1, which no
  // resolved column equals, so the first call passes.
  if (!TextLabel || Font_CurrentLanguageColumn == table->LanguageColumn()) return;
  if (FontStyle.empty()) {
    // Remembered on the component, because TranslateFont replaces the material from which the
    // style was read.
    FontStyle = table->DetermineFontStyle(TextLabel);
    if (FontStyle == LocalizationDictionary::NO_STYLE) {
      return log::Error("CANNOT DETERMINE FONTSTYLE for {0}", TextLabel->Text());
    }
  }
  table->TranslateFont(TextLabel, FontStyle);
  Font_CurrentLanguageColumn = table->LanguageColumn();
}

void Localize::SubstituteHash(std::string_view text) const {
  // The placeholder is used up, so another number needs the label translated again first.
  TextLabel->SetText(Replace(TextLabel->Text(), "#", text));
}

DEFINE_CLASS(LocalizeToggle, "LocalizeToggle", FIELD(LanguageCondition), FIELD(InvertCondition));

void LocalizeToggle::DoLocalize() const {
  // With "loc_en" and no inversion the object shows only in English; inverted, it shows in every
  // other language.
  Owner().SetActive((LocalizationDictionary::Instance()->CurrentLanguage() == LanguageCondition) != InvertCondition);
}

}  // namespace tilehaven::services
