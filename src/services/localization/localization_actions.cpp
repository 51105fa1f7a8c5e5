/*
 * Gives flow graphs their actions for looking up texts and for setting or reading the language of
 * Localizable. The two text actions share one Run, which gathers the parameters, asks the subclass
 * through LookUp, falls back to a default, and writes the outcome to a variable and, where there
 * is one, to a label. The shared base is abstract, so only the four concrete actions are
 * registered.
 */
#include "services/localization/localization_actions.h"

#include <algorithm>

#include "engine/graph/action.h"
#include "engine/scene/component.h"
#include "engine/text/text_label.h"
#include "services/instant_action.h"
#include "services/localization/localizable.h"

namespace tilehaven::services {
namespace {

using engine::StringParam;

class TextAction : public engine::RepeatableAction {
  DECLARE_CLASS(TextAction, engine::RepeatableAction);
  StringParam defaultValue;
  // Paired by index. A pair with an empty key is skipped without reading its value; for any other
  // key a missing value makes at() throw.
  std::vector<StringParam> keys, values;
  StringParam result;
  engine::SceneObjectParam target;
  engine::EventParam onSuccess;

 private:
  // An empty return tells Run to use defaultValue.
  virtual std::string LookUp(const ParameterList& parameters) const = 0;

  void Run() final {
    ParameterList parameters;
    for (size_t i = 0; i < keys.size(); ++i) {
      if (!keys[i].Get().empty()) parameters.emplace_back(keys[i].Get(), values.at(i).Get());
    }
    const std::string text = LookUp(parameters);
    // The default is written here as it stands, without parameters replaced.
    result.Set(text.empty() ? defaultValue.Get() : text);
    // The result is set by now, so a target without an object or a label costs only the display.
    if (const Handle<engine::SceneObject> object = target.Get()) {
      if (const auto label = object->Get<engine::TextLabel>()) label->SetText(result.Get());
    }
    if (everyFrame && !text.empty()) Raise(onSuccess);
  }
};
DEFINE_CLASS(TextAction, "Nimbra.Localizables.Action.TextAction", FIELD(defaultValue), FIELD(keys), FIELD(values),
             FIELD(result), FIELD(target), FIELD(onSuccess));

class LocalizeText final : public TextAction {
  DECLARE_CLASS(LocalizeText, TextAction);
  StringParam localizeKey;

 private:
  std::string LookUp(const ParameterList& parameters) const override {
    // No default is passed, so a missing text comes back empty and Run can tell it from a found
    // one.
    return Localizable::Localize(localizeKey.Get(), parameters);
  }
};
DEFINE_CLASS(LocalizeText, "Nimbra.Localizables.Action.LocalizeText", FIELD(localizeKey));

// With its texts written in the graph, for what is shown before the tables are loaded.
class QuickLocalizeText final : public TextAction {
  DECLARE_CLASS(QuickLocalizeText, TextAction);
  // Paired by index. The first entry equal to the current language counts, and its value must
  // exist, or at() throws.
  std::vector<std::string> locLanguages, locValues;

 private:
  std::string LookUp(const ParameterList& parameters) const override {
    const auto match = std::ranges::find(locLanguages, Localizable::Language());
    // For the languages "loc_en", "loc_cn" and the current "loc_cn" the index is 1, which takes
    // the second value. Unlike the fallback in Run, a default chosen here does get its parameters.
    return Localizable::ReplaceParameters(
        match == locLanguages.end() ? defaultValue.Get() : locValues.at(match - locLanguages.begin()), parameters);
  }
};
DEFINE_CLASS(QuickLocalizeText, "Nimbra.Localizables.Action.QuickLocalizeText", FIELD(locLanguages), FIELD(locValues));

class SetLanguage final : public InstantAction {
  DECLARE_CLASS(SetLanguage, InstantAction);
  StringParam language;

 private:
  void Run() override {
    Localizable::SetLanguage(language.Get());
    // Reading back matters when the variable was empty: SetLanguage refuses that, and the variable
    // then receives the language still in force.
    language.Set(Localizable::Language());
  }
};
DEFINE_CLASS(SetLanguage, "Nimbra.Localizables.Action.SetLanguage", FIELD(language));

// It never finishes, so its state needs another way out.
class GetLanguage final : public engine::Action {
  DECLARE_CLASS(GetLanguage, engine::Action);
  StringParam language;

 private:
  // Written once on entering, so a later change of language is not seen until the state is entered
  // again.
  void OnEnter() override { language.Set(Localizable::Language()); }
};
DEFINE_CLASS(GetLanguage, "Nimbra.Localizables.Action.GetLanguage", FIELD(language));

}  // namespace

void RegisterLocalizationActions(ClassRegistry& actions) {
  actions.Add<GetLanguage, LocalizeText, QuickLocalizeText, SetLanguage>();
}

}  // namespace tilehaven::services
