/*
 * Checks the title gallery, its equip mode and the detail screen of a single title. The base
 * fixture describes four titles, the player's progress in each and how many players hold a level;
 * a title map must be loaded as well before the gallery has cards to show. Titles loads the
 * default map, while ManyTitles builds its own to fill several pages. Cards are addressed by their
 * place on the page, so the indexes in a test depend on the tab, the order and the mode in force
 * at that moment.
 */
#include <string>
#include <vector>

#include "core/cosmetics/player_titles_map.h"
#include "core/player/player_controller.h"
#include "core/player/title_controller.h"
#include "engine/canvas/controls/slider.h"
#include "fixtures/core/core_test.h"
#include "match/hud/register.h"
#include "model/config/config_achievement.h"
#include "model/config/title_counter.h"
#include "model/player/achievement.h"
#include "screens/cosmetics/titles/title_gallery_screen.h"
#include "screens/cosmetics/titles/title_info_screen.h"
#include "screens/cosmetics/titles/title_views.h"
#include "screens/register.h"
#include "support/log_watch.h"
#include "views/badge/player_title_views.h"
#include "views/register.h"

namespace tilehaven::screens {
namespace {

using model::ConfigAchievement;
using testing::ElementsAre;
using ui::Node;

// One id names a title in the config and in the player's achievements alike, and is what the
// gallery reports for a tapped card.
constexpr const char* DRAGONS = "TOTAL_COMBOS_BIGREDGREENWHITE";
constexpr const char* PONGS = "TOTAL_COMBOS_ALLPONGS";
constexpr const char* SELF_WIN = "TOTAL_MATCHES_SELFWIN";
constexpr const char* PLAYED = "TOTAL_MATCHES_PLAYED";

// The menus' classes and the table's tiles, but no title map yet.
class TitleScreens : public test::CoreTest {
 protected:
  // The four titles stand at four different levels. No progress leaves DRAGONS at 0, 4 against {1,
  // 10} puts SELF_WIN at level 1, 7 against {1, 5, 20} puts PLAYED at level 2, and 12 passes every
  // step of {1, 3, 10}, so PONGS is at its top level, 3.
  TitleScreens() {
    views::RegisterViews(registries);
    screens::RegisterScreens(registries);
    match::RegisterHud(registries);
    player->playerAchievements.emplace();
    config->titleCounter->totalPlayers = 1000;
    AddTitle(DRAGONS, "Combo", 0, {1});
    AddTitle(PONGS, "Combo", 12, {1, 3, 10});
    AddTitle(SELF_WIN, "Special", 4, {1, 10});
    AddTitle(PLAYED, "Special", 7, {1, 5, 20}, {1, 2, 3});
    // The inner keys are levels. PLAYED has 123 holders at level 2, where the player is too.
    // SELF_WIN has holders at level 2 only, while the player is at level 1, which gives a level
    // that nobody is counted for.
    config->titleCounter->playerTitleCounts[PLAYED] = {{2, 123}};
    config->titleCounter->playerTitleCounts[PONGS] = {{3, 1}};
    config->titleCounter->playerTitleCounts[SELF_WIN] = {{2, 40}};
  }

  // Writes both halves of a title: its levels in the config and the player's progress towards
  // them. The first requirement belongs to level 1, the second to level 2, and so on. A level
  // beyond the end of `sprites` gets sprite 1. An id that was added before is replaced in both
  // places.
  void AddTitle(const std::string& id, std::string category, int64_t progress, std::vector<int64_t> requirements,
                std::vector<int32_t> sprites = {}) {
    const auto title = config->configAchievement->configTitles[id] = MakeShared<ConfigAchievement::TitleProperties>();
    title->titleCategory = std::move(category);
    for (size_t level = 0; level < requirements.size(); ++level) {
      const int32_t sprite = level < sprites.size() ? sprites[level] : 1;
      title->titleLevels.push_back(MakeShared<ConfigAchievement::TitleLevelProperties>(requirements[level], sprite));
    }
    const auto achievement = (*player->playerAchievements)[id] = MakeShared<model::Achievement>();
    achievement->achievementType = id;
    achievement->achievementProgress = progress;
  }

