/*
 * Reads the text tables in content/texts as they are shipped and holds them to rules that no
 * single table can show. Each topic is a folder with one JSON file per language; en is the
 * measure, and cn and tw must have the same keys with the same parameters. Further checks ask that
 * a key belongs to one topic, that the response statuses have texts, and that a thing has the same
 * name throughout a language.
 */
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <vector>

#include "fixtures/ui/ui_test.h"
#include "model/json_tree/json.h"
#include "model/messages/response_status.h"
#include "platform/files.h"
#include "services/localization/localizable.h"

namespace tilehaven::services {
namespace {

using DefaultTextsTest = test::UiTest;
using ParametersByKey = std::map<std::string, std::set<std::string>>;

// Collects the placeholders with their braces, each once: "{a} of {b}, {a}" gives {a} and {b}.
// Order and repetition may therefore differ between languages.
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
  // A file that cannot be read becomes an empty table, which then fails the check of _lang instead
  // of ending the test.
  const auto table = JSON::Parse<JSONClass>(platform::ReadFile(topic / (language + ".json")).value_or("{}"));
  EXPECT_EQ(JSONExtension::GetEntry<std::string>(table, "_lang"), "loc_" + language);
  ParametersByKey keys;
  for (const auto& [key, text] : table->GetDictionary()) {
    EXPECT_NE(text->Value(), "") << key;
    // Every file has _lang, so if it were kept, the second topic would be reported as repeating a
    // key of the first.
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
      // Compares whole entries, so a key shows up when one language lacks it and also when its
      // parameters differ. The algorithm needs sorted input, which the maps give.
      std::ranges::set_symmetric_difference(english, ReadTable(topic, language),
                                            std::inserter(differing, differing.end()));
      EXPECT_THAT(differing, testing::IsEmpty()) << language;
    }
    for (const auto& [key, parameters] : english) {
      // When the key is already there, emplace changes nothing and returns the earlier entry, so
      // the message can name the topic that had it first.
      const auto [owner, isNew] = topicOfKey.emplace(key, name);
      EXPECT_TRUE(isNew) << key << " is also in " << owner->second;
    }
  }
  // Without a key that is known to exist, a folder with no topics would pass all the checks above.
  EXPECT_TRUE(topicOfKey.contains("common.ok"));
}

TEST_F(DefaultTextsTest, EveryStatusHasAText) {
  for (const EnumTable* statuses :
       {&EnumTableOf(model::CommonResponseStatus{}), &EnumTableOf(model::MahjongResponseStatus{})}) {
    for (const EnumTable::Entry& status : statuses->Entries()) {
      // A key without a text gives an empty string here, so a status added to one of these enums
      // needs its text too.
      EXPECT_NE(Localizable::Localize(status.name), "") << status.name;
    }
  }
}

// A thing has one name in each language, so that the shop's gems are the header's and the rules' joker the table's.
TEST_F(DefaultTextsTest, EachLanguageNamesAThingOneWay) {
  // The word in kept has to occur at least once in the language; those in others must not occur at
  // all.
  struct Term {
    const char* language;
    std::string kept;
    std::vector<std::string> others;
  };
  // The sapphire rank holds the other word for a gem, which is no gem.
  const Term terms[] = {
      {"cn", "钻石", {"宝石"}}, {"cn", "飞牌", {"百搭"}}, {"cn", "边框", {"头像框"}}, {"cn", "名牌", {"徽章"}},
      {"tw", "鑽石", {"寶石"}}, {"tw", "飛牌", {"百搭"}}, {"tw", "邊框", {"頭像框"}}, {"tw", "名牌", {"徽章"}},
  };
  using namespace model::NimbraJSON;
  for (const Term& term : terms) {
    int kept = 0;
    for (const auto& topic : std::filesystem::directory_iterator(test::SourceDir() / "content/texts")) {
      if (!topic.is_directory()) continue;
      const auto table = JSON::Parse<JSONClass>(
          platform::ReadFile(topic.path() / (std::string(term.language) + ".json")).value_or("{}"));
      for (const auto& [key, text] : table->GetDictionary()) {
        std::string value = text->Value();
        // The name of this rank contains the word that is forbidden for gems, so it is cut out
        // before the search. The length is in bytes, as std::string counts: three characters of
        // three bytes make 9.
        for (const char* rank : {"蓝宝石", "藍寶石"}) {
          for (size_t at = value.find(rank); at != value.npos; at = value.find(rank)) value.erase(at, strlen(rank));
        }
        kept += value.find(term.kept) != value.npos;
        for (const std::string& other : term.others) {
          EXPECT_EQ(value.find(other), value.npos)
              << term.language << " " << key << " says " << other << " for " << term.kept;
        }
      }
    }
    // A kept word that no table uses would mean that the list above no longer fits the texts.
    EXPECT_GT(kept, 0) << term.kept;
  }
}

}  // namespace
}  // namespace tilehaven::services
