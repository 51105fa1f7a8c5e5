/*
 * Makes the localization assets, components and graph actions known to the engine's registries,
 * and extends the loading of JSON files. A file below texts/ then yields its text asset and a
 * localizer that reads it.
 */
#include "services/localization/register.h"

#include "engine/registries.h"
#include "services/localization/loc_fonts.h"
#include "services/localization/localization_actions.h"
#include "services/localization/localization_dictionary.h"
#include "services/localization/localizers.h"

namespace tilehaven::services {
namespace {

// A JSON file below texts/ brings its own localizer, so that a new topic needs no further file.
void AddTableLoader(engine::Loaders& loaders) {
  // The earlier ".json" loader is captured and still does the reading, so it must be registered
  // before this runs.
  loaders.AddFile(".json", [loadText = loaders.files[".json"]](const engine::ContentFile& file) {
    std::vector<Shared<engine::Asset>> assets = loadText(file);
    if (file.path.starts_with("texts/")) {
      const auto localizer = MakeShared<JsonLocalizer>();
      // The path serves as the name under which the parsed table is kept, so files do not displace
      // each other's tables.
      localizer->SetName(file.path);
      // The localizer takes the first asset as its text; at() throws if there is none.
      localizer->jsonTextFile = assets.at(0).As<engine::TextAsset>();
      assets.emplace_back(localizer);
    }
    return assets;
  });
}

}  // namespace

void RegisterLocalization(engine::Registries& registries) {
  registries.assets.Add<JsonLocalizer, LobbyQueueTips, MultilineTextLocalizer, ScriptLocalizer>();
  registries.components.Add<Loc_Font, Loc_RichTextFont, Loc_SmartRichTextFont, Loc_Text, SetRichTextMaterial>();
  registries.components.Add<LocalizationDictionary, Localize, LocalizeToggle>();
  RegisterLocalizationActions(registries.actions);
  AddTableLoader(registries.loaders);
}

}  // namespace tilehaven::services
