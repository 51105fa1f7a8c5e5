#include "services/localization/loc_text.h"

#include "base/log.h"
#include "engine/text/text_label.h"

namespace tilehaven::services {

DEFINE_CLASS(LocalizingComponent, "Nimbra.Localizables.LocalizingComponent", FIELD(Persistent), FIELD(Retry),
             FIELD(Parameters));

void LocalizingComponent::OnFirstRun() {
  DoLocalize();
  if (ShouldDestroy()) Destroy();
}

void LocalizingComponent::OnFrame() {
  if (Persistent) {
    const std::string* watched = Watched();
    // The usual frame, in which neither the language nor the key has changed, is decided here in line.
    const bool unchanged =
        watched && languageVersion == Localizable::LanguageVersion() && applied && SameText(*applied, *watched);
    if (!unchanged && (!watched || !IsUpToDate(*watched))) DoLocalize();
  }
  if (ShouldDestroy()) Destroy();
}

bool LocalizingComponent::NoteChange(const std::string& watched) {
  if (IsUpToDate(watched)) return false;
  language = Localizable::Language();
  languageVersion = Localizable::LanguageVersion();
  applied = watched;
  return true;
}

bool LocalizingComponent::LanguageIsSeen() const {
  if (language != Localizable::Language()) return false;
  languageVersion = Localizable::LanguageVersion();
  return true;
}

DEFINE_CLASS(Loc_Text, "Nimbra.Localizables.Loc_Text", FIELD(LocalizeKey), FIELD(DefaultValue));

void Loc_Text::OnFirstRun() {
  if (LocalizeKey.empty()) log::Info("LocalizeKey is empty.");
  Base::OnFirstRun();
}

void Loc_Text::DoLocalize() {
  if (!NoteChange(LocalizeKey)) return;
  localized = Localizable::Localize(LocalizeKey, Parameters, DefaultValue);
  if (const auto label = Owner().Get<engine::TextLabel>()) label->SetText(localized);
}

}  // namespace tilehaven::services
