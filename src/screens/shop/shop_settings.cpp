/*
 * Keeps a per-run registry of settings assets and flattens it into one list of categories. Loading
 * a label clones the loaded assets; an asset that is enabled prunes its blank categories, starts
 * the downloads of their templates and enters itself under its name, and one that is disabled
 * takes itself out. The list is built afresh at each call, so it follows whatever is registered at
 * that moment.
 */
#include "screens/shop/shop_settings.h"

#include <algorithm>

#include "base/log.h"
#include "base/run_state.h"
#include "engine/content/catalog.h"

namespace tilehaven::screens {

DEFINE_CLASS(ShopCategory, "ShopCategory", FIELD(categoryName), FIELD(categoryTag), FIELD(categoryBtnRef),
             FIELD(shopLayoutRef), FIELD(shopItemRef));
DEFINE_CLASS(ShopSettings, "Nimbra.Tilehaven.UI.ShopSettings", FIELD(shopSettingsName), FIELD(verbose),
             FIELD(DownloadDependencies), FIELD(categories));

OrderedMap<std::string, Handle<ShopSettings>>& ShopSettings::AllShopSettings() {
  return PerRun<OrderedMap<std::string, Handle<ShopSettings>>>();
}

std::vector<ShopCategory> ShopSettings::GetAllShopCategories() {
  std::vector<ShopCategory> all;
  for (const auto& [name, settings] : AllShopSettings()) {
    if (settings) all.insert(all.end(), settings->categories.begin(), settings->categories.end());
  }
  return all;
}

void ShopSettings::RegisterShopSettings(std::string_view label, Callback<> onCompleted) {
  const auto load = PerRun<engine::Catalog>().LoadAll<ShopSettings>(label);
  load.Then({NO_OWNER, [onCompleted](const engine::LabelLoad<ShopSettings>& done) {
               if (done.Succeeded()) {
                 // The clones are made before the load is released below. A failed load skips only
                 // this loop: it is still released, and the caller still hears of completion.
                 for (const Shared<ShopSettings>& settings : done.Result()) PerRun<engine::Catalog>().Clone(settings);
               }
               done.Release();
               onCompleted();
             }});
}

void ShopSettings::OnEnable() {
  // Only an entry with neither name nor tag goes; one with just a tag stays. Pruning comes first
  // so that dropped entries start no downloads.
  std::erase_if(categories, [](const ShopCategory& category) {
    return category.categoryName.empty() && category.categoryTag.empty();
  });
  if (DownloadDependencies) {
    for (const ShopCategory& category : categories) {
      for (const engine::TemplateRef* ref :
           {&category.categoryBtnRef, &category.shopItemRef, &category.shopLayoutRef}) {
        if (*ref) PerRun<engine::Catalog>().DownloadDependencies(ref->Address());
      }
    }
  }
  // A second asset of the same name replaces the first in the registry.
  AllShopSettings()[shopSettingsName] = this;
  if (verbose) log::Info("ShopSettings {0} registered", shopSettingsName);
}

void ShopSettings::OnDisable() {
  // The identity check protects a replacement: if A and then B register as "main", disabling A
  // leaves B's entry in place.
  if (AllShopSettings().ValueOr(shopSettingsName) == this) {
    AllShopSettings().Remove(shopSettingsName);
    if (verbose) log::Info("ShopSettings {0} unregistered", shopSettingsName);
  }
  if (verbose) log::Info("ShopSettings {0} destroyed", shopSettingsName);
}

}  // namespace tilehaven::screens
