/*
 * Checks the cosmetic lookup tables, which are loaded from XML records and then queried through
 * static functions. The tests load tables directly or ask for them with Create and wait in Settle,
 * then compare the answers for known, unknown and oversized input. Titles and frames are answered
 * from one current map, whereas rank names are searched through the loaded tables in turn. What a
 * query returns therefore depends on what has been loaded or disabled before it.
 */
#include "core/cosmetics/player_frame_backing_map.h"
#include "core/cosmetics/player_rank_name.h"
#include "core/cosmetics/player_titles_map.h"
#include "core/cosmetics/unequippable_customizables_map.h"
#include "fixtures/core/core_test.h"
#include "model/config/config_avatar.h"
#include "sprite_keys.h"

namespace tilehaven::core {
namespace {

using Frames = PlayerFrameBackingMap;
using testing::ElementsAre;
using testing::IsEmpty;

class AssetMapTest : public test::CoreTest {};

TEST_F(AssetMapTest, TheFirstMapStaysCurrentUntilItIsUnloaded) {
  using Map = UnequippableCustomizablesMap;
  const std::string xml = R"(<UnequippableCustomizablesMap verbose="true"/>)";
  const Shared<Map> first = catalog.LoadXml<Map>(xml);
  const Shared<Map> second = catalog.LoadXml<Map>(xml);
  // The second map never became the current one, so disabling it must leave the first in place.
  second->OnDisable();
  EXPECT_EQ(Map::Current().Get(), first.Get());

  first->OnDisable();
  EXPECT_FALSE(Map::Current());
  EXPECT_TRUE(test::Logged("UnequippableCustomizablesMap destroyed"));

  Map::Create();
  // A second request while the first is still loading must do no harm.
  Map::Create();
  Settle();
  EXPECT_THAT(Map::Current()->unequippableAvatarsList, testing::Contains("random_avatar"));
}

TEST_F(AssetMapTest, AFailedLoadIsSilentAndCanBeTriedAgain) {
  // The unknown attribute makes the record fail to load, although it has the requested address.
  catalog.AddFile("bad.xml", R"(<PlayerTitlesMap address="Player Titles Map" nonsense="1"/>)");
  PlayerTitlesMap::Create();
  Settle();
  EXPECT_FALSE(PlayerTitlesMap::Current());

  catalog.AddFile("good.xml", R"(
    <PlayerTitlesMap address="Player Titles Map">
      <titleDetails TitleID="T1" TileComboOptional="5" TileComboRequired="9, 0"/>
    </PlayerTitlesMap>)");
  // A failed load must not block a later request for the same address.
  PlayerTitlesMap::Create();
  Settle();
  // The optional combo comes first and the required one second, each as a list of numbers.
  EXPECT_THAT(PlayerTitlesMap::GetComboRequired("T1"), ElementsAre(ElementsAre(5), ElementsAre(9, 0)));
  // An unknown title still gives two lists, both empty, so callers can index the result.
  EXPECT_THAT(PlayerTitlesMap::GetComboRequired("T9"), ElementsAre(IsEmpty(), IsEmpty()));
  EXPECT_EQ(PlayerTitlesMap::GetTitleDetails("T9").Combo, "T9_COMBO");
  EXPECT_EQ(PlayerTitlesMap::GetTitleSpriteMaxLevel("T9"), -1);
}

// Loads one frame map before each test body, so the static queries have a current map to read.
class FrameMapTest : public test::CoreTest {
 protected:
  const Shared<Frames> map = catalog.LoadXml<Frames>(R"(
    <PlayerFrameBackingMap framesSpriteLibraryName="Frames">
      <frameAtlasDetails NamePrefix="A" MaxLevel="2"/>
      <framePaginationDetails FrameFamily="cups" FramesPerPage="4" PageLimit="3"/>
      <colorList Key="a" Value="#ff0000"/>
      <colorList Key="d" Value="#00ff00"/>
    </PlayerFrameBackingMap>)");
};

TEST_F(FrameMapTest, LayersAGenericFrame) {
  const auto layers = [](std::string_view frame, int level) {
    const PlayerFrameBackingMapInfo info = Frames::GetPlayerFrameBackingMapInfo(frame, level);
    return std::vector{info.baseFrame, info.greyFrame, info.patternFrame, info.gemFrame};
  };
  // In these rows the frame number is the level's place within its group of ten: 10 and 20 give
  // 10, 25 gives 5 and 11 gives 1. The gem layer is empty at level 10 and named at the higher
  // levels tried.
  EXPECT_THAT(layers("generic_A_x", 10), ElementsAre("PFB_10", "PFB_Grey_10", "PFB_White_10", ""));
  EXPECT_THAT(layers("generic_A_x", 20), ElementsAre("PFB_10", "PFB_Grey_10", "PFB_White_10", "PFB_Gem_2"));
  EXPECT_THAT(layers("generic_A_x", 25), ElementsAre("PFB_5", "PFB_Grey_5", "PFB_White_5", "PFB_Gem_4"));
  EXPECT_THAT(layers("Generic_d", 11), ElementsAre("PFB_1", "PFB_Grey_1", "PFB_White_1", "PFB_Gem_1"));
  // The colour is found under "a" although the frame name has a capital A.
  EXPECT_EQ(Frames::GetPlayerFrameBackingMapInfo("generic_A_x", 1).tintColor, engine::Color(1, 0, 0, 1));
  // The map has no colour for "z", and that is an error rather than a default tint.
  EXPECT_THROW(layers("generic_z", 1), Error);
}

TEST_F(FrameMapTest, CutsLevelsToTheSpritesOfALibraryThatCameLate) {
  const auto sprite = [](std::string_view frame) { return Frames::GetPlayerFrameBackingMapInfo(frame, 9).baseFrame; };
  // No library is loaded yet, so level 9 is used as it was asked for.
  EXPECT_EQ(sprite("big_gold"), "big_gold_9");

  const auto library = test::AddSpriteKeys("Frames", {"big_gold_5", "big_gold_2", "plain", "A_7"});
  // Now the highest level among the library's keys is 5, so 9 is cut to 5. The earlier answer must
  // not have been kept.
  EXPECT_EQ(sprite("big_gold"), "big_gold_5");
  EXPECT_EQ(sprite("plain"), "plain_0");
  // The atlas entry in the map limits "A" to 2, and this wins over the library's A_7.
  EXPECT_EQ(sprite("A"), "A_2");
  EXPECT_EQ(sprite(""), "");
}

TEST_F(FrameMapTest, WalksTiersToTheirEndEvenInACircle) {
  // "C" is named as a next tier but has no entry of its own, "X" and "Y" lead to each other, and
  // "Z" ends with an empty name.
  for (const auto& [frame, next] : {std::pair("A", "B"), {"B", "C"}, {"X", "Y"}, {"Y", "X"}, {"Z", ""}}) {
    config->configAvatar->configBorderTiers[frame] = MakeShared<model::ConfigAvatar::BorderTierProperties>(1, next);
  }
  LogIn();
  using Batch = std::vector<FrameData>;
  // "A" gives two entries, in line with its MaxLevel of 2 in the map. "C" is still listed once
  // before the walk ends.
  EXPECT_EQ(Frames::GetFramesBatchList("A"), (Batch{{"A", 1}, {"A", 2}, {"B", 1}, {"C", 1}}));
  // The walk stops when it would return to "X", which it has already listed.
  EXPECT_EQ(Frames::GetFramesBatchList("X"), (Batch{{"X", 1}, {"Y", 1}}));
  EXPECT_EQ(Frames::GetFramesBatchList("Z"), (Batch{{"Z", 1}}));

  EXPECT_EQ(Frames::GetFramePaginationDetails("cups").FramesPerPage, 4);
  // A family without an entry falls back to 7 frames per page.
  EXPECT_EQ(Frames::GetFramePaginationDetails("other").FramesPerPage, 7);
}

TEST_F(AssetMapTest, RankNamesAreSearchedThroughEveryTable) {
  // With no table loaded the name is empty. Once tables exist, a rank missing from them gives no
  // value instead.
  EXPECT_EQ(PlayerRankName::GetMajorRankName(1), "");
  EXPECT_FALSE(PlayerRankName::GetCategoryClassFromELO(0));

  const auto low = catalog.LoadXml<PlayerRankName>(R"(
    <PlayerRankName objName="low">
      <MajorRankNames Rank="1" Name="Tin"/><MinorRankNames Rank="2" Name="II"/>
      <RankCategories Name="Young Sprout" ELOScoreLimit="100"/>
    </PlayerRankName>)");
  const auto high = catalog.LoadXml<PlayerRankName>(R"(
    <PlayerRankName objName="high">
      <MajorRankNames Rank="1" Name="Lead"/><MajorRankNames Rank="2" Name="Iron"/>
      <RankCategories Name="Old Oak" ShortName="Oak" ELOScoreLimit="500"/>
    </PlayerRankName>)");

  // Both tables name major rank 1, and the one loaded first wins.
  EXPECT_EQ(PlayerRankName::GetFullRankName(1, 2), "Tin II");
  EXPECT_EQ(PlayerRankName::GetMajorRankName(2), "Iron");
  EXPECT_EQ(PlayerRankName::GetMajorRankName(3), std::nullopt);
  // A score limit is exclusive: 99 is still in the first category and 100 is in the next. "Young
  // Sprout" has no short name, so its first word is used.
  EXPECT_EQ(PlayerRankName::GetShortRankCategoryNameFromELO(99), "Young");
  EXPECT_EQ(PlayerRankName::GetShortRankCategoryNameFromELO(100), "Oak");
  // A score past the last limit is still shown against that limit.
  EXPECT_EQ(PlayerRankName::GetPlayerRankPointsProgress(9000), "(9000/500)");

  const auto copy = catalog.Clone(high);
  high->OnDisable();
  low->OnDisable();
  // With both originals disabled the clone still answers, so a copied table takes part in the
  // search as well.
  EXPECT_EQ(PlayerRankName::GetMajorRankName(1), "Lead");
}

}  // namespace
}  // namespace tilehaven::core
