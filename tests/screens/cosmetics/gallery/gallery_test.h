// The fixture of the gallery's tests: a player who owns some of each kind of cosmetic, and a server that offers the
// default content's skins, three frame backings and two table effects.
#pragma once

#include <string_view>

#include "core/cosmetics/match_customizables_map.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite.h"
#include "match/register.h"
#include "model/config/config_avatar.h"
#include "screens/shell/shell_test.h"

namespace tilehaven::test {

class GalleryTest : public ShellTest {
 protected:
  GalleryTest() {
    match::RegisterMatch(registries);  // For the preview table.
    core::MatchCustomizablesMap::Create();
    Settle();
    auto& avatars = *config->configAvatar;
    using Properties = model::ConfigAvatar::CosmeticProperties;
    const auto offer = [](int64_t levels) { return MakeShared<Properties>(Properties{levels, 0}); };
    avatars.configFrameBackingProperties = {{"Default", offer(1)}, {"Azure", offer(3)}, {"Crimson", offer(1)}};
    avatars.configMatchEffectProperties["TILE_BACKING"] = {{"Azure", offer(1)}, {"Crimson", offer(1)}};
    avatars.configTableDesignProperties["TOP"] = {{"Azure", offer(1)}, {"Crimson", offer(1)}};
    avatars.configTableDesignProperties["EDGE"] = {{"Azure", offer(1)}, {"Crimson", offer(1)}};

    player->playerAvatar = "panda";
    player->playerAvatars = {{"panda", 1}, {"tiger", 1}};
    player->playerEquippedBorder = "majorrank_1";
    player->playerBorders = {{"majorrank_1", 1}, {"majorrank_2", 1}};
    player->playerEquippedFrameBacking = "";  // The record's way of saying "Default".
    player->playerFrameBackings = {{"Azure", 2}};
    player->playerMatchEffects["TILE_BACKING"] = {{"Azure", 1}};
    player->playerSelectedMatchEffects["TILE_BACKING"] = "Default";
    player->playerTableDesigns["TOP"] = {{"Crimson", 1}};
    player->playerSelectedTableDesigns["TOP"] = "Crimson";
    player->playerSelectedTableDesigns["EDGE"] = "Default";
    LogIn();
  }

  // Whether the mesh or image of the object shows that picture.
  bool Shows(const engine::SceneObject& object, std::string_view address) {
    const auto mesh = object.Get<engine::MeshRenderer>();
    return mesh && mesh->MainTexture().Get() == catalog.LoadNow<engine::Sprite>(address).Get();
  }
};

}  // namespace tilehaven::test
