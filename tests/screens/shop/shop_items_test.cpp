/*
 * Checks what a shop item draws from its offer: price tag, title, bonus line, time left, bundle
 * picture and greyed-out state. A test fills the offer list, OpenShop sends it and opens a shop
 * with a single category, and the test reads labels by paths that start with the offer's id. Offer
 * returns a shared record, so a test can still set cost, stock or expiry before sending, or change
 * them later and send again. The last test opens no shop and calls the text helpers directly.
 */
#include "screens/shop/shop_items.h"

#include "engine/canvas/image.h"
#include "engine/render/sprite.h"
#include "screens/shop/shop_screen.h"
#include "screens/shop/shop_test.h"
#include "screens/shop/shop_texts.h"
#include "services/localization/localizable.h"
#include "sim/doubles/vendors/vendor_doubles.h"

namespace tilehaven::screens {
namespace {

// A bare JSON member without outer braces, spliced into display strings with Format. Those strings
// double their own braces, so {{ and }} come out as single ones while {0} takes this text.
constexpr const char* PICTURE =
    R"("spriteInfo": {"spriteName": "chips_large", "offset": {"x": 0, "y": 0}, "scale": 1})";

// The name is built before the tag is moved into its field; in the other order it would read a
// moved-from string.
ShopCategory Category(std::string tag, std::string item) {
  ShopCategory category;
  category.categoryName = "shop.category." + tag;
  category.categoryTag = std::move(tag);
  category.categoryBtnRef = engine::TemplateRef("shop/category_button");
  category.shopLayoutRef = engine::TemplateRef("shop/grid_layout");
  category.shopItemRef = engine::TemplateRef(std::move(item));
  return category;
}

class ShopItems : public test::ShopTest {
 protected:
  ShopItems() { LogIn(); }

  // An offer needs the chips tag to appear here, as that is the one category. The 1.5 seconds let
  // the screen get past its loading before a test reads it.
  void OpenShop(std::string item = "shop/item_short") {
    SendOffers();
    screen = Open<ShopScreenController>({.shopCategories = {Category("chips", std::move(item))}});
    RunSeconds(1.5);
  }
  // Tells whether the object exists, not whether it can be seen: the lookup finds inactive objects
  // too.
  bool Has(const std::string& id) const { return bool(screen->Owner().FindDescendant(id)); }

