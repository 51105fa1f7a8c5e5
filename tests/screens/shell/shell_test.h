// The fixture of the menus' tests: a hub with a scripted server, and every class of the screens registered.
#pragma once

#include <functional>

#include "core/records/asset_config.h"
#include "engine/render/display.h"
#include "fixtures/core/core_test.h"
#include "screens/register.h"
#include "views/register.h"

namespace tilehaven::test {

class ShellTest : public CoreTest {
 protected:
  ShellTest() {
    views::RegisterViews(registries);
    screens::RegisterScreens(registries);
    catalog.LoadAll<engine::Asset>("asset_records");
    catalog.LoadAll<engine::Asset>("shop_records");
    core::AssetConfig::RegisterAllAssetConfigs("asset_configs");
    Settle();
  }

  // In English at 16:9 and in Chinese at 4:3. `refill` rewrites what code has filled.
  void Photograph(const std::string& name, const std::function<void()>& refill = {}) {
    const auto take = [&](std::string_view language, const std::string& file, int width, int height) {
      SetLanguage(language);
      engine::Display::SetSize(width, height);
      if (refill) refill();
      Settle();
      Screenshot(file, width, height);
    };
    take("loc_cn", name + "_cn", 1024, 768);
    take("loc_en", name, 1280, 720);
  }

  // Switches on what the default content hides.
  static void Offer(const ui::ViewController& view, std::initializer_list<std::string_view> names) {
    for (const std::string_view name : names) view.Owner().FindDescendant(name)->SetActive(true);
  }
};

}  // namespace tilehaven::test
