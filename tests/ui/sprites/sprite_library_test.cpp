/*
 * Checks how named sprites reach the screen: through libraries that a graph registers, through
 * setters that load from a library or an atlas, and through the table that gives currency types
 * their library and sprite names. The setter tests send a request to an object with an Image, run
 * a few frames so that the load can arrive, and compare the shown sprite with one loaded straight
 * from the catalog. Callbacks write into the shared heard list, so its content tells which
 * requests were answered and how often.
 */
#include "ui/sprites/sprite_library.h"

#include "engine/canvas/image.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite.h"
#include "fixtures/ui/ui_test.h"
#include "model/player/game_currency.h"
#include "ui/sprites/currency_type_to_currency_sprite.h"
#include "ui/sprites/sprite_setters.h"

namespace tilehaven::ui {
namespace {

using namespace engine;
using testing::ElementsAre;
using Icons = CurrencyTypeToCurrencySprite;

class Sprites : public test::UiTest {
 public:
  Shared<Sprite> Art(const std::string& name) { return catalog.LoadNow<Sprite>("art/" + name); }
  Shared<Sprite> Shown() const { return icon.Get<Image>()->GetSprite(); }

  Node icon = Spawn(R"(<Object size="64"><Image/></Object>)");
};

TEST_F(Sprites, AGraphRegistersALabelWhoseCopiesOutliveTheLoad) {
  // The four rows cover a plain entry, one without a key, one without a sprite and a repeated key.
  // The count takes in all four, while the names list holds "a" once. The later "a" wins, so it
  // gives minus and not plus, and "c" falls back to the default sprite.
  catalog.AddFile("signs.xml", R"(
    <SpriteLibrary labels="signs" libraryName="Signs" defaultSprite="art/icons/question" isCacheNames="true">
      <spriteList Key="a" SpriteRef="art/icons/plus"/> <spriteList SpriteRef="art/icons/lock"/>
      <spriteList Key="c"/> <spriteList Key="a" SpriteRef="art/icons/minus"/>
    </SpriteLibrary>)");
  // A label that matches nothing must not hold the graph in its first state, and a download for a
  // library that does not exist must do no harm in the last one.
  const test::TestGraph graph(R"(
    <State name="Unknown" next="Known"><RegisterSpriteLibraries label="none" waiUntilLoaded="true"/></State>
    <State name="Known" next="Done"><RegisterSpriteLibraries label="signs" waiUntilLoaded="true"/></State>
    <State name="Done"><DownloadAllSprites libraryName="Signs"/><DownloadAllSprites libraryName="None"/></State>)");
  EXPECT_EQ(graph.State(), "Unknown");
  ASSERT_TRUE(RunUntil([&] { return graph.State() == "Done"; }, 1));

  const Handle<SpriteLibrary> library = SpriteLibrary::GetLibrary("Signs");
  EXPECT_THAT(library->SpriteNames(), ElementsAre("a"));
  EXPECT_EQ(library->GetSpriteCount(), 4);
  EXPECT_EQ((*library)["a"].Address(), "art/icons/minus");
  EXPECT_EQ((*library)["c"].Address(), "art/icons/question");
  // Libraries are found by libraryName with its exact case; "signs" is just the label.
  EXPECT_FALSE(SpriteLibrary::GetLibrary("signs"));
}

TEST_F(Sprites, OnlyTheLatestRequestShowsAndARepeatRunsItsCallbackAgain) {
  RunFrames();
  // No frame runs between the two requests, so the second replaces the first while both are still
  // waiting, and "chips" must not be heard.
  icon.SetSpriteFromSpriteLibrary("Resource Icons", "chips_icon", Hear("chips"));
  icon.SetSpriteFromSpriteLibrary("Resource Icons", "gems_icon", Hear("gems"));
  RunFrames(2);
  EXPECT_EQ(Shown(), Art("currency/gems_icon"));
  EXPECT_THAT(heard, ElementsAre("gems"));

  heard.clear();
  // Clearing the image first proves that the repeat puts the sprite back. No frame runs before the
  // check, so the loaded library has to answer at once. The callback heard is the one from the
  // earlier request, "gems", and not the new "again".
  icon.SetImage(nullptr).SetSpriteFromSpriteLibrary("Resource Icons", "gems_icon", Hear("again"));
  EXPECT_EQ(Shown(), Art("currency/gems_icon"));
  EXPECT_THAT(heard, ElementsAre("gems"));
}

// The setter is added by the request, and its first run comes after the load has finished.
TEST_F(Sprites, OneRequestOnAFreshObjectRunsItsCallbackOnce) {
  const Node fresh = Spawn(R"(<Object size="64"><Image/></Object>)");
  fresh.SetSpriteFromSpriteLibrary("Resource Icons", "chips_icon", Hear("set"));
  RunFrames(3);
  EXPECT_EQ(fresh.Get<Image>()->GetSprite(), Art("currency/chips_icon"));
  EXPECT_THAT(heard, ElementsAre("set"));
}

// The retry uses the same arguments as the failed request, so a failure must not be remembered as
// a request already fulfilled.
TEST_F(Sprites, AFailedLoadKeepsTheSpriteAndIsTriedAgain) {
  icon.SetSpriteFromSpriteAtlas("art/icons", "lock");
  RunFrames(2);
  icon.SetSpriteFromSpriteAtlas("Late Atlas", "plus");
  RunFrames(2);
  EXPECT_EQ(Shown(), Art("icons/lock"));

  catalog.AddFile("late.xml", R"(<Catalog><Alias address="Late Atlas" of="art/icons"/></Catalog>)");
  icon.SetSpriteFromSpriteAtlas("Late Atlas", "plus");
  RunFrames(2);
  EXPECT_EQ(Shown(), Art("icons/plus"));
}

TEST_F(Sprites, StoredNamesLoadAndADestroyedObjectHearsNothing) {
  const Node mat = Spawn(R"(<Object><MeshRenderer/>
    <SetMaterialFromLibrary LibraryName="Table Skins" MaterialName="TableMat_Azure_1"/></Object>)");
  // The object is destroyed before a frame has run, so the load ends with nobody to receive it;
  // three frames give a stray callback the time to show up.
  icon.SetActive(false).SetSpriteFromSpriteLibrary("Resource Icons", "gems_icon", Hear("set"));
  icon->DestroyNow();
  RunFrames(3);
  EXPECT_EQ(mat.Get<MeshRenderer>()->MainTexture().Get(), Art("table/felt_blue").Get());
  EXPECT_THAT(heard, testing::IsEmpty());
}

TEST_F(Sprites, CurrenciesNameTheirIcons) {
  // Columns are type, detail, display id, then the expected library and sprite. A known display id
  // ("chest") overrides the type, an unknown one is ignored, BORDER appends a level to its detail
  // ("gold" gives "gold_1"), and RANDOM_AVATAR ignores its detail.
  const std::vector<std::array<std::string, 5>> cases = {
      {"CASH_GEMS", "", "", "Resource Icons", "gems_icon"},
      {"TOURNAMENT_POINTS_KOM", "", "unknown", "Resource Icons", "rating_icon"},
      {"EXP", "", "", "Resource Icons", ""},
      {"BORDER", "gold", "", "Border Frames", "gold_1"},
      {"AVATAR", "fox", "", "Profile Pictures", "fox"},
      {"RANDOM_AVATAR", "fox", "", "Profile Pictures", "random_avatar"},
      {"AVATAR", "fox", "chest", "Reward Display Icons", "chest"},
  };
  for (const auto& [type, detail, displayId, library, sprite] : cases) {
    const Icons::SpriteDetails details = Icons::GetSpriteDetails(type, detail, displayId).value();
    EXPECT_EQ(details.LibraryName, library) << type;
    EXPECT_EQ(details.SpriteName, sprite) << type;
  }
  // A valid display id does not make up for a missing type.
  EXPECT_FALSE(Icons::GetSpriteDetails("", "", "chest"));
  // A name that is no type (they are case-sensitive) draws no icon, and says so.
  test::AllowErrors("Unknown currency type gems");
  EXPECT_EQ(Icons::GetSpriteName("gems"), "");
  EXPECT_EQ(Icons::GetLibraryName("gems"), "Resource Icons");
  EXPECT_FALSE(Icons::GetSpriteDetails("gems", "", "chest"));
}

TEST_F(Sprites, EveryFixedCurrencyIconIsInTheDefaultLibrary) {
  const Handle<SpriteLibrary> library = SpriteLibrary::GetLibrary(Icons::LibraryName);
  for (const model::CurrencyType type : EnumValues<model::CurrencyType>()) {
    const std::string name = Icons::GetSpriteName(type);
    // Types without a fixed sprite name, or with a library of their own, have nothing to look up
    // here.
    if (name.empty() || Icons::GetLibraryName(type) != Icons::LibraryName) continue;
    EXPECT_EQ((*library)[name].Address(), "art/currency/" + name);
  }
}

}  // namespace
}  // namespace tilehaven::ui
