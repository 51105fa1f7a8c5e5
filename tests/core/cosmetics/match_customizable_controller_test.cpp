/*
 * Checks how the skins in a map are combined with what the server's configuration offers, and how
 * a camera's picture is read back. The first group of tests logs in, loads a small map and asks
 * the controller for sprite keys and highest levels. Another test loads the default records and
 * compares them with the sprite libraries and the localized texts. The snapshot test needs a
 * window, because it draws real frames and inspects their pixels.
 */
#include "core/cosmetics/match_customizable_controller.h"

#include "core/cosmetics/player_frame_backing_map.h"
#include "core/cosmetics/player_rank_name.h"
#include "core/cosmetics/player_titles_map.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "fixtures/core/core_test.h"
#include "fixtures/engine/in_window.h"
#include "fixtures/engine/test_graph.h"
#include "model/config/config_avatar.h"
#include "model/match/match.h"
#include "services/localization/localizable.h"

namespace tilehaven::core {
namespace {

using Properties = model::ConfigAvatar::CosmeticProperties;
using testing::ElementsAre;

class CustomizablesTest : public test::CoreTest {
 protected:
  // Kept apart from the set-up so that a test can log in before a map exists.
  void LoadMap() {
    map = catalog.LoadXml<MatchCustomizablesMap>(R"(
      <MatchCustomizablesMap>
        <matchCustomizablesList Group="Koi" tableMatLeftDecal.Key="fish" tableMatLeftDecal.SpriteRef="art/theme/white"
                                tableMatRightDecal.Key="no sprite">
          <TileBacking Key="koi1"/><TileBacking Key="koi2"/><TileBacking Key="koi3"/>
          <TableMat Key="pond1"/><TableMat Key="pond2"/>
        </matchCustomizablesList>
        <matchCustomizablesList Group="Oak" tableMatLeftDecal.Key="leaf" tableMatLeftDecal.SpriteRef="art/theme/white">
          <TableMat Key="moss"/><TableEdge Key="bark"/>
        </matchCustomizablesList>
        <matchCustomizablesList Group="Unsold"><TableMat Key="a"/><TableMat Key="b"/></matchCustomizablesList>
        <matchCustomizablesList Group="Default"><TableMat Key="felt"/></matchCustomizablesList>
        <featuredCustomizableSets Name="Garden" Hu="Koi" Kong="Koi" TableEdge="Oak"/>
      </MatchCustomizablesMap>)");
  }

