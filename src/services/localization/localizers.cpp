/*
 * Implements the assets that answer for texts, and ties their registration with Localizable to
 * being enabled and disabled. Table localizers build their dictionary first and register
 * afterwards; the other two answer a single key from their own fields. JSON tables are also kept
 * for the whole process, so that enabling a localizer with an unchanged text skips the parsing.
 * The kept tables are shared, which works because a dictionary is not altered once it is set.
 */
#include "services/localization/localizers.h"

#include <mutex>
#include <unordered_map>

#include "base/log.h"
#include "model/json_tree/json.h"
#include "services/pick_another.h"

namespace tilehaven::services {
namespace {

// Each start of the application reads the same texts again. What a text gave is kept under the localizer's name and
// given again only while the text is byte for byte the same, since the table depends on nothing else.
struct KeptTables {
  struct Kept {
    // Its text cannot change, and holding it spares a copy.
    Shared<const engine::TextAsset> source;
    std::string language;
    Shared<const TableLocalizer::Table> dictionary;
  };

  // In bytes of source text: 262144 for one text and 8388608 for all, enough for 32 of the
  // largest. The parsed tables are not counted.
  static constexpr size_t LARGEST_KEPT = 256 << 10;
  static constexpr size_t MOST_KEPT = 8 << 20;

  // Guards byName and size. Parsing happens outside it, so one long text does not hold up other
  // localizers.
  std::mutex mutex;
  std::unordered_map<std::string, Kept> byName;
  size_t size = 0;
};

KeptTables& Kept() {
  // Static and not per run, so the tables outlast a run.
  static KeptTables kept;
  return kept;
}

}  // namespace

DEFINE_CLASS(ILocalizer, "Nimbra.Localizables.ILocalizer", FIELD(language), FIELD(priority), FIELD(verbose));

void ILocalizer::OnEnable() {
  // AddLocalizer stands first in the condition, so that it runs whatever verbose says.
  if (Localizable::AddLocalizer(this) && verbose) log::Info("Localizer {0} ({1}) registered", Name(), language);
}

void ILocalizer::OnDisable() {
  if (Localizable::RemoveLocalizer(this) && verbose) log::Info("Localizer {0} ({1}) unregistered", Name(), language);
}

DEFINE_CLASS(TableLocalizer, "Nimbra.Localizables.TableLocalizer");

bool TableLocalizer::CanLocalize(std::string_view key) const {
  return !key.empty() && dictionary && dictionary->Contains(key);
}

std::string TableLocalizer::Localize(std::string_view key, const ParameterList& parameters) {
  if (key.empty()) return "";
  return Localizable::ReplaceParameters(dictionary ? dictionary->ValueOr(key) : "", parameters);
}

void TableLocalizer::OnEnable() {
  // Must come before registering: a JSON table also sets the language that Localizable compares,
  // and a throw here skips the registration.
  SetupLookupDictionary();
  Base::OnEnable();
}

void TableLocalizer::OnDisable() {
  // Gives up this localizer's share only; a kept table lives on for the next enabling.
  dictionary = nullptr;
  Base::OnDisable();
}

DEFINE_CLASS(JsonLocalizer, "Nimbra.Localizables.JsonLocalizer", FIELD(jsonTextFile));

void JsonLocalizer::SetupLookupDictionary() {
  using namespace model::NimbraJSON;
  if (!jsonTextFile) return log::Warning("JsonLocalizer {0} has no json file attached", Name());

  const std::string& text = jsonTextFile->Text();
  KeptTables& kept = Kept();
  {
    const std::lock_guard lock(kept.mutex);
    const auto known = kept.byName.find(Name());
    // The name finds the entry, but only an equal text proves that its table still fits.
    if (known != kept.byName.end() && known->second.source->Text() == text) {
      language = known->second.language;
      dictionary = known->second.dictionary;
      return;
    }
  }

  const Shared<JSONClass> table = JSON::Parse<JSONClass>(text);
  // Checked before any member is touched.
  if (!table || !table->Get("_lang")) throw FormatError("the table has no \"_lang\"");
  // If reading fails from here on, no table of an earlier text is left beside the new language.
  dictionary = nullptr;
  language = table->Get("_lang")->Value();
  // Filled through a local pointer, since the member points to a const table.
  const auto read = MakeShared<Table>();
  for (const auto& [key, value] : table->GetDictionary()) (*read)[key] = value->Value();
  dictionary = read;

  const std::lock_guard lock(kept.mutex);
  const auto known = kept.byName.try_emplace(Name()).first;
  // The old text comes off the sum before the new one is weighed. With 8380000 kept, replacing
  // 20000 bytes by 25000 gives 8385000, which fits. A fresh entry has no source and takes off
  // nothing.
  kept.size -= known->second.source ? known->second.source->Text().size() : 0;
  if (text.size() <= KeptTables::LARGEST_KEPT && kept.size + text.size() <= KeptTables::MOST_KEPT) {
    known->second = {jsonTextFile, language, dictionary};
    kept.size += text.size();
  } else {
    // A text that does not fit is left out, its older entry with it; no other entry is dropped to
    // make room.
    kept.byName.erase(known);
  }
}

DEFINE_CLASS(LocalizeItem, "Nimbra.Localizables.LocalizeItem", FIELD(Key), FIELD(Value));
DEFINE_CLASS(ScriptLocalizer, "Nimbra.Localizables.ScriptLocalizer", FIELD(Items));

void ScriptLocalizer::SetupLookupDictionary() {
  const auto read = MakeShared<Table>();
  // Of items with the same key the last one counts.
  for (const LocalizeItem& item : Items) (*read)[item.Key] = item.Value;
  dictionary = read;
}

DEFINE_CLASS(MultilineTextLocalizer, "Nimbra.Localizables.MultilineTextLocalizer", FIELD(localizeKey),
             FIELD(localizeContent));

std::string MultilineTextLocalizer::Localize(std::string_view key, const ParameterList& parameters) {
  // The key is not compared with localizeKey here; callers ask CanLocalize first.
  return key.empty() ? "" : Localizable::ReplaceParameters(localizeContent, parameters);
}

DEFINE_CLASS(LobbyQueueTips, "Nimbra.Tilehaven.LobbyQueueTips", FIELD(localizeKey), FIELD(hints),
             FIELD(lastSelectedIndex));

std::string LobbyQueueTips::GetRandomTip() {
  // A single hint has no other to change to, so it is repeated and the index stays as it is.
  if (hints.size() < 2) return hints.empty() ? "" : hints.front();
  lastSelectedIndex = PickAnother(static_cast<int>(hints.size()), lastSelectedIndex);
  return hints.at(lastSelectedIndex);
}

}  // namespace tilehaven::services
