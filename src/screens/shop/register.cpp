/*
 * Makes the shop known to the engine in one call: its screens and mail screens, its settings
 * asset, and the components that its views are built from.
 */
#include "screens/shop/register.h"

#include "engine/registries.h"
#include "screens/shop/mail/mail_rewards_summary_screen.h"
#include "screens/shop/mail/mailbox_screen.h"
#include "screens/shop/price_tag.h"
#include "screens/shop/shop_items.h"
#include "screens/shop/shop_layouts.h"
#include "screens/shop/shop_popups.h"
#include "screens/shop/shop_screen.h"
#include "screens/shop/shop_settings.h"

namespace tilehaven::screens {

void RegisterShopScreens(engine::Registries& registries) {
  ShopScreenController::Register(registries);
  ShopItemPopupScreenController::Register(registries);
  ShopPurchaseSummaryScreenController::Register(registries);
  RandomRewardSummaryScreenController::Register(registries);
  ShopTransactionScreenController::Register(registries);
  IAPPopupScreenController::Register(registries);
  MailboxScreenController::Register(registries);
  MailRewardsSummaryScreenController::Register(registries);
  registries.assets.Add<ShopSettings>();
  // BaseShopItem and BaseShopLayout are left out because they are abstract: each has a pure
  // virtual method, so no object of theirs can be made. A new kind of item or layout needs its own
  // entry here.
  registries.components.Add<PriceTagViewController, DefaultShopItem, ShortShopItem, BannerShopItem, PopupShopItem,
                            FixedGridShopLayout, SnapScrollShopLayout, SnapScrollPage, ShopScrollController>();
}

}  // namespace tilehaven::screens
