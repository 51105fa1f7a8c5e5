// The shop over the server's currency exchanges: one layout per category of the shop settings, one item view per
// exchange, one category shown at a time. A click on an item is reported; the graphs decide what it buys.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/shop/shop_controller.h"
#include "engine/content/load_handle.h"
#include "engine/routines/routine.h"
#include "screens/shop/shop_settings.h"
#include "ui/screen/screen.h"

namespace tilehaven::engine {
struct Registries;
}

namespace tilehaven::screens {

class BaseShopCategoryBtn;
class BaseShopItem;
class BaseShopLayout;

struct ShopScreenOption {
  std::vector<ShopCategory> shopCategories;
  // Exchange id, title and cost, for an exchange of "bundle" or "time_limited".
  Callback<std::string, std::string, std::string> onSelectedBundle;
  // Exchange id, what it gives and cost, for any other.
  Callback<std::string, std::string, std::string> onSelectedItem;
  Callback<> onClose;
};

class ShopScreenController final : public ui::Screen<ShopScreenController, ShopScreenOption> {
  DECLARE_CLASS(ShopScreenController, Screen);

  using ShopScreenOption = screens::ShopScreenOption;

  static constexpr std::string_view TEMPLATE_NAME = "Shop Screen";
  static void Register(engine::Registries& registries);

  void RefreshShop();

  const ShopCategory& SelectedCategory() const { return selectedCategory; }
  Handle<BaseShopLayout> CurrentLayout() const { return currentLayout; }

 private:
  using Templates = std::map<std::string, engine::AssetLoad<engine::SceneObject>>;

  ui::TransitionStyle Transition() const override { return ui::TransitionStyle::Dialog(); }
  void OnFirstRun() override;
  void OnFrame() override;
  void OnDestroy() override;
  void Fill() override;
  void Bind() override;

  void OnTemplateLoaded(const ShopCategory& category, int kind, const engine::AssetLoad<engine::SceneObject>& load);
  void SetupShop();
  bool SetupShopLayouts();
  void SetupCategoryBtns();
  void SetupShopWindow();
  void StopLayoutSwitch();
  void SetupBundleBtnBadge();
  bool CheckRewardAdsAvailability(int purchaseRemaining) const;
  std::optional<ShopCategory> GetFirstCategoryBtn() const;
  void RenderShopWindow();
  engine::Routine PopulateShopWindow(Handle<BaseShopLayout> layout);
  void CategoryBtnClicked(const ShopCategory& category);
  void ShopItemBtnClicked(Shared<model::CurrencyExchange> exchange);
  Handle<BaseShopItem> AddItem(const ShopCategory& category, BaseShopLayout& layout,
                               const Shared<core::ShopController::PlayerExchange>& offer);
  void ReleaseAll();

  ShopCategory selectedCategory;
  Handle<BaseShopLayout> currentLayout;
  engine::RoutineHandle loadingRoutine;
  Handle<BaseShopLayout> loadingLayout;
  Templates itemsOpHandles, layoutsOpHandles, catBtnOpHandles;
  OrderedMap<std::string, Handle<BaseShopLayout>> shopLayouts;
  OrderedMap<std::string, Handle<BaseShopCategoryBtn>> buttonCategories;
  int pendingLoads = 0;
  // Tells the loads of an earlier option from those of the current one.
  int fillRound = 0;
  bool setUp = false;
  bool subscribed = false;
};

// The button of one category.
class BaseShopCategoryBtn : public ui::UIViewController {
  DECLARE_CLASS(BaseShopCategoryBtn, UIViewController);

  const std::string& Label() const { return label; }
  void SetLabel(std::string value);
  void UpdateLabel();
  void DisplayBadge(bool visible);
  void SelectBtn();
  void UnselectBtn();

  Handle<engine::SceneObject> BtnLabel, BtnUnselectedLabel, RedDotBadge;

 protected:
  void OnFirstRun() override;

 private:
  std::string label;
};

class DefaultCategoryBtn final : public BaseShopCategoryBtn {
  DECLARE_CLASS(DefaultCategoryBtn, BaseShopCategoryBtn);
};

}  // namespace tilehaven::screens
