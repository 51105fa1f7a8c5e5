/*
 * Attaches localizing components to a label and watches its text, font and material over the
 * frames that follow. A component looks its key up for the current language and writes to the
 * label when language or key has changed, not in every frame. The cases cover what happens when a
 * key, font or material is missing, and when a component is no longer needed or is destroyed
 * during a load.
 */
#include "engine/text/label.h"
#include "fixtures/ui/ui_test.h"
#include "services/localization/loc_fonts.h"
#include "services/localization/localizers.h"

namespace tilehaven::services {
namespace {

class LocComponentsTest : public test::UiTest {
 protected:
  // Four frames pass before the label is returned, so that the component has had time to look up
  // its key and load what it names.
  Handle<engine::Label> LabelWith(const std::string& component) {
    const auto label = Spawn(R"(<Object name="Text"><Label text="Mei"/>)" + component + "</Object>");
    RunFrames(4);
    return label->Get<engine::Label>();
  }
  static std::string MaterialOf(const Handle<engine::Label>& label) {
    return label->GetFontMaterial() ? label->GetFontMaterial()->Name() : "";
  }
};

TEST_F(LocComponentsTest, TextFollowsLanguageAndKeyAndOtherwiseLeavesTheLabelAlone) {
  const auto label = LabelWith(R"(<Loc_Text LocalizeKey="common.yes" DefaultValue="?"/>)");
  EXPECT_EQ(label->Text(), "Yes");
  label->SetText("mine");
  RunFrames();
  // The text set by hand stays, since neither language nor key has changed. A component that wrote
  // every frame would bring back "Yes".
  EXPECT_EQ(label->Text(), "mine");
  SetLanguage("loc_cn");
  EXPECT_EQ(label->Text(), "是");
  // A language that is set again, or set away and back between two frames, is no change.
  label->SetText("mine");
  for (const std::string_view language : {"loc_cn", "loc_en"}) Localizable::SetLanguage(language);
  Localizable::SetLanguage("loc_cn");
  RunFrames();
  EXPECT_EQ(label->Text(), "mine");
  Localizable::SetLanguage("loc_en");
  RunFrames();
  EXPECT_EQ(label->Text(), "Yes");
  label->Get<Loc_Text>()->SetLocalizeKey("unknown");
  RunFrames();
  EXPECT_EQ(label->Text(), "?");
}

TEST_F(LocComponentsTest, ANewKeyIsFollowedWhicheverByteChanged) {
  // The keys are 10 and 31 bytes long. Each edit keeps the length and changes a single byte, so a
  // comparison by length, or by part of the key, would miss some of them.
  const std::pair<std::string, std::string> cases[] = {
      {"common.yes", "Yes"},
      {"common.maintenance.redirect.msg", "The server is under maintenance. Please try again later."},
  };
  for (const auto& [key, text] : cases) {
    const auto label = LabelWith(R"(<Loc_Text LocalizeKey=")" + key + R"(" DefaultValue="?"/>)");
    const Handle<Loc_Text> localizer = label->Get<Loc_Text>();
    ASSERT_EQ(label->Text(), text);
    for (size_t at = 0; at < key.size(); ++at) {
      std::string edited = key;
      edited[at] = '#';
      localizer->SetLocalizeKey(edited);
      RunFrames();
      EXPECT_EQ(label->Text(), "?") << key << " at " << at;
      localizer->SetLocalizeKey(key);
      RunFrames();
      EXPECT_EQ(label->Text(), text) << key << " at " << at;
    }
  }
}

// One that rests between changes still hears of each, whether it was switched off and on meanwhile or not.
TEST_F(LocComponentsTest, ARestingTextWakesForANewLanguageOrKey) {
  const auto label = LabelWith(R"(<Loc_Text LocalizeKey="common.yes" DefaultValue="?"/>)");
  const auto other = LabelWith(R"(<Loc_Text LocalizeKey="common.no" DefaultValue="?"/>)");
  // Lets both components come to rest. After that one is switched off and on and the other left
  // alone, and both must hear of the new language.
  RunFrames(3);
  label->Owner().SetActive(false);
  RunFrames();
  label->Owner().SetActive(true);
  RunFrames(2);
  SetLanguage("loc_cn");
  EXPECT_EQ(label->Text(), "是");
  EXPECT_EQ(other->Text(), "否");
  label->Get<Loc_Text>()->SetLocalizeKey("common.no");
  RunFrames();
  EXPECT_EQ(label->Text(), "否");
  // One destroyed while it rests is forgotten: the next language reaches the others alone.
  other->Owner().DestroyNow();
  RunFrames();
  Localizable::SetLanguage("loc_en");
  RunFrames();
  EXPECT_EQ(label->Text(), "No");
}

TEST_F(LocComponentsTest, OneThatIsNotPersistentStaysOnlyWhileItRetries) {
  // The flag tells whether the component is still there. A text that was found ends its work, and
  // an unknown key keeps it trying, unless Retry is false. A font component with an empty key, or
  // with a key whose text names no font, stays as well.
  const std::pair<std::string, bool> cases[] = {
      {R"(Loc_Text LocalizeKey="common.yes")", false},
      {R"(Loc_Text LocalizeKey="unknown")", true},
      {R"(Loc_Text LocalizeKey="unknown" Retry="false")", false},
      {R"(Loc_RichTextFont LocalizeKey="font.red" Source="FROM_CATALOG")", false},
      {R"(Loc_RichTextFont LocalizeKey="")", true},
      {R"(Loc_Font LocalizeKey="common.yes")", true},
  };
  for (const auto& [component, stays] : cases) {
    const auto label = LabelWith("<" + component + R"( Persistent="false"/>)");
    EXPECT_EQ(bool(label->Get<LocalizingComponent>()), stays) << component;
  }
}

TEST_F(LocComponentsTest, FontAndMaterialFollowTheKeyAndSurviveMissingOnes) {
  // The value names the material, and the part before the underscore names the font: Lost_Bold
  // asks for the font Lost. Neither exists.
  const auto values = catalog.LoadXml<ILocalizer>(
      R"(<ScriptLocalizer language="loc_en"><Items Key="lost" Value="Lost_Bold"/></ScriptLocalizer>)");
  const auto label = LabelWith(R"(<Loc_RichTextFont LocalizeKey="font.red" Source="FROM_CATALOG"/>)");
  EXPECT_EQ(label->GetFont(), catalog.LoadNow<engine::Font>("Sans"));
  EXPECT_EQ(MaterialOf(label), "Sans_Red");

  label->Get<Loc_RichTextFont>()->LocalizeKey = "lost";
  RunFrames(4);
  EXPECT_TRUE(test::Logged("Cannot load font name Lost from catalog bundle"));
  EXPECT_TRUE(test::Logged("Cannot load material name Lost_Bold from catalog bundle"));
  // The two are treated differently: a missing font leaves the label without one, while a missing
  // material leaves the old one in place.
  EXPECT_FALSE(label->GetFont());
  EXPECT_EQ(MaterialOf(label), "Sans_Red");

  // The component is destroyed one frame after it got the new key. Whatever it had begun to load
  // must not reach the label, or the material would turn into Sans_Bold.
  label->Get<Loc_RichTextFont>()->LocalizeKey = "font.bold";
  RunFrames();
  label->Get<Loc_RichTextFont>()->DestroyNow();
  RunFrames(3);
  EXPECT_EQ(MaterialOf(label), "Sans_Red");
}

TEST_F(LocComponentsTest, TheSmartFontGoesByTheCharactersAndLooksChineseUpInSimplified) {
  // The key exists for loc_cn only, while the language is set to loc_tw. Finding Sans_Red
  // therefore proves that the lookup goes to simplified Chinese.
  const auto chinese = catalog.LoadXml<ILocalizer>(
      R"(<ScriptLocalizer language="loc_cn"><Items Key="chinese" Value="Sans_Red"/></ScriptLocalizer>)");
  SetLanguage("loc_tw");
  const auto label =
      LabelWith(R"(<Loc_SmartRichTextFont EnglishLocalizeKey="font.bold" ChineseLocalizeKey="chinese"/>)");
  // Letters, digits, space, underscore, dot and hyphen count as English. One other character is
  // enough for the Chinese font: "Mei" with an exclamation mark already gets Sans_Red.
  const std::pair<std::string, std::string> steps[] = {
      {"Mei!", "Sans_Red"}, {"", "Sans_Red"}, {"Mei_2 a.b-c", "Sans_Bold"}, {"小美", "Sans_Red"}};
  for (const auto& [text, material] : steps) {
    label->SetText(text);
    RunFrames();
    EXPECT_EQ(MaterialOf(label), material) << text;
  }
}

TEST_F(LocComponentsTest, APinnedMaterialComesBack) {
  const auto label = LabelWith(R"(<SetRichTextMaterial textMaterial="Sans_Title"/>)");
  // Takes the material away from outside; the component has to notice it and put its own back
  // within one frame.
  label->SetFontMaterial(nullptr);
  RunFrames();
  EXPECT_EQ(MaterialOf(label), "Sans_Title");
}

}  // namespace
}  // namespace tilehaven::services
