// The avatars that a player can own but not wear.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/cosmetics/asset_map.h"

namespace tilehaven::core {

class UnequippableCustomizablesMap final : public AssetMap<UnequippableCustomizablesMap> {
  DECLARE_CLASS(UnequippableCustomizablesMap, engine::Asset);

  static constexpr std::string_view CatalogKey = "Unequippable Customizables Map";

  std::vector<std::string> unequippableAvatarsList;
};

}  // namespace tilehaven::core
