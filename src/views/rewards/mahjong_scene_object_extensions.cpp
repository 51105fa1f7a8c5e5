/*
 * Draws a reward on a view: an avatar, a match skin's texture or effect thumbnail, or a plain
 * currency icon. The static functions parse the currency, settle the level and pass both to a
 * RewardDrawing component, added to the object once and reused by later drawings. Draw first drops
 * what the previous drawing wanted, then tries the skin and falls back to the icon. Sprites and
 * thumbnails may arrive later, so most displays are switched on by callbacks that check the state
 * at that moment.
 */
#include "views/rewards/mahjong_scene_object_extensions.h"

#include <algorithm>

#include "base/format.h"
#include "base/log.h"
#include "core/cosmetics/entry_of_level.h"
#include "core/cosmetics/match_customizable_controller.h"
#include "core/hub/configured.h"
#include "model/player/game_currency.h"
#include "ui/sprites/currency_type_to_currency_sprite.h"
#include "ui/sprites/sprite_setters.h"

namespace tilehaven::views {

using namespace engine;
using model::CurrencyType;
using ui::Node;
using Extensions = MahjongSceneObjectExtensions;
using Icons = ui::CurrencyTypeToCurrencySprite;
using Skin = core::MatchCustomizableDetails;

namespace {

Handle<core::MatchCustomizableController> Skins() {
  const Handle<core::Hub> hub = core::Hub::Current();
  return hub ? hub->MatchCustomizableController() : nullptr;
}

// A skin that was found proves that the controller exists, which is why DrawSkin can call Skins()
// without a test.
const Skin* FindSkin(std::string_view name) { return Skins() ? Skins()->customizables.Find(name) : nullptr; }

// None for a type that is no skin.
std::optional<int64_t> LevelCount(const Skin& skin, CurrencyType type) {
  // Level entries count from 1 here, so the size of a list is also its highest level: three HuFX
  // entries make level 3 the top one.
  switch (type) {
    case CurrencyType::MATCH_EFFECT_WIN:
      return skin.HuFX.size();
    case CurrencyType::MATCH_EFFECT_DISCARD:
      return skin.DiscardFX.size();
    case CurrencyType::MATCH_EFFECT_KONG:
      return skin.KongFX.size();
    case CurrencyType::TILE_BACKING:
      return skin.TileBacking.size();
    case CurrencyType::TABLE_DESIGN_TOP:
      return skin.TableMat.size();
    case CurrencyType::TABLE_DESIGN_EDGE:
      return skin.TableEdge.size();
    default:
      return std::nullopt;
  }
}

// An empty skin is enough for the question: a skin type gives the count 0, which still has a
// value, and other types give none.
bool IsSkin(CurrencyType type) { return LevelCount({}, type).has_value(); }

int64_t HighestLevel(std::optional<CurrencyType> type, std::string_view detail) {
  if (type == CurrencyType::AVATAR) return core::AvatarMaxLevel(detail);
  const Skin* skin = FindSkin(detail);
  // The -1 is never looked up as a level: Draw uses the level only for avatars, which returned
  // above, and for skin types whose skin was found.
  return skin && type ? LevelCount(*skin, *type).value_or(-1) : -1;
}

// Lies beside a reward view and knows what its latest drawing shows. Pictures arrive later, and one that the view no
// longer wants must not bring its display back. A repeated sprite request runs the callback of the first, so the
// callbacks ask what is wanted now, and never which drawing made them.
class RewardDrawing final : public Component {
  DECLARE_CLASS(RewardDrawing, Component);

  void Draw(std::optional<CurrencyType> type, const std::string& detail, std::string_view displayID, int64_t level) {
    // Clearing the list makes the callbacks of earlier drawings fail IsWanted. This and the two
    // steps below come before the type test, so that an unknown currency also cancels what was on
    // its way.
    wanted.clear();
    std::exchange(thumbnailLoad, {}).Release();
    if (const Node effects = Child(Extensions::fxTemplateContainerName)) effects.Clear();
    if (!type) return;

    const bool isAvatar = type == CurrencyType::AVATAR;
    // Avatars and skins clear the container at once, so the previous reward does not show while
    // they load. For other types DrawIcon hides the contents only when its sprite is there.
    if (isAvatar || IsSkin(*type)) Extensions::HideContainerContents(View());
    const Skin* skin = FindSkin(detail);
    if (skin && DrawSkin(*type, detail, *skin, level)) return;
    // Reached when there is no skin, or when the view lacks the parts to draw it. Avatar sprites
    // are named by level: detail "fox" at level 3 asks for "fox_3".
    DrawIcon(Icons::GetSpriteDetails(type, isAvatar ? Format("{0}_{1}", detail, level) : detail, displayID).value());
  }

 private:
  // The object must carry a UIViewController, as the handle is dereferenced untested.
  ui::ViewController& View() const { return *Get<ui::UIViewController>(); }
  Node Child(std::string_view name) const { return View().Child(name); }
  bool IsWanted(const Handle<SceneObject>& display) const { return display && std::ranges::count(wanted, display) > 0; }

  // These tell whether they could.

