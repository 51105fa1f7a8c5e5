// Covers whatever is in content/, so new content needs no new test here.
#include <gmock/gmock.h>

#include <pugixml.hpp>

#include "app/registries.h"
#include "base/run_state_fwd.h"
#include "engine/content/catalog.h"
#include "engine/registries.h"
#include "services/localization/loc_text.h"
#include "sim/driver/stage.h"
#include "support/paths.h"

namespace tilehaven::app {
namespace {

using services::Localizable;

class Content : public testing::Test, public sim::Stage {
 protected:
  Content() {
    RegisterAll(PerRun<engine::Registries>());
    catalog.Open(test::ContentDir());
  }

  engine::Catalog& catalog = PerRun<engine::Catalog>();
};

// CheckAll returns the problems it found, so a failure prints them.
TEST_F(Content, EveryTemplateSceneAssetAndGraphLoads) { EXPECT_THAT(catalog.CheckAll(), testing::IsEmpty()); }

// Keys come from two sources: labels in the loaded objects, and LocalizeText attributes in the XML
// files. The map holds each key once, with the last place it was met in, which serves only the
// failure message.
TEST_F(Content, EveryKeyThatALabelOrAGraphNamesHasAllThreeLanguages) {
  std::map<std::string, std::string> placeOfKey;
  const auto collectLabels = [&](engine::SceneObject& root) {
    // Inactive labels count too, as a graph may show them later.
    for (const auto& label : root.FindAllInChildren<services::Loc_Text>(engine::Inactive::Include)) {
      if (!label->LocalizeKey().empty()) placeOfKey[label->LocalizeKey()] = label->Owner().Path();
    }
  };
  ASSERT_THAT(catalog.CheckAll(collectLabels), testing::IsEmpty());

  for (const auto& file : std::filesystem::recursive_directory_iterator(test::ContentDir())) {
    pugi::xml_document document;
    if (file.path().extension() != ".xml" || !document.load_file(file.path().c_str())) continue;
    // A key with a $ takes its value from a variable while the graph runs, so it cannot be looked
    // up here.
    for (const pugi::xpath_node& key : document.select_nodes("//LocalizeText/@localizeKey[not(contains(., '$'))]")) {
      placeOfKey[key.attribute().value()] = file.path().filename();
    }
  }
  // With no keys collected, the loops below would pass without checking anything.
  ASSERT_FALSE(placeOfKey.empty());

  Localizable::RegisterAllLocalizables("localizers");
  RunFrames();
  for (const auto& [key, place] : placeOfKey) {
    for (const char* language : {"loc_en", "loc_cn", "loc_tw"}) {
      // A failed EXPECT lets the loops go on, so one run reports each missing pair of key and
      // language.
      EXPECT_NE(Localizable::Localize(language, key, {}, ""), "") << key << " in " << language << ", of " << place;
    }
  }
}

}  // namespace
}  // namespace tilehaven::app
