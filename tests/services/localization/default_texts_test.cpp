#include <filesystem>
#include <map>
#include <set>

#include "fixtures/ui/ui_test.h"
#include "model/json_tree/json.h"
#include "model/messages/response_status.h"
#include "platform/files.h"
#include "services/localization/localizable.h"

namespace tilehaven::services {
namespace {

using DefaultTextsTest = test::UiTest;
using ParametersByKey = std::map<std::string, std::set<std::string>>;

std::set<std::string> ParametersOf(const std::string& text) {
  std::set<std::string> names;
  for (size_t open = text.find('{'); open != text.npos; open = text.find('{', open + 1)) {
    names.insert(text.substr(open, text.find('}', open) - open + 1));
  }
  return names;
}

// The reader throws for a key that stands twice in one file.
ParametersByKey ReadTable(const std::filesystem::path& topic, const std::string& language) {
  using namespace model::NimbraJSON;
  SCOPED_TRACE(language);
  const auto table = JSON::Parse<JSONClass>(platform::ReadFile(topic / (language + ".json")).value_or("{}"));
  EXPECT_EQ(JSONExtension::GetEntry<std::string>(table, "_lang"), "loc_" + language);
  ParametersByKey keys;
  for (const auto& [key, text] : table->GetDictionary()) {
    EXPECT_NE(text->Value(), "") << key;
    if (key != "_lang") keys[key] = ParametersOf(text->Value());
  }
  return keys;
}

TEST_F(DefaultTextsTest, EveryTopicIsTheSameInAllLanguagesAndOwnsItsKeys) {
  std::map<std::string, std::string> topicOfKey;
  for (const auto& topic : std::filesystem::directory_iterator(test::SourceDir() / "content/texts")) {
    if (!topic.is_directory()) continue;
    const std::string name = topic.path().filename();
    SCOPED_TRACE(name);
    const ParametersByKey english = ReadTable(topic, "en");
    for (const char* language : {"cn", "tw"}) {
      ParametersByKey differing;
      std::ranges::set_symmetric_difference(english, ReadTable(topic, language),
                                            std::inserter(differing, differing.end()));
      EXPECT_THAT(differing, testing::IsEmpty()) << language;
    }
    for (const auto& [key, parameters] : english) {
      const auto [owner, isNew] = topicOfKey.emplace(key, name);
      EXPECT_TRUE(isNew) << key << " is also in " << owner->second;
    }
  }
  EXPECT_TRUE(topicOfKey.contains("common.ok"));
}

TEST_F(DefaultTextsTest, EveryStatusHasAText) {
  for (const EnumTable* statuses :
       {&EnumTableOf(model::CommonResponseStatus{}), &EnumTableOf(model::MahjongResponseStatus{})}) {
    for (const EnumTable::Entry& status : statuses->Entries()) {
      EXPECT_NE(Localizable::Localize(status.name), "") << status.name;
    }
  }
}

}  // namespace
}  // namespace tilehaven::services