  // A map and a sprite for each of `count` titles more, all of one category.
  void AddManyTitles(int count, const std::string& category) {
    // The priority falls by one with each title, from 100 down, so TITLE_00 comes first and the
    // highest index last. Progress runs 0, 1, 2 and round again against a requirement of 1, so the
    // titles are a mix of locked and unlocked ones.
    std::string map = R"(<PlayerTitlesMap titlesSpriteLibraryName="Many Titles">)";
    std::string sprites = R"(<SpriteLibrary libraryName="Many Titles" isCacheNames="true">)";
    for (int index = 0; index < count; ++index) {
      const std::string id = Format("TITLE_{0:00}", index);
      AddTitle(id, category, index % 3, {1});
      map += Format(R"(<titleDetails TitleID="{0}" Priority="{1}"/>)", id, 100 - index);
      sprites += Format(R"(<spriteList Key="{0}_1" SpriteRef="art/frames/title_gold"/>)", id);
    }
    // The map refers to the library by name, so the library is loaded first. `assets` holds on to
    // both for the length of the test.
    assets.push_back(catalog.LoadXml<engine::Asset>(sprites + "</SpriteLibrary>"));
    assets.push_back(catalog.LoadXml<engine::Asset>(map + "</PlayerTitlesMap>"));
  }

  // Opens the gallery from a graph in which each event leads to a state of its own, while the
  // title, level and equipped list it reports land in the graph's variables. A test can thus tell
  // a report from silence by whether the graph is still in Open.
  Handle<TitleGalleryScreenController> OpenGallery(int maxEquipped = 5) {
    graph.emplace(Format(R"(
      <String name="id"/><Int name="level"/><Strings name="equipped"/>
      <State name="Open">
        <OpenTitleGalleryScreen maxEquippedTitles="{0}" selectedTitleID="$id" selectedTitleLevel="$level"
                                equippedTitles="$equipped" onTitleClicked="clicked" onTitleEquip="equip"
                                onClose="closed"/>
        <On event="clicked" go="Clicked"/><On event="equip" go="Equip"/><On event="closed" go="Closed"/>
      </State>
      <State name="Clicked"/><State name="Equip"/><State name="Closed"/>)",
                         maxEquipped));
    gallery = WaitFor<TitleGalleryScreenController>();
    Settle();
    return gallery;
  }

  // The cards are read anew on each call, so Card(0) is whatever stands first now. A test that
  // asks whether a card outlived some step has to keep its handle from before.
  std::vector<Handle<engine::SceneObject>> Cards() const { return gallery->Child("[Content]")->Children(); }
  Node Card(int place) const { return Cards().at(place); }
  std::string CardTitle(int place) const { return *Card(place).Get<TitleDisplayViewController>()->GetTitleID(); }
  std::vector<std::string> CardTitles() const {
    std::vector<std::string> titles;
    for (int place = 0; place < std::ssize(Cards()); ++place) titles.push_back(CardTitle(place));
    return titles;
  }
  std::string TextIn(int place, std::string_view child) const { return TextOf(Card(place).FindChild(child)); }