  bool DrawSkin(CurrencyType type, const std::string& name, const Skin& skin, int64_t level) {
    switch (type) {
      case CurrencyType::TILE_BACKING: {
        const Node container = Child(Extensions::tileBackingContainerName);
        if (!DrawTexture(container, Child("[Tile Texture]"), Skins()->GetTileBackingKey(name, level))) return false;
        // The tile container is shown at once, while the mat and edge containers wait for their
        // texture's callback.
        container.SetActive(true);
        return true;
      }
      case CurrencyType::TABLE_DESIGN_TOP:
        if (!DrawTexture(Child(Extensions::tableMatContainerName), Child("[Table Mat Texture]"),
                         Skins()->GetTableMatKey(name, level))) {
          return false;
        }
        // The decals come after the mat has been accepted, so a view without the mat's parts falls
        // back to the icon with its decals untouched.
        DrawDecal(Child("[Decal L]"), skin.tableMatLeftDecal.Key);
        DrawDecal(Child("[Decal R]"), skin.tableMatRightDecal.Key);
        return true;
      case CurrencyType::TABLE_DESIGN_EDGE:
        return DrawTexture(Child(Extensions::tableEdgeContainerName), Child("[Table Edge Texture]"),
                           Skins()->GetTableEdgeKey(name, level));
      case CurrencyType::MATCH_EFFECT_WIN:
        return DrawThumbnail(skin.HuFX, level);
      case CurrencyType::MATCH_EFFECT_DISCARD:
        return DrawThumbnail(skin.DiscardFX, level);
      case CurrencyType::MATCH_EFFECT_KONG:
        return DrawThumbnail(skin.KongFX, level);
      default:
        return false;
    }
  }

  bool DrawTexture(const Node& display, const Node& image, const std::string& key) {
    if (!display || !image) return false;
    // Entered before the request goes out, so that a callback finds its display on the list
    // however early it runs. On a failed test above nothing is entered, and the icon can take
    // over.
    wanted.push_back(display);
    const auto show = [this, display] {
      if (IsWanted(display)) display.SetActive(true);
    };
    image.SetSpriteFromSpriteLibrary(core::MatchCustomizablesMap::SpriteLibraryName(), key, {this, show});
    return true;
  }

  template <class Effect>
  bool DrawThumbnail(const std::vector<Effect>& levels, int64_t level) {
    const Node container = Child(Extensions::fxTemplateContainerName);
    const Effect* effect = core::EntryOfLevel(levels, level);
    // Without a container, an entry for this level or a thumbnail in it, false sends Draw on to
    // the plain icon.
    if (!container || !effect || !effect->Thumbnail) return false;
    const auto show = [container](const AssetLoad<SceneObject>& load) {
      // The load may have failed, or the container may be gone by the time it ends; either way
      // nothing is shown.
      if (!load.Result() || !container) return;
      Node(load.Result()).ScaleFitToParent();
      container.SetActive(true);
    };
    // The handle is kept so that the next Draw can release this load. True means that loading has
    // started, not that the thumbnail is there.
    thumbnailLoad = PerRun<Catalog>().Instantiate(effect->Thumbnail.Address(), container).Then(this, show);
    return true;
  }

  void DrawDecal(const Node& decal, const std::string& key) {
    if (!key.empty()) {
      // A decal is its own display and its own image, so it becomes visible when its sprite
      // arrives.
      DrawTexture(decal, decal, key);
    } else if (decal.Get<ui::SetSpriteFromLibrary>()) {
      // Only one that a drawing has shown: any other belongs to the template.
      decal.SetActive(false);
    }
  }

  void DrawIcon(const Icons::SpriteDetails& sprite) {
    const Node icon = Child("[Reward]");
    if (!icon) return;
    wanted.push_back(icon);
    const auto show = [this, icon] {
      // An icon that is already visible only needed its new sprite. Otherwise the rest is hidden
      // first and the icon shown last, since the icon may itself be a child of the container that
      // is being hidden.
      if (!IsWanted(icon) || icon->IsActive()) return;
      Extensions::HideContainerContents(View());
      icon.SetActive(true);
    };
    icon.SetSpriteFromSpriteLibrary(sprite.LibraryName, sprite.SpriteName, {this, show});
  }

  std::vector<Handle<SceneObject>> wanted;
  LoadHandle thumbnailLoad;
};

DEFINE_CLASS(RewardDrawing, "RewardDrawing");

}  // namespace

void Extensions::SetRewardSprite(Handle<SceneObject> object, std::string_view currencyType,
                                 const std::string& currencyDetail, std::string_view displayID, int64_t displayLevel) {
  // A currency name that yields no type still reaches Draw, which then only clears the earlier
  // drawing.
  object->GetOrAdd<RewardDrawing>()->Draw(Icons::Currency(currencyType).type, currencyDetail, displayID, displayLevel);
}

void Extensions::SetRewardSprite(Handle<SceneObject> object, CurrencyType currencyType,
                                 const std::string& currencyDetail, std::string_view displayID) {
  // Takes no level, so it shows the highest one. The enum goes through its name because the shared
  // path parses text.
  SetRewardMaxLevelSprite(object, EnumName(currencyType), currencyDetail, displayID);
}

void Extensions::SetRewardMaxLevelSprite(Handle<SceneObject> object, std::string_view currencyType,
                                         const std::string& currencyDetail, std::string_view displayID) {
  const std::optional<CurrencyType> type = Icons::Currency(currencyType).type;
  object->GetOrAdd<RewardDrawing>()->Draw(type, currencyDetail, displayID, HighestLevel(type, currencyDetail));
}

void Extensions::HideContainerContents(const ui::ViewController& view) {
  const Node container = view.Child("[Reward Container]");
  if (!container) return;
  // Switches off all direct children, so a caller has to activate its own display after this call
  // and not before.
  for (const Handle<SceneObject>& display : container->Children()) display->SetActive(false);
}

}  // namespace tilehaven::views
