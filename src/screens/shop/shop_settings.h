// The shop's categories, as content groups them: each names a tag of the server's exchanges and the three templates
// that show it (a button, a layout and an item view). Settings assets register themselves by name while enabled.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/callback.h"
#include "base/ordered_map.h"
#include "engine/content/asset.h"
#include "engine/content/asset_ref.h"

namespace tilehaven::screens {

class ShopCategory {
  DECLARE_STRUCT(ShopCategory);

  // A localisation key; also the key of the category's loaded templates.
  const std::string& CategoryName() const { return categoryName; }
  // The exchange category that it shows.
  const std::string& CategoryTag() const { return categoryTag; }
  const engine::TemplateRef& CategoryBtnRef() const { return categoryBtnRef; }
  const engine::TemplateRef& ShopLayoutRef() const { return shopLayoutRef; }
  const engine::TemplateRef& ShopItemRef() const { return shopItemRef; }

  bool operator==(const ShopCategory& other) const {
    return categoryName == other.categoryName && categoryTag == other.categoryTag;
  }

  std::string categoryName;
  std::string categoryTag;
  engine::TemplateRef categoryBtnRef;
  engine::TemplateRef shopLayoutRef;
  engine::TemplateRef shopItemRef;
};

class ShopSettings final : public engine::Asset {
  DECLARE_CLASS(ShopSettings, Asset);

  // By name, every enabled settings asset.
  static OrderedMap<std::string, Handle<ShopSettings>>& AllShopSettings();
  // Asset after asset, in the registry's order.
  static std::vector<ShopCategory> GetAllShopCategories();
  // Copies every settings asset of the label, so that the copies register; `onCompleted` comes in success and failure.
  static void RegisterShopSettings(std::string_view label, Callback<> onCompleted);

  const std::vector<ShopCategory>& Categories() const { return categories; }
  const std::string& ShopSettingsName() const { return shopSettingsName; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::string shopSettingsName;
  bool verbose = false;
  bool DownloadDependencies = true;
  std::vector<ShopCategory> categories;
};

}  // namespace tilehaven::screens
