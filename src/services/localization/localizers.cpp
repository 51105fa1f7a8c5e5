#include "services/localization/localizers.h"

#include "base/log.h"
#include "model/json_tree/json.h"
#include "services/pick_another.h"

namespace tilehaven::services {

DEFINE_CLASS(ILocalizer, "Nimbra.Localizables.ILocalizer", FIELD(language), FIELD(priority), FIELD(verbose));

void ILocalizer::OnEnable() {
  if (Localizable::AddLocalizer(this) && verbose) log::Info("Localizer {0} ({1}) registered", Name(), language);
}

void ILocalizer::OnDisable() {
  if (Localizable::RemoveLocalizer(this) && verbose) log::Info("Localizer {0} ({1}) unregistered", Name(), language);
}

DEFINE_CLASS(TableLocalizer, "Nimbra.Localizables.TableLocalizer");

bool TableLocalizer::CanLocalize(std::string_view key) const { return !key.empty() && dictionary.Contains(key); }

std::string TableLocalizer::Localize(std::string_view key, const ParameterList& parameters) {
  return key.empty() ? "" : Localizable::ReplaceParameters(dictionary.ValueOr(key), parameters);
}

void TableLocalizer::OnEnable() {
  SetupLookupDictionary();
  Base::OnEnable();
}

void TableLocalizer::OnDisable() {
  dictionary.clear();
  Base::OnDisable();
}

DEFINE_CLASS(JsonLocalizer, "Nimbra.Localizables.JsonLocalizer", FIELD(jsonTextFile));

void JsonLocalizer::SetupLookupDictionary() {
  using namespace model::NimbraJSON;
  if (!jsonTextFile) return log::Warning("JsonLocalizer {0} has no json file attached", Name());

  const Shared<JSONClass> table = JSON::Parse<JSONClass>(jsonTextFile->Text());
  if (!table || !table->Get("_lang")) throw FormatError("the table has no \"_lang\"");
  dictionary.clear();
  language = table->Get("_lang")->Value();
  for (const auto& [key, text] : table->GetDictionary()) dictionary[key] = text->Value();
}

DEFINE_CLASS(LocalizeItem, "Nimbra.Localizables.LocalizeItem", FIELD(Key), FIELD(Value));
DEFINE_CLASS(ScriptLocalizer, "Nimbra.Localizables.ScriptLocalizer", FIELD(Items));

void ScriptLocalizer::SetupLookupDictionary() {
  dictionary.clear();
  for (const LocalizeItem& item : Items) dictionary[item.Key] = item.Value;
}

DEFINE_CLASS(MultilineTextLocalizer, "Nimbra.Localizables.MultilineTextLocalizer", FIELD(localizeKey),
             FIELD(localizeContent));

std::string MultilineTextLocalizer::Localize(std::string_view key, const ParameterList& parameters) {
  return key.empty() ? "" : Localizable::ReplaceParameters(localizeContent, parameters);
}

DEFINE_CLASS(LobbyQueueTips, "Nimbra.Tilehaven.LobbyQueueTips", FIELD(localizeKey), FIELD(hints),
             FIELD(lastSelectedIndex));

std::string LobbyQueueTips::GetRandomTip() {
  if (hints.size() < 2) return hints.empty() ? "" : hints.front();
  lastSelectedIndex = PickAnother(static_cast<int>(hints.size()), lastSelectedIndex);
  return hints.at(lastSelectedIndex);
}

}  // namespace tilehaven::services
