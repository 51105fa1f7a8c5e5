#include "services/localization/loc_text.h"

#include <vector>

#include "base/log.h"
#include "engine/scene/world.h"
#include "engine/text/text_label.h"

namespace tilehaven::services {

DEFINE_CLASS(LocalizingComponent, "Nimbra.Localizables.LocalizingComponent", FIELD(Persistent), FIELD(Retry),
             FIELD(Parameters));

namespace {

// Those that have rested, while they exist.
std::vector<LocalizingComponent*>& Resting() {
  static std::vector<LocalizingComponent*> resting;
  return resting;
}

}  // namespace

LocalizingComponent::~LocalizingComponent() {
  if (restingAt == NOT_RESTING) return;
  std::vector<LocalizingComponent*>& resting = Resting();
  resting[restingAt] = resting.back();
  resting[restingAt]->restingAt = restingAt;
  resting.pop_back();
}

void LocalizingComponent::WakeResting() {
  if (!engine::World::Exists()) return;
  for (LocalizingComponent* component : Resting()) component->Wake();
}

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
    // Nothing but a new language or a new key can make it act again, and both wake it.
    if (watched && languageVersion == Localizable::LanguageVersion() && applied && SameText(*applied, *watched)) {
      if (restingAt == NOT_RESTING) {
        restingAt = Resting().size();
        Resting().push_back(this);
      }
      return RestHook(FRAME);
    }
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

DEFINE_CLASS(Loc_Text, "Nimbra.Localizables.Loc_Text", FIELD_AS(localizeKey, "LocalizeKey"), FIELD(DefaultValue));

void Loc_Text::OnFirstRun() {
  if (localizeKey.empty()) log::Info("LocalizeKey is empty.");
  Base::OnFirstRun();
}

void Loc_Text::DoLocalize() {
  if (!NoteChange(localizeKey)) return;
  localized = Localizable::Localize(localizeKey, Parameters, DefaultValue);
  if (const auto label = Owner().Get<engine::TextLabel>()) label->SetText(localized);
}

}  // namespace tilehaven::services
