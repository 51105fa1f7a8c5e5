/*
 * Checks the translation table from raw tab-separated text up to labels and toggles in a live
 * scene. Two tests feed small in-memory tables through Read, and the other two use the
 * table_texts/dictionary template. Lookups fall back to a NO LOC text where no translation is
 * found, so the tests compare strings and then look at the log for complaints. After a language
 * change they set ApplyUpdateNow and run frames before they look at the labels.
 */
#include "services/localization/localization_dictionary.h"

#include "engine/text/label.h"
#include "fixtures/ui/ui_test.h"
#include "model/match/match_enums.h"

namespace tilehaven::services {
namespace {

class LocalizationDictionaryTest : public test::UiTest {
 protected:
  Handle<LocalizationDictionary> Read(std::string table) {
    // The file goes into the catalog before the component is spawned, as the component names it in
    // LocalizationFile, without the .tsv ending.
    catalog.AddFile("table.tsv", std::move(table));
    return Spawn(R"(<Object name="Texts"><LocalizationDictionary LocalizationFile="table"/></Object>)")
        ->Get<LocalizationDictionary>();
  }
};

TEST_F(LocalizationDictionaryTest, ReadsRowsAndForgivesBadOnes) {
  const auto table = Read(
      "text_key\tloc_en\tloc_cn\t备注备注\tloc_tw\n"
      "two\ta\\nb\t二\tnote\t貳\n"
      "two\tagain\n"
      "//off\tx\n"
      "a\tb\n"
      "\tkeyless\n"
      "short\tonly English");
  // The cell holds a backslash and an n as two characters, and the lookup gives one line break.
  // The later row with the same key is logged and does not replace the first.
  EXPECT_EQ(table->Translate("two"), "a\nb");
  EXPECT_TRUE(test::Logged("Duplicated key found : two"));
  for (const std::string skipped : {"//off", "a", ""}) EXPECT_EQ(table->Translate(skipped), "NO LOC: " + skipped);

  table->SetLanguage("loc_cn");
  table->SetLanguage("loc_tw");  // The header ends at the four characters before it.
  // loc_tw is not taken as a language, so loc_cn stays in force: the answer is 二 and not 貳.
  EXPECT_EQ(table->Translate("two"), "二");
  // A known key whose row is too short gives empty text, not the NO LOC text of an unknown key.
  EXPECT_EQ(table->Translate("short"), "");
  // With the key as column 0, loc_tw would be column 4. It lies past the end of the header, so its
  // cell 貳 is not given.
  EXPECT_EQ(table->Translate("two", 4), "");
}

TEST_F(LocalizationDictionaryTest, SaysWhenItHasNoTableOrNoColumns) {
  const auto columnless = Read("key\tloc_en\nword\tWord");
  EXPECT_EQ(columnless->Translate("word"), "NO LOC: word");
  // The first dictionary must be gone before the next is spawned, since the check below goes
  // through Instance().
  columnless->Owner().DestroyNow();

  Spawn(R"(<Object name="Texts"><LocalizationDictionary/></Object>)");
  EXPECT_EQ(LocalizationDictionary::Instance()->Translate("word"), "NO LOC FILE");
  EXPECT_TRUE(test::TakeError("Text Localization File not found"));
}

TEST_F(LocalizationDictionaryTest, LabelsAndTogglesFollowAnAppliedLanguage) {
  const auto scene = Spawn(R"(<Object name="Table">
    <Object name="Tax"><Label text="Tax" material="Sans_Bold"/><Localize/></Object>
    <Object name="Styled"><Label/><Localize Key="HEAVEN" FontStyle="Red"/></Object>
    <Object name="Chinese"><LocalizeToggle InvertCondition="true"/></Object>
    <Include template="table_texts/dictionary"/></Object>)");
  const auto tax = scene->FindChild("Tax")->Get<Localize>();
  const auto styled = scene->FindChild("Styled")->Get<engine::Label>();
  RunFrames(2);
  // The number takes the place of the # in the translated text, so "#%" becomes "5%". The label's
  // style Bold comes from its material, Sans_Bold.
  tax->SubstituteHash(5);
  EXPECT_EQ(tax->TextLabel->Text(), "Table fee 5%");
  EXPECT_EQ(tax->FontStyle, "Bold");
  EXPECT_FALSE(scene->FindChild("Chinese")->IsActive());

  const auto table = LocalizationDictionary::Instance();
  const auto apply = [&](std::string language) {
    // Without a material left over from the step before, a Sans_Red found afterwards must have
    // been set by this update.
    styled->SetFontMaterial(nullptr);
    table->SetLanguage(std::move(language));
    table->ApplyUpdateNow = true;
    RunFrames(4);
  };
  apply("loc_cn");
  EXPECT_EQ(styled->Text(), "天胡");
  EXPECT_EQ(styled->GetFontMaterial()->Name(), "Sans_Red");
  EXPECT_TRUE(scene->FindChild("Chinese")->IsActive());
  EXPECT_FALSE(test::Logged("Duplicate"));

  apply("loc_tw");
  // The 5 put in earlier does not outlast a language change: the label shows the bare # again
  // until SubstituteHash is called anew.
  EXPECT_EQ(tax->TextLabel->Text(), "檯費 #%");
  EXPECT_EQ(styled->GetFontMaterial()->Name(), "Sans_Red");

  styled->SetFontMaterial(nullptr);
  table->TranslateFont(styled, "Unlisted");
  EXPECT_TRUE(test::TakeError("FAILED TO FIND FONT: Unlisted"));

  // FIND_FONT asks for the style to be worked out from the label, which has no material now to
  // read it from.
  table->TranslateFont(styled, LocalizationDictionary::FIND_FONT);
  EXPECT_TRUE(test::TakeError("CANNOT DETERMINE FONTSTYLE for 天胡"));
}

TEST_F(LocalizationDictionaryTest, TheDefaultTableNamesEveryCombinationAndTitle) {
  std::vector<std::string> keys = {"HintFans", "HintTilesRemaining", "HintExceed4", "Fan>=65"};
  // Gives twelve keys, Fan<10 to Fan<65 in steps of five; Fan>=65 above closes the range.
  for (int fan = 10; fan <= 65; fan += 5) keys.push_back(Format("Fan<{0}", fan));
  for (const model::ComboType combo : EnumValues<model::ComboType>()) keys.push_back(EnumName(combo));

  const auto table =
      catalog.LoadNow<engine::SceneObject>("table_texts/dictionary")->Copy()->Get<LocalizationDictionary>();
  for (const std::string& key : keys) {
    for (int column = 1; column <= 3; ++column) EXPECT_NE(table->Translate(key, column), "") << key;
  }
  // An unknown key can answer with a NO LOC text, which is not empty and would pass the loop
  // above, so the log is checked as well.
  EXPECT_THAT(test::LogLines(), testing::Not(testing::Contains(testing::HasSubstr("CANNOT FIND"))));
}

}  // namespace
}  // namespace tilehaven::services
