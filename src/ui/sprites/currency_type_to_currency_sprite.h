// Names the icon of a currency, and the sprite library that holds it. It loads nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tilehaven::model {
enum class CurrencyType;
}

namespace tilehaven::ui {

class CurrencyTypeToCurrencySprite {
 public:
  static inline const std::string LibraryName = "Resource Icons";
  static inline const std::string AvatarLibrary = "Profile Pictures";
  static inline const std::string BorderFrameLibrary = "Border Frames";
  static inline const std::string RewardDisplayIconsLibrary = "Reward Display Icons";

  // A currency type, by value or by name. An empty name is no type, and so is an unknown one, with a warning.
  struct Currency {
    Currency(std::nullopt_t) {}
    Currency(model::CurrencyType type) : type(type) {}
    Currency(std::optional<model::CurrencyType> type) : type(type) {}
    Currency(std::string_view name);
    Currency(const char* name) : Currency(std::string_view(name)) {}
    Currency(const std::string& name) : Currency(std::string_view(name)) {}
    Currency(const std::optional<std::string>& name) : Currency(name.value_or("")) {}

    std::optional<model::CurrencyType> type;
  };

  struct SpriteDetails {
    std::string LibraryName;
    std::string SpriteName;
  };

  // Empty for a type that has no icon, for which a library gives its default sprite.
  static std::string GetSpriteName(Currency currency, std::string_view detail = {});
  static std::string GetLibraryName(Currency currency);

  // A display id that is a key of the display icons takes the place of the type's own icon. Nothing without a type.
  static std::optional<SpriteDetails> GetSpriteDetails(Currency currency, std::string_view detail,
                                                       std::string_view displayId);
  static std::string GetDetailedSpriteName(Currency currency, std::string_view detail, std::string_view displayId);
  static std::string GetDetailedLibraryName(Currency currency) { return GetLibraryName(currency); }
};

}  // namespace tilehaven::ui