  std::optional<test::TestGraph> graph;
  Handle<TitleGalleryScreenController> gallery;
  std::vector<Shared<engine::Asset>> assets;
};

// With the default title map.
class Titles : public TitleScreens {
 protected:
  // The base constructor has already registered the classes and filled the config by the time the
  // records are loaded.
  Titles() {
    catalog.LoadAll<engine::Asset>("asset_records");
    Settle();
  }
};

using ManyTitles = TitleScreens;

TEST_F(Titles, TheGalleryShowsEachTitlesProgressAndReportsATap) {
  LogIn();
  OpenGallery();
  // The default order pays no heed to progress: the locked title stands first and the finished one
  // second.
  EXPECT_THAT(CardTitles(), ElementsAre(DRAGONS, PONGS, SELF_WIN, PLAYED));
  EXPECT_EQ(TextOf("[Page Info]"), "1/1");
  // Only DRAGONS, with no progress at all, is still locked.
  EXPECT_EQ(TextOf("[Unlock Info]"), "Unlocked 3/4");
  EXPECT_EQ(TextOf("[Sort Btn Label]"), "Sort: Featured");
  EXPECT_TRUE(person.Sees("[All Btn]/Toggled"));
  EXPECT_FALSE(person.Sees("[Prev Btn]"));
  EXPECT_FALSE(person.Sees("[Next Btn]"));

  EXPECT_TRUE(person.Sees(Card(0).FindChild("[Locked Overlay]")));
  EXPECT_TRUE(person.Sees(Card(0).FindChild("[Locked Icon]")));
  EXPECT_EQ(TextIn(1, "[Completion Rate]"), "12/Max");
  EXPECT_EQ(Card(1).FindChild("[Progress Bar]").Get<engine::Slider>()->Value(), 1);
  EXPECT_EQ(TextIn(3, "[Completion Rate]"), "7/20");
  EXPECT_EQ(TextIn(3, "[Level]"), "Level 2");
  // The bar measures the whole progress against the next requirement, 7 / 20 = 0.35, and does not
  // start again from the 5 that earned level 2.
  EXPECT_FLOAT_EQ(Card(3).FindChild("[Progress Bar]").Get<engine::Slider>()->Value(), 0.35f);
  // 123 holders of this level among 1000 players are 12.3%.
  EXPECT_EQ(Card(3).Get<TitleDisplayViewController>()->subtitleTexts,
            (std::vector<std::string>{"Play matches", "Top 12.3% of players"}));
  // The counter has nobody at this level: the share is the least there is.
  EXPECT_EQ(Card(2).Get<TitleDisplayViewController>()->subtitleTexts.back(), "Top 0.01% of players");
  EXPECT_FALSE(person.Sees(Card(1).FindChild("[Level Info]")));
  Screenshot("title_gallery");
  // The subtitle line shows its texts in turn; after three seconds it has reached the second one.
  RunSeconds(3);
  EXPECT_EQ(TextIn(3, "[Subtitle]"), "Top 12.3% of players");

  person.Click(Card(3));
  EXPECT_EQ(graph->State(), "Clicked");
  EXPECT_EQ(graph->Get<std::string>("id"), PLAYED);
  EXPECT_EQ(graph->Get<int>("level"), 2);
}

// A server may put a null among a title's levels: the title has the others, numbered as if it were not there.
TEST_F(Titles, ANullAmongATitlesLevelsIsPassedOver) {
  // PLAYED gets its null in front of its levels and PONGS behind its three. Counting the first
  // would shift each level of PLAYED by one, and counting the second would give PONGS a fourth
  // level, so that it was no longer at the top.
  for (const char* id : {PLAYED, PONGS}) {
    auto& levels = config->configAchievement->configTitles[id]->titleLevels;
    levels.insert(levels.begin() + (id == PLAYED ? 0 : 3), nullptr);
  }
  LogIn();
  OpenGallery();
  EXPECT_THAT(CardTitles(), ElementsAre(DRAGONS, PONGS, SELF_WIN, PLAYED));
  EXPECT_EQ(TextOf("[Unlock Info]"), "Unlocked 3/4");
  EXPECT_EQ(TextIn(1, "[Completion Rate]"), "12/Max");
  EXPECT_EQ(TextIn(3, "[Completion Rate]"), "7/20");
  EXPECT_EQ(TextIn(3, "[Level]"), "Level 2");
  EXPECT_FLOAT_EQ(Card(3).FindChild("[Progress Bar]").Get<engine::Slider>()->Value(), 0.35f);
  // Levels are numbered without the null here too, so the picture after level 1 is that of level
  // 2.
  EXPECT_EQ(core::TitleController::GetTitleSpriteNextLevel(PLAYED, 1), 2);
  person.Click(Card(3));
  EXPECT_EQ(graph->Get<int>("level"), 2);
}

TEST_F(Titles, TabsAndTheSortButtonReorderTheTitles) {
  LogIn();
  OpenGallery();
  person.Click("[Sort Btn]");
  EXPECT_EQ(TextOf("[Sort Btn Label]"), "Sort: Level");
  // Highest level first: 3, 2, 1 and 0.
  EXPECT_THAT(CardTitles(), ElementsAre(PONGS, PLAYED, SELF_WIN, DRAGONS));
  // The tab on show resets the order too, and shows it.
  person.Click("[All Btn]");
  EXPECT_EQ(TextOf("[Sort Btn Label]"), "Sort: Featured");
  EXPECT_THAT(CardTitles(), ElementsAre(DRAGONS, PONGS, SELF_WIN, PLAYED));
  person.Click("[Sort Btn]");
  person.Click("[Sort Btn]");
  EXPECT_EQ(gallery->CurrentSortingMethod(), "PRIORITY");
  // The order is moved on once more before the tab changes, and the new tab must begin with
  // Featured all the same.
  person.Click("[Sort Btn]");

  person.Click("[Combos Btn]");
  EXPECT_EQ(TextOf("[Sort Btn Label]"), "Sort: Featured");
  EXPECT_THAT(CardTitles(), ElementsAre(DRAGONS, PONGS));
  EXPECT_EQ(TextOf("[Unlock Info]"), "Unlocked 1/2");
  EXPECT_TRUE(person.Sees("[Combos Btn]/Toggled"));
  EXPECT_FALSE(person.Sees("[All Btn]/Toggled"));
  SetLanguage("loc_cn");
  // The tab must find its titles by their category whatever language its label is in.
  person.Click("[Special Btn]");
  EXPECT_THAT(CardTitles(), ElementsAre(SELF_WIN, PLAYED));
  Screenshot("title_gallery_special_cn", 1024, 768);
}

TEST_F(ManyTitles, PagesAreClampedAndAnEmptyCategoryShowsNothing) {
  AddManyTitles(17, "Combo");
  LogIn();
  OpenGallery();
  // The page counts below rest on this: 17 titles at 8 a page are pages of 8, 8 and 1.
  ASSERT_EQ(gallery->TitlesPerPage(), 8);
  person.Click("[Combos Btn]");
  EXPECT_EQ(TextOf("[Page Info]"), "1/3");
  EXPECT_EQ(Cards().size(), 8u);
  person.Click("[Next Btn]");
  EXPECT_TRUE(person.Sees("[Prev Btn]"));
  person.Click("[Next Btn]");
  EXPECT_EQ(TextOf("[Page Info]"), "3/3");
  // DRAGONS and PONGS are in this category as well but are not in this map, so they get no card,
  // and the last page holds one title and not three.
  EXPECT_EQ(CardTitles(), std::vector<std::string>{"TITLE_16"});
  EXPECT_FALSE(person.Sees("[Next Btn]"));
  // Kept to see whether the card is replaced. Page index 9 is brought back to the last one, 2,
  // which is already on show, so the same card must still be there afterwards.
  const Handle<engine::SceneObject> last = Card(0);
  gallery->ShowPage("COMBO", 9, false);
  RunFrames(1);
  EXPECT_TRUE(last);
  EXPECT_EQ(gallery->CurrentPageIndex(), 2);
  Screenshot("title_gallery_last_page", 2520 / 2, 1080 / 2);

  // A category without titles has no pages, so the count reads 0/0 and not 1/0, and neither arrow
  // is offered.
  gallery->ShowPage("NONE_SUCH", 0, false);
  RunFrames(1);
  EXPECT_EQ(TextOf("[Page Info]"), "0/0");
  EXPECT_TRUE(Cards().empty());
  EXPECT_FALSE(person.Sees("[Prev Btn]"));
  EXPECT_FALSE(person.Sees("[Next Btn]"));
}

TEST_F(Titles, EquipModePicksUpToTheLimitAndReportsOnlyAChange) {
  player->playerEquippedTitles = {PLAYED};
  LogIn();
  OpenGallery(2);
  person.Click("[Equip Btn]");
  EXPECT_TRUE(person.Sees("[Equip Gallery]"));
  EXPECT_EQ(TextOf("Slot 1/[Subtitle]"), "Play matches");
  EXPECT_TRUE(person.Sees("Slot 2/[Empty]"));
  Screenshot("title_equip_slots");

  person.Click("Slot 2");
  // Only unlocked titles can be picked, so DRAGONS is left out and the places move up by one:
  // PLAYED, already in slot 1, is now Card(2).
  EXPECT_THAT(CardTitles(), ElementsAre(PONGS, SELF_WIN, PLAYED));
  EXPECT_TRUE(person.Sees(Card(2).FindChild("[Slot Overlay]")));
  EXPECT_FALSE(person.Sees(Card(2).FindChild("[Completion Status]")));
  EXPECT_TRUE(person.Sees("[Confirm Equip Btn]"));
  EXPECT_FALSE(person.Sees("[Exit Btn]"));
  // PONGS takes the second and last slot. The tap on SELF_WIN that follows finds both slots taken
  // and must change nothing.
  person.Click(Card(0));
  person.Click(Card(1));
  EXPECT_THAT(gallery->CachedEquippedTitles(), ElementsAre(PLAYED, PONGS));
  EXPECT_TRUE(person.Sees(Card(1).FindChild("[Equip Icon]")));
  Screenshot("title_equip_picking");
  // Taking PLAYED out closes the gap: PONGS moves from slot 2 to slot 1.
  person.Click(Card(2));
  EXPECT_EQ(TextOf(Card(0).FindChild("[Slot Label]")), "1");
  EXPECT_FALSE(person.Sees(Card(2).FindChild("[Slot Overlay]")));

  // Taken out and put back, the same title stands elsewhere, and that is a change.
  person.Click(Card(2));
  person.Click("[Confirm Equip Btn]");
  EXPECT_EQ(TextOf("Slot 2/[Subtitle]"), "Play matches");
  person.Click("[Done Btn]");
  EXPECT_EQ(graph->State(), "Equip");
  // PLAYED was put back behind PONGS. The same two titles in a new order are reported, so the
  // comparison must not treat the lists as sets.
  EXPECT_THAT(graph->Get<std::vector<std::string>>("equipped"), ElementsAre(PONGS, PLAYED));
  EXPECT_TRUE(person.Sees("[Title Gallery]"));
  EXPECT_TRUE(person.Sees("[Exit Btn]"));
}

TEST_F(Titles, DoneWithoutAChangeOrDiscardingReportsNothing) {
  player->playerEquippedTitles = {PLAYED, PONGS};
  LogIn();
  OpenGallery();
  person.Click("[Equip Btn]");
  person.Click("Slot 1");
  // The first tap adds SELF_WIN and the second takes it out again, which leaves the list as it
  // was, order included. Done therefore has nothing to report.
  person.Click(Card(1));
  person.Click(Card(1));
  person.Click("[Confirm Equip Btn]");
  person.Click("[Done Btn]");
  person.Click("[Equip Btn]");
  person.Click("Slot 3");
  // This time the pick is kept and confirmed, and discarding must still drop it. The state checked
  // below answers for both rounds, since a report in either would have left Open.
  person.Click(Card(1));
  person.Click("[Confirm Equip Btn]");
  person.Click("[Discard Changes Btn]");
  EXPECT_EQ(graph->State(), "Open");
  // Back in the gallery the locked title is listed again, so there are four cards and not three.
  EXPECT_EQ(Cards().size(), 4u);
  person.Click("[Exit Btn]");
  RunSeconds(1);
  EXPECT_EQ(graph->State(), "Closed");
}

TEST_F(Titles, OpenedAgainItKeepsItsPageAndTakesTheNewLimit) {
  LogIn();
  OpenGallery(5);
  person.Click("[Sort Btn]");
  // If opening again rebuilt the page, this handle would be empty afterwards.
  const Handle<engine::SceneObject> card = Card(0);
  std::vector<std::string> equipped;
  // Opens the gallery directly while the graph's one is still up. The new limit and the new
  // callback must take the place of those the graph gave.
  TitleGalleryScreenController::Open(
      {.maxEquippedTitles = 1, .onTitleEquip = {hub.Get(), [&](auto titles) { equipped = titles; }}});
  RunFrames(1);
  EXPECT_TRUE(card);
  EXPECT_EQ(TextOf("[Sort Btn Label]"), "Sort: Level");
  person.Click("[Equip Btn]");
  person.Click("Slot 1");
  person.Click(Card(0));
  // Goes beyond the new limit of one and must be ignored, though the old limit of five had room
  // for it.
  person.Click(Card(1));
  person.Click("[Confirm Equip Btn]");
  person.Click("[Done Btn]");
  EXPECT_THAT(equipped, ElementsAre(PONGS));
  // The change went to the new callback alone; the graph's own event would have led to Equip.
  EXPECT_EQ(graph->State(), "Open");
}

TEST_F(Titles, UnseenProgressPlaysOnceFromItsSnapshot) {
  LogIn();
  // A copy, so lowering its progress leaves the player's achievement alone. Progress of 3 is level
  // 1 of {1, 5, 20}, and the present 7 is level 2, so the card has a level to climb.
  model::Achievement before = *player->playerAchievements->At(PLAYED);
  before.achievementProgress = 3;
  hub->TitleController()->CachePlayerTitle(before);
  model::Achievement topped = *player->playerAchievements->At(PONGS);
  topped.achievementProgress = 11;
  hub->TitleController()->CachePlayerTitle(topped);
  // OpenGallery would settle the screen and let the animation run out. Three frames are enough for
  // the card to exist and still show its starting level.
  TitleGalleryScreenController::Open();
  RunFrames(3);
  gallery = TitleGalleryScreenController::Current();
  const Node card = Card(3);
  const auto plate = card.FindChild("[Title]").Get<views::PlayerTitleViewController>();
  EXPECT_EQ(TextOf(card.FindChild("[Level]")), "Level 1");
  EXPECT_EQ(plate->TitleLevel(), 1);
  // At the top there is nothing to slide, and the figure is the present one at once.
  EXPECT_EQ(TextOf(Card(1).FindChild("[Completion Rate]")), "12/Max");
  RunSeconds(1.2);
  EXPECT_EQ(TextOf(card.FindChild("[Level]")), "Level 2");
  EXPECT_EQ(TextOf(card.FindChild("[Completion Rate]")), "7/20");
  EXPECT_EQ(plate->TitleLevel(), 2);
  // Playing the progress uses up the snapshot, which is why the gallery opened again below starts
  // at level 2 straight away.
  EXPECT_FALSE(hub->TitleController()->CachedUpdatedAchievements().Contains(PLAYED));

  gallery->Close(true);
  RunFrames(1);
  OpenGallery();
  EXPECT_EQ(TextOf(Card(3).FindChild("[Level]")), "Level 2");
}

TEST_F(Titles, AMissingTemplateIsLoggedAndOpensNothing) {
  LogIn();
  TitleGalleryScreenController::Open("No Gallery", {});
  TitleInfoScreenController::Open("No Info", {});
  RunFrames(3);
  EXPECT_TRUE(test::TakeError("no template has the address \"No Gallery\""));
  EXPECT_TRUE(test::TakeError("Cannot load TitleGalleryScreen from catalog bundle No Gallery"));
  EXPECT_TRUE(test::TakeError("no template has the address \"No Info\""));
  EXPECT_TRUE(test::TakeError("Cannot load TitleInfoScreen from catalog bundle No Info"));
  EXPECT_FALSE(TitleGalleryScreenController::Current());
  EXPECT_FALSE(TitleInfoScreenController::Current());
}

TEST_F(Titles, NumbersAreShortenedAndSharesRounded) {
  // Numbers up to and including a million stay in full. One more gives thousands, rounded up:
  // 1,000,001 becomes 1001K. In millions and billions a remainder of one is not rounded up, so
  // 1,000,000,001 is 1000M.
  for (const auto [number, text] : {std::pair<int64_t, const char*>(999'999, "999999"),
                                    {1'000'000, "1000000"},
                                    {1'000'001, "1001K"},
                                    {2'500'000, "2500K"},
                                    {1'000'000'001, "1000M"},
                                    {1'500'000'000, "1500M"},
                                    {2'000'000'000'001, "2000B"}}) {
    EXPECT_EQ(TitleDisplayViewController::ShortenLargeNumber(number), text) << number;
  }
  // From 1 upwards the 2 means decimals, 12.3456 to 12.35. Below 1 the leading zeros do not count,
  // so 0.012345 keeps its first two digits that are not zero, 0.012.
  for (const auto [value, rounded] : {std::pair(12.3456f, 12.35f), {0.012345f, 0.012f}, {7.0f, 7.0f}}) {
    EXPECT_FLOAT_EQ(TitleDisplayViewController::ConvertSignificantFigure(value, 2), rounded) << value;
  }
}

TEST_F(Titles, TheDetailScreenTellsHowToEarnTheNextPlate) {
  LogIn();
  const test::TestGraph info(Format(R"(
    <State name="Open">
      <OpenTitleInfoScreen titleID="{0}" titleLevel="0"/>
    </State>)",
                                    DRAGONS));
  const auto screen = WaitFor<TitleInfoScreenController>();
  Settle();
  // The title is held at level 0, so the plate on show is the one still to be earned, level 1.
  EXPECT_EQ(screen->Child("[Next Title]").Get<views::PlayerTitleViewController>()->TitleLevel(), 1);
  EXPECT_EQ(TextOf("[Level Description Label]"), "The next plate unlocks at");
  EXPECT_EQ(TextOf("[Level]"), "Level 1");
  EXPECT_EQ(TextOf("[Combo Name]"), "Big Three Dragons");
  EXPECT_EQ(screen->Child("[Mandatory Tiles Container]")->ChildCount(), 11);
  EXPECT_EQ(screen->Child("[Optional Tiles Container]")->ChildCount(), 6);
  Screenshot("title_info");
  SetLanguage("loc_tw");
  // The screen is still up and takes the new title. Level 3 is the last of PLAYED, and the title
  // is no combination of tiles, so both the level line and the tiles must go.
  TitleInfoScreenController::Open({.titleID = PLAYED, .titleLevel = 3, .onClose = Hear("closed")});
  Settle();
  EXPECT_FALSE(person.Sees("[Level Info]"));
  EXPECT_FALSE(person.Sees("[Mandatory Tiles Container]"));
  EXPECT_FALSE(person.Sees("[Optional Tiles Label]"));
  EXPECT_EQ(TextOf("[Level Description Label]"), "已獲得此稱號的最高名牌");
  Screenshot("title_info_maxed_tw", 1024, 768);
  person.Click("[Close Btn]");
  RunSeconds(1);
  EXPECT_THAT(heard, ElementsAre("closed"));
  EXPECT_FALSE(TitleInfoScreenController::Current());
}

TEST_F(Titles, ATitleWhoseLaterLevelsHaveNoHigherPictureIsMaxed) {
  // The map draws this title with one picture, so every level already shows the last one, though level 3 names a
  // higher sprite.
  AddTitle(PONGS, "Combo", 12, {1, 3, 10}, {1, 1, 2});
  LogIn();
  for (const int level : {1, 2, 3}) {
    SCOPED_TRACE(level);
    // -1 means that no later level has another picture. The rest of the pass only makes sense if
    // that holds, hence the assertion.
    ASSERT_EQ(core::TitleController::GetTitleSpriteNextLevel(PONGS, level), -1);
    for (const char* language : {"loc_en", "loc_tw"}) {
      SetLanguage(language);
      // Forced, because the screen from the pass before is still open.
      TitleInfoScreenController::Open({.titleID = PONGS, .titleLevel = level}, true);
      const auto screen = WaitFor<TitleInfoScreenController>();
      Settle();
      // With no further plate to show, the screen shows the one for the level held and not for the
      // level after it.
      EXPECT_EQ(screen->Child("[Next Title]").Get<views::PlayerTitleViewController>()->TitleLevel(), level);
      EXPECT_FALSE(person.Sees("[Level Info]"));
      EXPECT_EQ(TextOf("[Level Description Label]"),
                std::string(language) == "loc_en" ? "You hold this title's finest plate" : "已獲得此稱號的最高名牌");
      if (level == 1) Screenshot(Format("title_info_last_picture_{0}", language));
    }
  }
}

}  // namespace
}  // namespace tilehaven::screens
