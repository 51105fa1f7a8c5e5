/*
 * Keeps, for each run, the chosen language, the registered localizers and two load events, and
 * answers text lookups from them. A lookup walks the localizers in order of priority and takes the
 * first that serves the language and knows the key, or else gives the default back. Localizers
 * arrive and leave through AddLocalizer and RemoveLocalizer, which keep the list sorted and free
 * of duplicates. A new language, like the start or end of a run, raises the version number and
 * wakes the resting labels.
 */
#include "services/localization/localizable.h"

#include <algorithm>

#include "base/log.h"
#include "base/run_state.h"
#include "base/text.h"
#include "engine/content/catalog.h"
#include "services/localization/loc_text.h"
#include "services/localization/localizers.h"

namespace tilehaven::services {
namespace {

// The labels that rest until the language changes are woken with each new version.
void NewLanguageVersion() {
  // The number rises before the labels wake, so whatever they read on waking is already the new
  // version.
  ++detail::languageVersion;
  LocalizingComponent::WakeResting();
}

struct Localization {
  // The language is empty again in a new run, so both ends of a run count as a change. The counter
  // lives outside this struct and therefore never starts over.
  Localization() { NewLanguageVersion(); }
  ~Localization() { NewLanguageVersion(); }
  Localization(const Localization&) = delete;

  std::vector<Handle<ILocalizer>> localizers;  // The highest priority first.
  std::string language;
  Event<> loaded;
  Event<Error> failed;
};

Localization& State() { return PerRun<Localization>(); }

void OnLocalisersLoaded(const engine::LoadHandle& load, const std::string& assetLabel) {
  if (load.Status() == engine::LoadStatus::Failed) {
    log::Warning("Failed due to: {0}", load.ErrorText());
    State().failed.Raise(Error(load.ErrorText()));
  } else if (load.Succeeded()) {
    log::Info("Successfully loaded localizables with {0}", assetLabel);
    State().loaded.Raise();
  } else {
    log::Warning("Cannot load localizables with label: {0}", assetLabel);
    State().failed.Raise(Error("status unsucessful."));
  }
}

}  // namespace

DEFINE_CLASS(Parameter, "Nimbra.Localizables.Parameter", FIELD(Key), FIELD(Value));

const std::string& Localizable::Language() { return State().language; }

bool Localizable::SetLanguage(std::string_view language) {
  if (language.empty()) return false;
  // The new language is not compared with the old one, so setting the same language again also
  // wakes the labels.
  State().language = language;
  NewLanguageVersion();
  return true;
}

std::string Localizable::Localize(std::string_view key, const ParameterList& parameters,
                                  std::string_view defaultValue) {
  return Localize(Language(), key, parameters, defaultValue);
}

std::string Localizable::Localize(std::string_view language, std::string_view key, const ParameterList& parameters,
                                  std::string_view defaultValue) {
  for (const Handle<ILocalizer>& localizer : State().localizers) {
    if (!localizer || localizer->Language() != language || !localizer->CanLocalize(key)) continue;
    std::string text = localizer->Localize(key, parameters);
    // An empty answer ends the search: localizers of lower priority are not asked, and the caller
    // gets the default.
    if (text.empty()) break;
    return text;
  }
  return std::string(defaultValue);
}

std::string Localizable::ReplaceParameters(std::string value, const ParameterList& parameters) {
  std::string pattern;
  for (const Parameter& parameter : parameters) {
    pattern.assign("{").append(parameter.Key).append("}");
    // With a = "{b}" and then b = "x", the text "{a}" becomes "{b}" and then "x". In the opposite
    // order it stays at "{b}".
    value = Replace(value, pattern, parameter.Value);
  }
  return value;
}

bool Localizable::AddLocalizer(const Handle<ILocalizer>& localizer) {
  auto& localizers = State().localizers;
  // Empty handles have to go before the sort, which calls Priority() on each entry.
  std::erase(localizers, nullptr);
  if (!localizer || std::ranges::find(localizers, localizer) != localizers.end()) return false;
  localizers.push_back(localizer);
  // Stable, so among equal priorities the one registered first is asked first: priorities 0, 5, 0
  // become 5, first 0, second 0.
  std::ranges::stable_sort(localizers, std::greater(), [](const auto& each) { return each->Priority(); });
  return true;
}

bool Localizable::RemoveLocalizer(const Handle<ILocalizer>& localizer) {
  return localizer && std::erase(State().localizers, localizer) > 0;
}

void Localizable::RegisterAllLocalizables(std::string_view label) {
  PerRun<engine::Catalog>().LoadAll<engine::Asset>(label).Then(
      NO_OWNER,
      [assetLabel = std::string(label)](const engine::LoadHandle& load) { OnLocalisersLoaded(load, assetLabel); });
}

Event<>& Localizable::OnAllLocalizablesLoaded() { return State().loaded; }

Event<Error>& Localizable::OnLocalizablesError() { return State().failed; }

}  // namespace tilehaven::services