  Shared<MatchCustomizablesMap> map;
  const Handle<MatchCustomizableController> skins = hub->MatchCustomizableController();
};

TEST_F(CustomizablesTest, CutsTheMapDownToWhatTheServerOffers) {
  config->configAvatar->configMatchEffectProperties = {{"TILE_BACKING", {{"Koi", MakeShared<Properties>(2)}}}};
  config->configAvatar->configTableDesignProperties = {{"TOP", {{"Koi", MakeShared<Properties>(4)}}},
                                                       {"EDGE", {{"Oak", MakeShared<Properties>(1)}}}};
  LogIn();
  // The login finds no map, which is only a warning.
  EXPECT_TRUE(test::Logged(log::Level::Warning, "MatchCustomizablesMap not initialized"));
  LoadMap();

  // Loading the map after the login is enough to fill the list. "Unsold" is left out because the
  // configuration does not mention it, while "Default" stays without being mentioned.
  EXPECT_THAT(skins->customizables.Keys(), ElementsAre("Default", "Koi", "Oak"));
  // The map has three backings but the server offers two levels, so level 7 is cut to 2.
  EXPECT_EQ(skins->GetTileBackingKey("Koi", 7), "koi2");
  // Level 0 is raised to the first level.
  EXPECT_EQ(skins->GetTileBackingKey("Koi", 0), "koi1");
  EXPECT_EQ(skins->GetTableEdgeKey("Oak", 1), "bark");
  // The server offers only Oak's edge, so its mat "moss" is passed over for a default key.
  EXPECT_EQ(skins->GetTableMatKey("Oak", 1), "TableMat_Default_1");

  EXPECT_EQ(skins->GetMatchEffectMaxLevel("TILE_BACKING", "Koi"), 2);
  // An unknown effect type gives 0, unlike a design that is merely not offered, which gives 1
  // below.
  EXPECT_EQ(skins->GetMatchEffectMaxLevel("nonsense", "Koi"), 0);
  // Here the map is the tighter limit: the server offers four levels and only two mats exist.
  EXPECT_EQ(skins->GetTableDesignMaxLevel(model::TableDesignType::TOP, "Koi"), 2);
  EXPECT_EQ(skins->GetTableDesignMaxLevel(model::TableDesignType::TOP, "Unsold"), 1);

  EXPECT_EQ(skins->customizables.At("Koi").tableMatLeftDecal.Key, "fish");
  // This decal has a key but no sprite, so its key is cleared.
  EXPECT_EQ(skins->customizables.At("Koi").tableMatRightDecal.Key, "");
  // Oak's decal does have a sprite, yet it goes too, as Oak's mat is not on offer.
  EXPECT_EQ(skins->customizables.At("Oak").tableMatLeftDecal.Key, "");
  // The set names a piece for Hu, Kong and TableEdge, which makes three, although two of them come
  // from the same group.
  EXPECT_EQ(skins->SetPiecesRequired("Garden"), 3);
  EXPECT_EQ(skins->SetPiecesRequired("Other"), 0);

  // An update without a configuration must keep the list built before.
  skins->UpdateController(nullptr);
  EXPECT_EQ(skins->customizables.size(), 3u);
}

TEST_F(CustomizablesTest, TournamentsShowNoCosmetics) {
  model::Match match;
  match.matchLobbyType = "TOURNAMENT_KOM";
  EXPECT_FALSE(skins->IsShowCustomizable(match));
  match.matchLobbyType = "PRIVATE_ROOM";
  EXPECT_TRUE(skins->IsShowCustomizable(match));
}

TEST_F(CustomizablesTest, TheDefaultMapsFitTheLibrariesAndTheTexts) {
  const test::TestGraph graph(R"(<State name="A"><InitializeMatchCustomizablesMap/></State>)");
  Settle();
  // The loop below reads the current map, so the test has to stop here if there is none.
  ASSERT_TRUE(MatchCustomizablesMap::Current());
  // The libraries have to be loaded before they can be looked up by name below.
  catalog.LoadAll<engine::Asset>("asset_records");
  LogIn();

  const auto library = ui::SpriteLibrary::GetLibrary(MatchCustomizablesMap::SpriteLibraryName());
  EXPECT_TRUE(skins->customizables.Contains("Default"));
  for (const auto& [name, skin] : MatchCustomizablesMap::Current()->matchCustomizables) {
    for (const auto& piece : {skin.TileBacking, skin.TableMat, skin.TableEdge}) {
      for (const ui::SpriteReferenceItem& level : piece) {
        // The map and the library both hold a sprite reference for a key, and the two must not
        // drift apart.
        EXPECT_EQ(library->GetSpriteReference(level.Key).Address(), level.SpriteRef.Address()) << level.Key;
      }
    }
  }

  EXPECT_TRUE(ui::SpriteLibrary::GetLibrary(PlayerTitlesMap::SpriteLibraryName()));
  for (int major = 1; major <= 6; ++major) {
    EXPECT_EQ(PlayerFrameBackingMap::BorderMaxLevels().ValueOr(Format("majorrank_{0}", major)), 1);
    for (const char* language : {"loc_en", "loc_cn", "loc_tw"}) {
      // The rank name is the last part of the text key, so renaming a rank means renaming its
      // texts in the three languages as well.
      const std::string key = "common.rank." + PlayerRankName::GetMajorRankName(major).value();
      EXPECT_NE(services::Localizable::Localize(language, key, {}, {}), "") << key;
    }
  }
}

class SnapshotTest : public test::InWindow<test::EngineTest> {};

TEST_F(SnapshotTest, ReadsBackACameraAndATarget) {
  constexpr engine::Pixel RED{255, 0, 0, 255};
  const auto camera = Spawn(R"(<Object><Camera background="#ff0000"/></Object>)")->Get<engine::Camera>();
  const engine::Bitmap view = MatchCustomizableController::GetTextureFromCamera(camera, 40, 20)->Pixels();
  // The far corner is checked, so the background must have filled the full 40 by 20 picture.
  EXPECT_EQ(view.At(39, 19), RED);
  // Taking the picture must not leave the camera drawing into a texture.
  EXPECT_FALSE(camera->target);

  camera->target = MakeShared<engine::RenderTexture>(40, 20);
  // The target has to be drawn once before its pixels can be read.
  window.RunFrame();
  const engine::Bitmap padded = MatchCustomizableController::toTexture2D(*camera->target)->Pixels();
  // The converted texture is larger than the 40 by 20 target. The picture lies at the row 511 end
  // and the row 0 end is not covered by it.
  EXPECT_EQ(padded.At(0, 511), RED);
  EXPECT_NE(padded.At(0, 0), RED);
}

}  // namespace
}  // namespace tilehaven::core