  Handle<ShopScreenController> screen;
};

// Zero chips and a watched ad both read FREE without a currency icon. A price in cents names its
// currency in the text, so it has no icon either.
TEST_F(ShopItems, PriceTagsShowTheCost) {
  const struct {
    const char* type;
    int64_t amount;
    const char* shown;
    bool icon;
  } cases[] = {{"CHIPS", 5000, "5000", true},
               {"CHIPS", 0, "FREE", false},
               {"ADS_WATCHED", 1, "FREE", false},
               {"USCENTS", 199, "USD $1.99", false},
               {"GEMS", 40, "40", true}};
  int n = 0;
  for (const auto& c : cases) {
    const auto offer = Offer(Format("P{0}", n++), {"chips"}, Format(R"({{"displayTitle": "chips", {0}}})", PICTURE));
    offer->exchange->costType = c.type;
    offer->exchange->costAmount = c.amount;
  }
  OpenShop();
  // The ids are counted from P0 again, so both loops must walk the cases in the same order.
  n = 0;
  for (const auto& c : cases) {
    const std::string id = Format("P{0}", n++);
    EXPECT_EQ(TextOf(id + "/[Price Label]"), c.shown) << id;
    EXPECT_EQ(person.Sees(id + "/[Currency Graphic]"), c.icon) << id;
  }
  Screenshot("shop_prices");
}

TEST_F(ShopItems, ShortItemsShowTitleAndBonus) {
  Offer("PACK", {"chips"}, Format(R"({{"displayTitle": "chips", "packIncrementBonus": 0.1, {0}}})", PICTURE),
        {{"CHIPS", 1100}});
  Offer("GEMS", {"chips"}, R"({"displayTitle": "gems"})", {{"CASH_GEMS", 30}});
  Offer("NOTED", {"chips"}, R"({"displayTitle": "gems", "displayBody": "Best value"})", {{"CASH_GEMS", 300}});
  OpenShop();
  EXPECT_EQ(TextOf("PACK/[Item Label]"), "1100 Chips");
  // The bonus is part of the 1100 chips, not on top of them: with an increment of 0.1 the base is
  // 1100 / 1.1 = 1000, which leaves 100.
  EXPECT_EQ(TextOf("PACK/[Bonus Label]"), "1000+100");
  EXPECT_EQ(TextOf("GEMS/[Item Label]"), "30 Gems");
  EXPECT_FALSE(person.Sees("GEMS/[Bonus Label]"));
  EXPECT_EQ(TextOf("NOTED/[Bonus Label]"), "Best value");
  Photograph("shop_short_items", [this] {
    for (const auto& item : screen->Owner().FindAllInChildren<BaseShopItem>()) {
      // An equal copy of the item's own record runs SetExchange again without changing what the
      // item offers.
      item->SetExchange(MakeShared<BaseShopItem::PlayerExchange>(*item->Exchange()));
    }
  });
}

TEST_F(ShopItems, ABannerThatSoldOutGoesUnlessItSticks) {
  Offer("GONE", {"chips"}, R"({"displayTitle": "x"})")->purchaseRemaining = 0;
  Offer("STUCK", {"chips"}, R"({"displayTitle": "x", "sticky": true})")->purchaseRemaining = 0;
  const auto timed = Offer("TIMED", {"chips"}, R"({"displayTitle": "x"})");
  timed->expiry = hub->GetServerTime() + TimeSpan::FromSeconds(30);
  OpenShop("shop/item_banner");
  EXPECT_FALSE(Has("GONE"));
  EXPECT_TRUE(person.Sees("STUCK/[Disabled]"));
  // GONE was offered first but takes up no holder, so STUCK moves into the first one.
  EXPECT_EQ(screen->Owner().FindDescendant("STUCK")->Parent()->Name(), "[Item Holder 00]");
  // OpenShop has used up about 1.5 of the 30 seconds, so the text is in the twenties.
  EXPECT_THAT(TextOf("TIMED/[Bundle Time Left]"), testing::MatchesRegex("2[0-9]s left"));
  Screenshot("shop_banners");
  RunSeconds(30);
  EXPECT_FALSE(Has("TIMED"));

  // The sticky item on offer again is no longer greyed out.
  offers[1]->purchaseRemaining = 1;
  // Index 1 is STUCK, the second offer added. Its new stock reaches the shop only when the list is
  // sent again.
  SendOffers();
  EXPECT_TRUE(person.Sees("STUCK"));
  EXPECT_FALSE(person.Sees("STUCK/[Disabled]"));
}

TEST_F(ShopItems, APriceTagWithoutACostComesBackWithOne) {
  const auto offer = Offer("FREEBIE", {"chips"}, R"({"displayTitle": "chips"})");
  offer->exchange->costType = "";
  OpenShop();
  EXPECT_FALSE(person.Sees("FREEBIE/[Price Tag]"));
  // The new cost goes into a fresh copy, so it can't reach the item early through the old exchange
  // object; the refresh has to bring it.
  offer->exchange = MakeShared<model::CurrencyExchange>(*offer->exchange);
  offer->exchange->costType = "GEMS";
  SendOffers();
  EXPECT_TRUE(person.Sees("FREEBIE/[Price Tag]"));
  EXPECT_EQ(TextOf("FREEBIE/[Price Label]"), "20");
}

TEST_F(ShopItems, AnUnknownCurrencyCostsOnlyItsOwnIcon) {
  Offer("ODD", {"chips"}, R"({"displayTitle": "chips"})")->exchange->costType = "LANTERN_COIN";
  Offer("PLAIN", {"chips"}, R"({"displayTitle": "gems"})", {{"CASH_GEMS", 30}});
  test::AllowErrors("Unknown currency type LANTERN_COIN");
  OpenShop();
  EXPECT_EQ(TextOf("ODD/[Price Label]"), "20");
  // Neither the amount nor the 500 chips are set in this test: they are what Offer fills in by
  // default.
  EXPECT_EQ(TextOf("ODD/[Item Label]"), "500 Chips");
  EXPECT_EQ(TextOf("PLAIN/[Item Label]"), "30 Gems");
}

TEST_F(ShopItems, BundlePicturesAreDrawnPerLanguage) {
  SetLanguage("loc_tw");
  Offer(
      "STARTER_BUNDLE", {"bundle", "chips"},
      R"({"displayName": 1, "spriteInfo": {"spriteName": "starter_bundle", "offset": {"x": 4, "y": 8}, "scale": 2}})");
  OpenShop("shop/item_banner");
  const auto picture = screen->Owner().FindDescendant("starter_bundle");
  ASSERT_TRUE(picture);
  RunSeconds(0.5);
  // The library draws a gift for a name that it lacks; the Taiwanese bundle picture is a chest.
  EXPECT_EQ(picture->Get<engine::Image>()->GetSprite(), catalog.LoadNow<engine::Sprite>("art/shop/chest"));
  // The offset becomes the anchored position with a depth of 0, and the single scale number
  // becomes the local scale.
  EXPECT_EQ(picture->AnchoredPosition(), engine::Vec3(4, 8, 0));
  EXPECT_EQ(picture->LocalScale(), engine::Vec3(2));
}

using ShopTexts = test::UiTest;

// From a day upwards only whole days are told, so 27 hours read as 1 day. Below that, leading
// units that are zero are left out: 61 seconds have no hours part.
TEST_F(ShopTexts, TimeLeftAndReturnTexts) {
  const struct {
    TimeSpan left;
    const char* text;
  } cases[] = {{TimeSpan::FromHours(27), "1 days left"},
               {TimeSpan::FromSeconds(2 * 3600 + 5 * 60 + 9), "2h 5m 9s left"},
               {TimeSpan::FromSeconds(42), "42s left"},
               {TimeSpan::FromSeconds(61), "1m 1s left"}};
  for (const auto& [left, text] : cases) EXPECT_EQ(shop_texts::GetExpiryText(left), text);
  // The stem drops what stands around the pack's kind and comes out in lower case. A demotion pack
  // also gains a prefix that a recovery pack doesn't have.
  EXPECT_EQ(shop_texts::KeyStem("X_RECOVERY_PACK_2"), "recovery_pack");
  EXPECT_EQ(shop_texts::KeyStem("Gold_Demotion_Pack"), "iap_demotion_pack");
  // Chips are named ahead of gems even when the gems come first in the list.
  EXPECT_EQ(shop_texts::FormatReturnString({{"CASH_GEMS", 5}, {"CHIPS", 500}}), "500 Chips");
  EXPECT_EQ(shop_texts::FormatReturnString({}), "");
  // One form for every price in cents, a whole dollar included.
  for (const auto& [cents, text] : {std::pair{199, "USD $1.99"}, {100, "USD $1.00"}, {123456, "USD $1,234.56"}}) {
    EXPECT_EQ(shop_texts::FormatCostString("USCENTS", cents), text);
    // An id that the store doesn't know falls back on the price in cents, in the same form as
    // above.
    EXPECT_EQ(shop_texts::StorePrice("NOT_IN_THE_STORE", cents), text);
  }
  EXPECT_EQ(shop_texts::FormatCostString(std::nullopt, 199), "");
}

}  // namespace
}  // namespace tilehaven::screens
