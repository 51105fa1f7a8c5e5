// The views of one exchange that the server offers: pictures, title, bonus, price, promotion, time left. Everything
// they show comes from the exchange and its display JSON; a kind is chosen by the category's item template.
#pragma once

#include "base/shared.h"
#include "core/shop/shop_controller.h"
#include "model/json_tree/json_node.h"
#include "ui/screen/view_controller.h"

namespace tilehaven::screens {

class PriceTagViewController;

class BaseShopItem : public ui::UIViewController {
  DECLARE_CLASS(BaseShopItem, UIViewController);

  using PlayerExchange = core::ShopController::PlayerExchange;

  const Shared<PlayerExchange>& Exchange() const { return exchange; }
  // A record other than the one held is set up at once, or when the view starts.
  void SetExchange(Shared<PlayerExchange> value);
  // Empty until a set-up has parsed the display data.
  const Shared<model::NimbraJSON::JSONClass>& ItemDetails() const { return itemDetails; }

 protected:
  BaseShopItem() = default;

  void OnFirstRun() override;
  void SetupItem();
  virtual void DoSetupItem() = 0;

  const model::CurrencyExchange& Definition() const { return *exchange->exchange; }
  Handle<PriceTagViewController> PriceTag() const;
  // The title key part, without "shop.item.".
  std::string TitlePart() const;
  // Copies "[Item Graphic]" for `spriteInfo`, or for each of `spritesInfo`; `placed` moves and scales them.
  void AddGraphics(bool placeSingle);
  void ShowHot();
  void ShowPromotion();

  Shared<PlayerExchange> exchange;
  Shared<model::NimbraJSON::JSONClass> itemDetails;

 private:
  void AddGraphic(const Shared<model::NimbraJSON::JSONNode>& info, bool placed);
};

// Pictures, price and the hot marker.
class DefaultShopItem : public BaseShopItem {
  DECLARE_CLASS(DefaultShopItem, BaseShopItem);

  void SetNotifyBadge(bool active);
  // Whole seconds above zero; else the price again.
  void SetCooldownPriceButton(int seconds);

 protected:
  void DoSetupItem() override;
};

// With a title and a bonus.
class ShortShopItem final : public DefaultShopItem {
  DECLARE_CLASS(ShortShopItem, DefaultShopItem);

 private:
  void DoSetupItem() override;
};

// With a promotion, the time left, a sold-out state and, for the rewarded ad, its cool-down.
class BannerShopItem final : public DefaultShopItem {
  DECLARE_CLASS(BannerShopItem, DefaultShopItem);

  bool setup = false;
  bool showExpiryOnly = true;
  bool showCoolDownOnly = false;
  bool refresh = false;

 private:
  void DoSetupItem() override;
  void OnFrame() override;
  void UpdateTimeLeft();
  void UpdateCoolDownLeft();
  void RefreshButtonState();
  bool Sticky() const;
};

// The item of the item popup.
class PopupShopItem final : public BaseShopItem {
  DECLARE_CLASS(PopupShopItem, BaseShopItem);

  bool setup = false;

 private:
  void DoSetupItem() override;
  void OnFrame() override;
  void WriteTimeLeft();
};

}  // namespace tilehaven::screens
