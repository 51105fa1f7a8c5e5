/*
 * Chooses the sprite library and sprite name that stand for a currency. A currency is parsed from
 * its name, and one without a type yields no details and an empty sprite name. GetSpriteDetails
 * first looks for a display icon of the given id and otherwise combines GetLibraryName with
 * GetSpriteName.
 */
#include "ui/sprites/currency_type_to_currency_sprite.h"

#include <algorithm>

#include "base/enum_names.h"
#include "base/log.h"
#include "model/player/game_currency.h"
#include "ui/sprites/sprite_library.h"

namespace tilehaven::ui {

using enum model::CurrencyType;

// A name from the server that this client does not know must cost only its own icon, not the rest of the screen.
CurrencyTypeToCurrencySprite::Currency::Currency(std::string_view name) {
  // No name at all is not worth a warning; the type stays unset, as it does for an unknown name.
  if (name.empty()) return;
  type = TryParseEnum<model::CurrencyType>(name);
  if (!type) log::Warning("Unknown currency type {0}: its icon is left empty", name);
}

std::string CurrencyTypeToCurrencySprite::GetSpriteName(Currency currency, std::string_view detail) {
  if (!currency.type) return {};
  switch (*currency.type) {
    case BORDER:
      // Borders and avatars are named by the detail: "gold" gives "gold_1" for a border and "gold"
      // for an avatar. The types below have one fixed icon and ignore it.
      return std::string(detail) + "_1";
    case AVATAR:
      return std::string(detail);
    case RANDOM_AVATAR:
      return "random_avatar";
    case CASH_GEMS:
    case GEMS:
      return "gems_icon";
    case CHIPS:
    case SYSTEM_CHIPS:
      return "chips_icon";
    case STAMINA:
    case STAMINA_PERCENT:
      return "energy_icon";
    case CHIP_BOOST_TOKEN:
      return "winboost_icon";
    case RATING:
    case TOURNAMENT_POINTS_KOM:
      return "rating_icon";
    case INSURANCE_TOKEN:
      return "insurance_icon";
    case MATCH_EFFECT_WIN:
    case MATCH_EFFECT_DISCARD:
    case MATCH_EFFECT_KONG:
    case TABLE_DESIGN_EDGE:
    case TABLE_DESIGN_TOP:
    case FRAME_BACKING:
    case TILE_BACKING:
      return "customizable_icon";
    case SMALL_MARY_TOKEN:
      return "small_mary_token_icon";
    case PRIVATE_ROOM_KEY:
      return "private_room_key_icon";
    default:
      // A known type without an icon gives an empty name, the same as an unknown currency.
      return {};
  }
}

std::string CurrencyTypeToCurrencySprite::GetLibraryName(Currency currency) {
  // Comparing an unset type with a value is simply false, so an unknown currency falls through to
  // the general library.
  if (currency.type == AVATAR || currency.type == RANDOM_AVATAR) return AvatarLibrary;
  return currency.type == BORDER ? BorderFrameLibrary : LibraryName;
}

auto CurrencyTypeToCurrencySprite::GetSpriteDetails(Currency currency, std::string_view detail,
                                                    std::string_view displayId) -> std::optional<SpriteDetails> {
  if (!currency.type) return std::nullopt;
  const Handle<SpriteLibrary> displayIcons = SpriteLibrary::GetLibrary(RewardDisplayIconsLibrary);
  // An id that the display library has takes precedence over the currency's own icon. If the
  // library is not there or lacks the id, the choice falls back to the type.
  if (displayIcons && std::ranges::count(displayIcons->SpriteNames(), displayId) > 0) {
    return SpriteDetails{RewardDisplayIconsLibrary, std::string(displayId)};
  }
  return SpriteDetails{GetLibraryName(currency), GetSpriteName(currency, detail)};
}

std::string CurrencyTypeToCurrencySprite::GetDetailedSpriteName(Currency currency, std::string_view detail,
                                                                std::string_view displayId) {
  // An unknown currency has no details, and the default ones stand in, so the caller gets an empty
  // name.
  return GetSpriteDetails(currency, detail, displayId).value_or(SpriteDetails()).SpriteName;
}

}  // namespace tilehaven::ui
