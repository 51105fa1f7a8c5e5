#include "services/localization/loc_fonts.h"

#include <algorithm>

#include "base/log.h"
#include "base/run_state_fwd.h"
#include "engine/content/catalog.h"
#include "engine/text/input_field.h"
#include "engine/text/label.h"
#include "engine/text/label_3d.h"

namespace tilehaven::services {
namespace {

using engine::Font;
using engine::FontMaterial;
using engine::Label;

template <class T>
void LoadFrom(ELoadSource source, std::string_view kind, const std::string& name, const Callback<Shared<T>>& callback) {
  auto& catalog = PerRun<engine::Catalog>();
  if (source == ELoadSource::FROM_RESOURCE) {
    Shared<T> asset;
    Guard("loading " + name, [&] { asset = catalog.FindNow<T>(name); });
    return callback(asset);
  }
  catalog.Load<T>(name).Then(NO_OWNER, [kind, name, callback](const engine::AssetLoad<T>& load) {
    if (!load.Succeeded()) log::Warning("Cannot load {0} name {1} from catalog bundle", kind, name);
    callback(load.Result());
  });
}

}  // namespace

DEFINE_CLASS(FontLocalizingComponent, "Nimbra.Localizables.FontLocalizingComponent", FIELD(Source));

void FontLocalizingComponent::LoadFont(const std::string& name, const Callback<Shared<Font>>& callback) const {
  LoadFrom(Source, "font", name, callback);
}

void FontLocalizingComponent::LoadFontMat(const std::string& name,
                                          const Callback<Shared<FontMaterial>>& callback) const {
  LoadFrom(Source, "material", name, callback);
}

void FontLocalizingComponent::FindLabels() {
  labels = {Get<engine::Label3D>(), Get<engine::Label>()};
  std::erase(labels, nullptr);
}

void FontLocalizingComponent::ApplyFontValue(const std::string& value, const Shared<Font>& defaultFont) {
  const auto onMaterial = [this](const Shared<FontMaterial>& material) {
    for (const auto& label : labels) {
      if (label && material) label->SetFontMaterial(material);
    }
    completed = true;
  };
  const auto onFont = [this, value, defaultFont, onMaterial](const Shared<Font>& font) {
    for (const auto& label : labels) {
      if (label) label->SetFont(font ? font : defaultFont);
    }
    LoadFontMat(value, {this, onMaterial});
  };
  completed = false;
  LoadFont(FontNameOf(value), {this, onFont});
}

void FontLocalizingComponent::SetUiFont(const Shared<Font>& font) const {
  if (const auto label = Owner().Get<Label>()) label->SetFont(font);
}

DEFINE_CLASS(Loc_Font, "Nimbra.Localizables.Loc_Font", FIELD(LocalizeKey), FIELD(DefaultValue));

void Loc_Font::OnFirstRun() {
  if (LocalizeKey.empty()) log::Info("LocalizeKey is empty.");
  Base::OnFirstRun();
}

void Loc_Font::DoLocalize() {
  if (!NoteChange(LocalizeKey)) return;
  const std::string value = Localizable::Localize(LocalizeKey, Parameters);
  completed = value.empty();
  if (completed)
    return log::Error("No localizable value that matches :{0} in {1}", LocalizeKey, Localizable::Language());

  const auto onFont = [this](const Shared<Font>& font) {
    completed = true;
    localized = font;
    SetUiFont(font ? font : DefaultValue);
  };
  LoadFont(value, {this, onFont});
}

DEFINE_CLASS(Loc_RichTextFont, "Nimbra.Localizables.Loc_RichTextFont", FIELD(LocalizeKey), FIELD(DefaultValue));

void Loc_RichTextFont::OnFirstRun() {
  if (LocalizeKey.empty()) return log::Info("LocalizeKey is empty at scene object {0}", Owner().Name());
  FindLabels();
  Base::OnFirstRun();
}

void Loc_RichTextFont::DoLocalize() {
  if (Localizable::Language().empty() || LocalizeKey.empty() || !NoteChange(LocalizeKey)) return;
  const std::string value = Localizable::Localize(LocalizeKey, Parameters);
  if (!value.empty()) return ApplyFontValue(value, DefaultValue);

  log::Warning("No localizable value that matches :\"{0}\" in {1}", LocalizeKey, Localizable::Language());
  completed = true;
  SetUiFont(DefaultValue);
}

DEFINE_CLASS(Loc_SmartRichTextFont, "Nimbra.Localizables.Loc_SmartRichTextFont", FIELD(ChineseLocalizeKey),
             FIELD(ChineseDefaultValue), FIELD(EnglishLocalizeKey), FIELD(EnglishDefaultValue));

bool Loc_SmartRichTextFont::containsNonEnglishCharacter(std::string_view text) {
  return text.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_ .-") != text.npos;
}

void Loc_SmartRichTextFont::OnFirstRun() {
  FindLabels();
  inputField = Owner().FindInParents<engine::InputField>();
  Base::OnFirstRun();
}

bool Loc_SmartRichTextFont::ShowsText() const {
  if (labels.empty() || (inputField && inputField->Text().empty())) return false;
  return std::ranges::all_of(labels, [](const auto& label) { return label && !label->Text().empty(); });
}

void Loc_SmartRichTextFont::DoLocalize() {
  if (!ShowsText()) return;
  const std::string& text = labels.front()->Text();
  if (IsUpToDate(text)) return;

  const bool isNonEnglish = containsNonEnglishCharacter(text);
  const std::string& key = isNonEnglish ? ChineseLocalizeKey : EnglishLocalizeKey;
  const Shared<Font>& defaultFont = isNonEnglish ? ChineseDefaultValue : EnglishDefaultValue;
  if (key.empty()) return SetUiFont(defaultFont);

  NoteChange(text);
  const std::string_view fontLanguage = isNonEnglish ? Localizable::SIMPLIFIED_CHINESE : Localizable::Language();
  const std::string value = Localizable::Localize(fontLanguage, key, Parameters, {});
  if (!value.empty()) return ApplyFontValue(value, defaultFont);

  log::Error("No localizable value that matches :\"{0}\" in localization files.", key);
  completed = true;
  SetUiFont(defaultFont);
}

DEFINE_CLASS(SetRichTextMaterial, "Nimbra.Localizables.Util.SetRichTextMaterial", FIELD(textMaterial));

void SetRichTextMaterial::OnCreate() { textComp = Get<engine::Label>(); }

void SetRichTextMaterial::OnFrame() {
  if (textMaterial && textComp) textComp->SetFontMaterial(textMaterial);
}

}  // namespace tilehaven::services
