/*
 * Checks how Localizable picks a localizer for a key, fills in parameters and falls back to a
 * default, and how localizers join and leave it. They are made from XML or JSON, are added when
 * enabled and removed when disabled, and compete by priority within one language. Loading by label
 * reports its end or its error on a frame after the call, and the graph actions at the end use the
 * same lookup.
 */
#include "services/localization/localizable.h"

#include "engine/text/label.h"
#include "fixtures/ui/ui_test.h"
#include "services/localization/localizers.h"

namespace tilehaven::services {
namespace {

class LocalizableTest : public test::UiTest {
 protected:
  // The tests keep the result in a variable for as long as the localizer is meant to answer, even
  // where the variable is not used again.
  Shared<ILocalizer> Make(std::string xml) { return catalog.LoadXml<ILocalizer>(std::move(xml)); }
};

TEST_F(LocalizableTest, OnlyTheTopLocalizerOfTheLanguageIsAsked) {
  // The priorities lie 4,000,000,000 apart, more than a 32-bit int can hold, so comparing them by
  // subtraction would put them in the wrong order.
  const auto low = Make(R"(<ScriptLocalizer language="loc_en" priority="-2000000000">
      <Items Key="a" Value="low"/><Items Key="b" Value="low"/><Items Key="c" Value="first"/><Items Key="c" Value="low"/>
      </ScriptLocalizer>)");
  const auto high = Make(R"(<ScriptLocalizer language="loc_en" priority="2000000000">
      <Items Key="a" Value="high"/><Items Key="b" Value=""/></ScriptLocalizer>)");

  EXPECT_EQ(Localizable::Localize("a"), "high");
  // The upper localizer has the key with an empty text. That gives the default and not the text of
  // the lower one.
  EXPECT_EQ(Localizable::Localize("b", {}, "default"), "default");
  // The upper localizer lacks this key, so the lower one answers, and of its two entries the later
  // counts.
  EXPECT_EQ(Localizable::Localize("c"), "low");
  // There is no localizer for this language. The default comes back as it is, with {x} not
  // replaced although a value is given.
  EXPECT_EQ(Localizable::Localize("loc_cn", "a", {{"x", 1}}, "{x}"), "{x}");
  EXPECT_FALSE(Localizable::AddLocalizer(*high));

  // Disabling also removes the localizer, so the removal below finds nothing and returns false.
  high->OnDisable();
  EXPECT_EQ(Localizable::Localize("a"), "low");
  EXPECT_FALSE(Localizable::RemoveLocalizer(*high));
}

TEST_F(LocalizableTest, ParametersAreReplacedOneAfterTheOther) {
  const auto text =
      Make(R"(<MultilineTextLocalizer language="loc_en" localizeKey="k" localizeContent="{a} {a} {z}"/>)");
  // In this order {a} first becomes {b}, and then each {b} becomes 7. In the other order {b} is
  // not there yet when 7 is put in, so it remains. A parameter without a value, {z}, stays in
  // both.
  EXPECT_EQ(Localizable::Localize("k", {{"a", "{b}"}, {"b", 7}}), "7 7 {z}");
  EXPECT_EQ(Localizable::Localize("k", {{"b", 7}, {"a", "{b}"}}), "{b} {b} {z}");
}

TEST_F(LocalizableTest, ATopicIsFoundByItsPlaceAndABrokenOneSparesTheOthers) {
  catalog.AddFile("texts/lamps/en.json", R"({"_lang": "loc_en", "lamp": "Lamp"})");
  // One file is cut off and one has no _lang. Each must be reported under its path, while the
  // lamps topic still loads and the end of loading is still announced once.
  catalog.AddFile("texts/cut/en.json", R"({"_lang": "loc_en", "cut": )");
  catalog.AddFile("texts/nameless/en.json", R"({"nameless": "x"})");
  Localizable::RegisterAllLocalizables("localizers");
  Localizable::OnAllLocalizablesLoaded().Subscribe(Hear("loaded"));
  RunFrames();

  EXPECT_THAT(heard, testing::ElementsAre("loaded"));
  EXPECT_EQ(Localizable::Localize("lamp"), "Lamp");
  EXPECT_EQ(Localizable::Localize("_lang"), "loc_en");
  EXPECT_TRUE(test::TakeError("texts/cut/en.json"));
  EXPECT_TRUE(test::TakeError("texts/nameless/en.json"));
}

// Each start of the application enables localizers of the same names again: a text that changed in between is read
// anew, and a broken one still fails.
TEST_F(LocalizableTest, ALocalizerOfAnEarlierNameReadsItsOwnText) {
  const auto enable = [](std::string text) {
    const auto localizer = MakeShared<JsonLocalizer>();
    // Each localizer gets the same name, so anything remembered by name alone would answer with an
    // earlier text.
    localizer->SetName("texts/lamps/en.json");
    localizer->jsonTextFile = MakeShared<engine::TextAsset>(std::move(text));
    localizer->OnEnable();
    return localizer;
  };
  const auto first = enable(R"({"_lang": "loc_en", "lamp": "Lamp", "old": "Old"})");
  EXPECT_EQ(Localizable::Localize("lamp"), "Lamp");
  first->OnDisable();
  EXPECT_FALSE(first->CanLocalize("lamp"));

  const auto again = enable(R"({"_lang": "loc_en", "lamp": "Lamp", "old": "Old"})");
  EXPECT_EQ(Localizable::Localize("old"), "Old");
  again->OnDisable();

  const auto changed = enable(R"({"_lang": "loc_cn", "lamp": "Lantern"})");
  // The language has to come from the new text as well, and the key "old", which it no longer has,
  // must be gone.
  EXPECT_EQ(changed->Language(), "loc_cn");
  EXPECT_EQ(changed->Localize("lamp", {}), "Lantern");
  EXPECT_FALSE(changed->CanLocalize("old"));
  changed->OnDisable();

  // A text without _lang throws while the localizer is being enabled, even though this name was
  // read successfully before. Nothing of it stays registered, as the default below shows.
  EXPECT_THROW(enable(R"({"lamp": "Lamp"})"), FormatError);
  EXPECT_EQ(Localizable::Localize("lamp", {}, "none"), "none");
}

TEST_F(LocalizableTest, AnUnknownLabelReachesWhoeverSubscribesAfterTheCall) {
  Localizable::RegisterAllLocalizables("nowhere");
  // The subscription follows the call that fails. The error is held back until a frame runs, so
  // the subscriber still hears of it.
  Localizable::OnLocalizablesError().Subscribe(NO_OWNER, [&](const Error& error) { heard.emplace_back(error.what()); });
  RunFrames();
  EXPECT_THAT(heard, testing::ElementsAre(testing::HasSubstr("nowhere")));
  EXPECT_TRUE(test::Logged(log::Level::Warning, "Failed due to: "));
}

TEST_F(LocalizableTest, QueueTipsDoNotRepeat) {
  std::string last;
  for (int i = 0; i < 50; ++i) {
    const std::string tip = Localizable::Localize("loc_queue_tips");
    // A tip is compared with the one just before it, so a tip may come again later, but not twice
    // in a row.
    ASSERT_NE(tip, last);
    last = tip;
  }
  // This one has no tips but the higher priority. It is asked first and gives the default, and the
  // lower one is not tried.
  const auto none = Make(R"(<LobbyQueueTips language="loc_en" priority="1"/>)");
  EXPECT_EQ(Localizable::Localize("loc_queue_tips", {}, "default"), "default");
}

TEST_F(LocalizableTest, ActionsWriteTextsAndTheLanguage) {
  const auto text = Make(R"(<ScriptLocalizer language="loc_cn"><Items Key="k" Value="{n}番"/></ScriptLocalizer>)");
  const auto label = Spawn(R"(<Object name="Target"><Label/></Object>)")->Get<engine::Label>();
  // Localizing a known text once does not raise onSuccess, or the graph would end in Wrong instead
  // of Stay. QuickLocalizeText pairs languages and values by position: loc_cn is second, so "{n}!"
  // is taken and becomes "8!".
  const test::TestGraph graph(R"(
    <String name="n" value="8"/><String name="language"/>
    <String name="known"/><String name="unknown"/><String name="quick"/>
    <State name="Look" next="Stay">
      <SetLanguage language="loc_cn"/>
      <SetLanguage language="$language"/>
      <LocalizeText localizeKey="k" keys="n" values="$n" result="$known" target="Target" onSuccess="->Wrong"/>
      <LocalizeText localizeKey="?" defaultValue="default" result="$unknown"/>
      <QuickLocalizeText locLanguages="loc_en, loc_cn" locValues="no, {n}!" keys="n" values="$n" result="$quick"/>
    </State>
    <State name="Stay" next="Wrong"><GetLanguage language="$language"/></State>
    <State name="Wrong"/>)");
  RunFrames(3);

  EXPECT_EQ(graph.State(), "Stay");
  EXPECT_EQ(graph.Get<std::string>("language"), "loc_cn");
  EXPECT_EQ(graph.Get<std::string>("known"), "8番");
  EXPECT_EQ(label->Text(), "8番");
  EXPECT_EQ(graph.Get<std::string>("unknown"), "default");
  EXPECT_EQ(graph.Get<std::string>("quick"), "8!");
}

TEST_F(LocalizableTest, ARepeatingActionSucceedsOnceItsTextIsThere) {
  // With everyFrame the action keeps looking while the key is unknown, and raises onSuccess in the
  // first frame that finds a text.
  const test::TestGraph graph(R"(
    <State name="Wait"><LocalizeText localizeKey="k" everyFrame="true" onSuccess="->Done"/></State>
    <State name="Done"/>)");
  RunFrames(2);
  EXPECT_EQ(graph.State(), "Wait");
  const auto text = Make(R"(<ScriptLocalizer language="loc_en"><Items Key="k" Value="here"/></ScriptLocalizer>)");
  RunFrames();
  EXPECT_EQ(graph.State(), "Done");
}

}  // namespace
}  // namespace tilehaven::services
