/*
 * Runs the whole shop screen: sorting offers into categories, switching and paging, refreshing
 * while open, the rewarded ad item, shared settings and the periodic request for offers. Tests
 * fill the offers list and OpenShop sends it before opening, so the first layout is built from it;
 * later changes take effect with another SendOffers. Selections and closing are written to heard,
 * or drive a state graph. Many checks depend on timing, as a category change hides the items
 * behind a cover for about a second.
 */
#include "screens/shop/shop_screen.h"

#include "engine/canvas/controls/button.h"
#include "screens/shop/price_tag.h"
#include "screens/shop/shop_items.h"
#include "screens/shop/shop_layouts.h"
#include "screens/shop/shop_test.h"
#include "services/ads/admob_manager.h"
#include "sim/doubles/vendors/vendor_doubles.h"

namespace tilehaven::screens {
namespace {

using testing::ElementsAre;

// Name and tag are separate: the tag picks the offers, while the name also names the category's
// layout object, which ItemsOf relies on.
ShopCategory Category(std::string name, std::string tag, std::string item = "shop/item_short") {
  ShopCategory category;
  category.categoryName = std::move(name);
  category.categoryTag = std::move(tag);
  category.categoryBtnRef = engine::TemplateRef("shop/category_button");
  category.shopLayoutRef = engine::TemplateRef("shop/grid_layout");
  category.shopItemRef = engine::TemplateRef(std::move(item));
  return category;
}

class Shop : public test::ShopTest {
 protected:
  Shop() { LogIn(); }

  // Writes a selection down as one line, such as "bundle WATCH_AD_FOR_REWARDS: Mystery Gift for
  // 1". The kind is captured by value because the callback outlives this call.
  Callback<std::string, std::string, std::string> Note(std::string kind) {
    return {hub.Get(), [this, kind](const std::string& id, const std::string& text, const std::string& cost) {
              heard.push_back(Format("{0} {1}: {2} for {3}", kind, id, text, cost));
            }};
  }

  // The running time is longer than the loading cover, so the first category is on view when this
  // returns.
  Handle<ShopScreenController> OpenShop(std::vector<ShopCategory> categories) {
    SendOffers();
    screen = Open<ShopScreenController>({.shopCategories = std::move(categories),
                                         .onSelectedBundle = Note("bundle"),
                                         .onSelectedItem = Note("item"),
                                         .onClose = Hear("closed")});
    RunSeconds(1.5);
    return screen;
  }

  // The ids of the items in a category's layout, in order.
  std::vector<std::string> ItemsOf(const std::string& name) const {
    std::vector<std::string> ids;
    const auto layout = screen->Owner().FindDescendant(name + " Layout")->Get<BaseShopLayout>();
    // An item handle that no longer points to anything is listed as gone, so a stale entry fails
    // the comparison instead of crashing the test.
    for (const auto& item : layout->Items()) ids.push_back(item ? item->Owner().Name() : "gone");
    return ids;
  }
  // The id must exist, as the result of the lookup is dereferenced unchecked. Inactive items are
  // found as well, which the paging tests need.
  engine::SceneObject& Item(const std::string& id) const { return *screen->Owner().FindDescendant(id); }
  std::string Holder(const std::string& id) const { return Item(id).Parent()->Name(); }

  Handle<ShopScreenController> screen;
};

TEST_F(Shop, ReportsABundleAndAnItemToTheGraph) {
  Offer("STARTER_BUNDLE", {"bundle"}, R"({"displayName": "x", "spriteInfo": {"spriteName": "starter_bundle",
    "offset": {"x": 0, "y": 10}, "scale": 1}, "promoInfo": {"promoText": "+50%"}, "hot": true})");
  Offer("CHIPS_SMALL", {"chips"}, R"({"displayTitle": "chips", "spriteInfo": {"spriteName": "chips_small",
    "offset": {"x": 0, "y": 0}, "scale": 1.2}})");
  SendOffers();
  // No categories are passed here, so the shop falls back on its registered settings. Each event
  // is handled in one state only, so the graph reaches Closed only by bundle, item and close in
  // that order.
  const test::TestGraph graph(R"(
    <String name="id"/><String name="cost"/><String name="gives"/>
    <State name="Shop">
      <OpenShopScreen exchangeId="$id" exchangeCost="$cost" exchangeReturn="$gives" onSelectedBundle="bundle"
                      onSelectedItem="item" onClose="closed"/>
      <On event="bundle" go="Bundle"/>
    </State>
    <State name="Bundle"><On event="item" go="Item"/></State>
    <State name="Item"><On event="closed" go="Closed"/></State>
    <State name="Closed"/>)");
  screen = WaitFor<ShopScreenController>();
  RunSeconds(1.5);
  EXPECT_EQ(TextOf("STARTER_BUNDLE/[Percentage Label]"), "+50%");
  EXPECT_TRUE(person.Sees("STARTER_BUNDLE/[Hot]"));
  EXPECT_EQ(TextOf("STARTER_BUNDLE/[Item Label]"), "Starter Bundle");
  EXPECT_EQ(Item("STARTER_BUNDLE").FindDescendant("starter_bundle")->Parent()->Name(), "[Graphics]");
  Photograph("shop", [this] {
    for (const auto& button : screen->Owner().FindAllInChildren<BaseShopCategoryBtn>()) button->UpdateLabel();
  });
  // The texts compared below are English, so the language is set again after the pictures.
  SetLanguage("loc_en");
  person.Click("STARTER_BUNDLE");
  EXPECT_EQ(graph.State(), "Bundle");
  EXPECT_EQ(graph.Get<std::string>("id"), "STARTER_BUNDLE");
  EXPECT_EQ(graph.Get<std::string>("gives"), "Starter Bundle");
  EXPECT_EQ(graph.Get<std::string>("cost"), "1");

  // The chips are in the second category. Its items can be clicked only after the cover has gone.
  person.Click(screen->Owner().FindDescendant("[Categories Group]")->ChildAt(1));
  RunSeconds(1.5);
  person.Click("CHIPS_SMALL");
  EXPECT_EQ(graph.State(), "Item");
  EXPECT_EQ(graph.Get<std::string>("gives"), "500 Chips");
  person.Click("[CloseBtn]");
  Settle();
  EXPECT_EQ(graph.State(), "Closed");
}

// An offer goes to the first category that matches one of its tags, so BOTH isn't repeated in the
// second. Empty display data drops BLANK, while the show_depleted tag keeps DEPLETED.
TEST_F(Shop, SortsExchangesIntoCategoriesByTag) {
  Offer("BOTH", {"bundle", "time_limited"});
  Offer("LIMITED", {"time_limited"});
  Offer("DEPLETED", {"bundle", "show_depleted"}, "");
  Offer("BLANK", {"bundle"}, "");
  OpenShop({Category("shop.category.bundle", "bundle", "shop/item_banner"),
            Category("shop.category.items", "time_limited", "shop/item_banner")});
  EXPECT_THAT(ItemsOf("shop.category.bundle"), ElementsAre("BOTH", "DEPLETED"));
  EXPECT_THAT(ItemsOf("shop.category.items"), ElementsAre("LIMITED"));

  // Only an item that was there keeps its place with empty display data.
  Offer("LATE", {"bundle", "show_depleted"}, "");
  offers.erase(offers.begin());
  // BOTH was the first offer and has been erased. LATE has the same tag and empty data as DEPLETED
  // but is new to the shop, so it doesn't get in.
  SendOffers();
  EXPECT_THAT(ItemsOf("shop.category.bundle"), ElementsAre("DEPLETED"));
}

TEST_F(Shop, SwitchesCategoriesBehindALoadingCover) {
  Offer("CHIPS", {"chips"});
  Offer("GEMS", {"gems"}, "{}", {{"CASH_GEMS", 30}});
  OpenShop({Category("shop.category.chips", "chips"), Category("shop.category.gems", "gems")});
  EXPECT_EQ(screen->SelectedCategory().CategoryTag(), "chips");
  EXPECT_TRUE(person.Sees("CHIPS"));

  engine::SceneObject& buttons = *screen->Owner().FindDescendant("[Categories Group]");
  // A click on the category already shown starts no switch, so no cover appears.
  person.Click(buttons.ChildAt(0));
  EXPECT_FALSE(person.Sees("[Loading]"));
  person.Click(buttons.ChildAt(1));
  // The cover is still up after 0.5 seconds and gone after 1.1, and the old category's items are
  // already hidden behind it.
  RunSeconds(0.5);
  EXPECT_TRUE(person.Sees("[Loading]"));
  EXPECT_FALSE(person.Sees("CHIPS"));
  RunSeconds(0.6);
  EXPECT_FALSE(person.Sees("[Loading]"));
  EXPECT_TRUE(person.Sees("GEMS"));
  EXPECT_TRUE(buttons.ChildAt(0).FindDescendant("[Unselected]")->IsActive());
  EXPECT_FALSE(buttons.ChildAt(1).FindDescendant("[Unselected]")->IsActive());

  // The shown category empties: its button goes, and the first one left is shown.
  offers.pop_back();
  SendOffers();
  RunSeconds(1.1);
  // The button is switched off rather than removed, so its index still holds.
  EXPECT_FALSE(buttons.ChildAt(1).IsActive());
  EXPECT_EQ(screen->SelectedCategory().CategoryTag(), "chips");
  EXPECT_TRUE(person.Sees("CHIPS"));
}

// A page has six holders, their first digit 0 or 1 and their second 0 to 2. Item 5 fills the last
// one, 12, and item 6 starts page 1 at 00 again.
TEST_F(Shop, PagesSevenItemsOverTwoPages) {
  for (int i = 0; i < 7; ++i) {
    Offer(Format("CHIPS_{0}", i), {"chips"}, R"({"displayTitle": "chips", "spriteInfo": {"spriteName": "chips_medium",
      "offset": {"x": 0, "y": 0}, "scale": 1}})",
          {{"CHIPS", 1100 * (i + 1)}});
  }
  OpenShop({Category("shop.category.chips", "chips")});
  EXPECT_EQ(Holder("CHIPS_0"), "[Item Holder 00]");
  EXPECT_EQ(Holder("CHIPS_5"), "[Item Holder 12]");
  EXPECT_FALSE(Item("CHIPS_6").IsActive());
  EXPECT_FALSE(person.Sees("[Back Arrow]"));
  Screenshot("shop_page_0");
  // A width of 1680 to a height of 720 is 21:9, which checks the same page on a very wide display.
  Screenshot("shop_page_0_21x9", 1680, 720);

  person.Click("[Next Arrow]");
  Settle();
  EXPECT_EQ(Holder("CHIPS_6"), "[Item Holder 00]");
  // Items of the other page are deactivated but stay in the scene.
  EXPECT_FALSE(Item("CHIPS_0").IsActive());
  EXPECT_FALSE(person.Sees("[Next Arrow]"));
  EXPECT_TRUE(person.Sees("[Back Arrow]"));

  // Losing an item of page 1 brings the layout back to a single page.
  offers.pop_back();
  // Six items fit on one page, so the page being shown no longer exists. The layout must fall back
  // to page 0 and hide both arrows.
  SendOffers();
  EXPECT_TRUE(Item("CHIPS_0").IsActive());
  EXPECT_FALSE(person.Sees("[Back Arrow]"));
  EXPECT_FALSE(person.Sees("[Next Arrow]"));
}

// Here each page is an object with its own six slots, and turning the page switches whole page
// objects on and off. Compare the plain layout, where page 1 uses the holders of page 0 again.
TEST_F(Shop, ASnappingLayoutMakesOnePageObjectPerPage) {
  for (int i = 0; i < 7; ++i) {
    Offer(Format("CHIPS_{0}", i), {"chips"}, R"({"displayTitle": "chips"})", {{"CHIPS", 100 * (i + 1)}});
  }
  ShopCategory snapping = Category("shop.category.chips", "chips");
  snapping.shopLayoutRef = engine::TemplateRef("shop/snap_layout");
  OpenShop({snapping});
  const auto layout = screen->CurrentLayout().As<SnapScrollShopLayout>();
  // The cast gives nothing for another kind of layout, and the lines below dereference it.
  ASSERT_TRUE(layout);
  // Seven items at six a page need a second page for the last one.
  ASSERT_EQ(layout->pages.size(), 2u);
  EXPECT_EQ(layout->pages[1]->Owner().Name(), "[Page 1]");
  EXPECT_EQ(Holder("CHIPS_5"), "[Item 12]");
  EXPECT_FALSE(layout->pages[1]->Owner().IsActive());

  person.Click("[Next Arrow]");
  Settle();
  EXPECT_EQ(layout->CurrentPage, 1);
  EXPECT_EQ(Holder("CHIPS_6"), "[Item 00]");
  // Slot names repeat on each page, so the name alone doesn't tell which page holds the item.
  EXPECT_TRUE(Item("CHIPS_6").IsWithin(layout->pages[1]->Owner()));
  EXPECT_FALSE(layout->pages[0]->Owner().IsActive());

  // Any shop scroll view that turns takes every snapping layout along.
  layout->snapScroll->SetPage(0);
  // The layout follows the scroll view although no arrow was clicked.
  EXPECT_EQ(layout->CurrentPage, 0);
  EXPECT_TRUE(Item("CHIPS_0").IsActive());

  // Items that a refresh adds beyond the last page get a page of their own.
  for (int i = 7; i < 13; ++i) {
    Offer(Format("CHIPS_{0}", i), {"chips"}, R"({"displayTitle": "chips"})", {{"CHIPS", 100 * (i + 1)}});
  }
  SendOffers();
  // Thirteen items fill two pages and leave one over: item 12 is 2 * 6 + 0, so it takes slot 00 of
  // page 2.
  ASSERT_EQ(layout->pages.size(), 3u);
  // The layout is back on page 0, so it takes two clicks to reach the new page.
  person.Click("[Next Arrow]");
  Settle();
  person.Click("[Next Arrow]");
  Settle();
  EXPECT_EQ(layout->CurrentPage, 2);
  EXPECT_EQ(Holder("CHIPS_12"), "[Item 00]");
  EXPECT_TRUE(person.Sees("CHIPS_12"));
}

TEST_F(Shop, TheRewardedAdItemWaitsForAnAdAndItsCooldown) {
  const auto gift = Offer("WATCH_AD_FOR_REWARDS", {"bundle", "watch_ad"}, R"({"displayName": 1})");
  gift->exchange->costType = "ADS_WATCHED";
  // Config and offer share one exchange object, so the ad unit priorities set next reach both. The
  // login after that picks up the changed config.
  config->configCurrency->configCurrencyExchanges["WATCH_AD_FOR_REWARDS"] = gift->exchange;
  gift->exchange->adUnitPriorities = {"High"};
  LogIn();
  const DateTime end = hub->GetServerTime() + TimeSpan::FromSeconds(90.5);
  gift->cooldown = end;
  OpenShop({Category("shop.category.bundle", "bundle", "shop/item_banner")});
  // Measured after opening, since that has used up part of the 90.5 seconds. The label is then
  // compared with the same remainder, cut to whole seconds.
  const double left = (end - hub->GetServerTime()).TotalSeconds();
  ASSERT_GT(left, 80);
  EXPECT_EQ(TextOf("WATCH_AD_FOR_REWARDS/[Price Label]"), ToText(TruncateToInt(left)));
  EXPECT_TRUE(person.Sees("WATCH_AD_FOR_REWARDS/[Top Banner]"));
  person.Click("WATCH_AD_FOR_REWARDS");
  // A click during the cooldown reports nothing.
  EXPECT_TRUE(heard.empty());

  // Ads are made available only now, so the waiting state above was checked without one. The
  // manager is initialized and given time to settle before its ad units are registered.
  platform.Vendors().ads.automatic = true;
  services::AdmobManager::Initialize();
  Settle();
  services::AdmobManager::RegisterAllAdUnits("ad_units");
  RunSeconds(left - 0.5);
  // At most half a second is left, which cuts to 0 whole seconds, so the tag reads FREE instead of
  // a count.
  EXPECT_EQ(TextOf("WATCH_AD_FOR_REWARDS/[Price Label]"), "FREE");
  // This passes the end of the cooldown: the banner gives way to the notification dot, and a click
  // is now reported.
  RunSeconds(1);
  EXPECT_FALSE(person.Sees("WATCH_AD_FOR_REWARDS/[Top Banner]"));
  EXPECT_TRUE(person.Sees("WATCH_AD_FOR_REWARDS/[Notification Dot]"));
  person.Click("WATCH_AD_FOR_REWARDS");
  EXPECT_THAT(heard, ElementsAre("bundle WATCH_AD_FOR_REWARDS: Mystery Gift for 1"));
}

// Having no categories and having no items are different cases. The first closes the shop, while
// the second keeps it open with the buttons hidden, so that offers arriving later can still fill
// it.
TEST_F(Shop, ClosesWithoutCategoriesAndHidesTheButtonsWithoutItems) {
  test::AllowErrors("Shop Setting is missing");
  ShopScreenController::Open({.onClose = Hear("closed")});
  Settle();
  EXPECT_THAT(heard, ElementsAre("closed"));

  heard.clear();
  test::AllowErrors("No shop items available!");
  OpenShop({Category("shop.category.gems", "gems")});
  EXPECT_FALSE(person.Sees("[Categories Group]"));
  EXPECT_TRUE(heard.empty());

  // The exchanges come after the shop has opened.
  Offer("GEMS", {"gems"});
  SendOffers();
  RunSeconds(1);
  EXPECT_TRUE(person.Sees("[Categories Group]"));
  EXPECT_TRUE(person.Sees("GEMS"));
  EXPECT_TRUE(heard.empty());
}

TEST_F(Shop, ACategoryComesBackAfterEveryCategoryEmptied) {
  Offer("CHIPS", {"chips"});
  Offer("GEMS", {"gems"});
  OpenShop({Category("shop.category.chips", "chips"), Category("shop.category.gems", "gems")});
  EXPECT_EQ(screen->SelectedCategory().CategoryTag(), "chips");

  test::AllowErrors("No shop items available!");
  // Copies the pointers, so the offer records survive clearing the list and one can be put back
  // later.
  const std::vector<Shared<PlayerExchange>> all = offers;
  offers.clear();
  SendOffers();
  RunSeconds(1.1);
  EXPECT_FALSE(person.Sees("[Categories Group]"));
  // With nothing left to show, the layout is let go and the cover doesn't stay up; a text takes
  // their place.
  EXPECT_FALSE(screen->CurrentLayout());
  EXPECT_FALSE(person.Sees("[Loading]"));
  EXPECT_EQ(TextOf("[No Items]"), "Nothing on offer just now. Come back soon!");
  Screenshot("shop_emptied");

  // Another category than the one shown before fills again.
  offers = {all[1]};
  // Only GEMS returns, while chips was shown last. The shop must choose a category that has items
  // instead of going back to its earlier choice.
  SendOffers();
  RunSeconds(1.1);
  EXPECT_TRUE(person.Sees("[Categories Group]"));
  EXPECT_EQ(screen->SelectedCategory().CategoryTag(), "gems");
  EXPECT_TRUE(person.Sees("GEMS"));
  EXPECT_FALSE(person.Sees("[No Items]"));
  EXPECT_TRUE(heard.empty());
}

TEST_F(Shop, ASecondOptionStartsOverWithoutTheFirstOnesLoadsOrSwitch) {
  Offer("CHIPS", {"chips"});
  Offer("GEMS", {"gems"});
  Offer("ITEMS", {"items"});
  OpenShop({Category("shop.category.chips", "chips"), Category("shop.category.gems", "gems")});
  engine::SceneObject& buttons = *screen->Owner().FindDescendant("[Categories Group]");
  person.Click(buttons.ChildAt(1));
  // Short enough that the switch is still running when the new options arrive, which the assertion
  // below confirms.
  RunSeconds(0.2);
  ASSERT_TRUE(person.Sees("[Loading]"));

  // A new option while a switch runs, and another while the first one's templates still load; the last one has no
  // items to show.
  test::AllowErrors("No shop items available!");
  ShopScreenController::Open({.shopCategories = {Category("shop.category.items", "items")}});
  ShopScreenController::Open({.shopCategories = {Category("shop.category.empty", "empty")}});
  RunSeconds(0.5);
  EXPECT_FALSE(person.Sees("[Loading]")) << "the first option's switch has stopped";
  EXPECT_FALSE(person.Sees("[Categories Group]"));
  EXPECT_EQ(buttons.ChildCount(), 1) << "the last option's own button, and no other";
  // ITEMS belongs to the option that was replaced while still loading, so finding it would mean
  // that its late templates had been used after all.
  EXPECT_FALSE(screen->Owner().FindDescendant("ITEMS"));
  EXPECT_FALSE(screen->Owner().FindDescendant("shop.category.chips Layout"));

  ShopScreenController::Open({.shopCategories = {Category("shop.category.items", "items"),
                                                 Category("shop.category.gems", "gems", "shop/item_banner")}});
  RunSeconds(1.5);
  EXPECT_EQ(buttons.ChildCount(), 2);
  EXPECT_TRUE(person.Sees("[Categories Group]"));
  EXPECT_EQ(screen->SelectedCategory().CategoryTag(), "items");
  EXPECT_TRUE(person.Sees("ITEMS"));
  // The first option also had a gems category but with the short item. The banner type shows that
  // the item was built from the newest option's template.
  EXPECT_TRUE(screen->Owner().FindDescendant("GEMS")->Get<BannerShopItem>());
}

TEST_F(Shop, ARefreshBeforeTheTemplatesHaveLoadedWaitsForTheSetUp) {
  Offer("CHIPS", {"chips"});
  SendOffers();
  ShopScreenController::Open({.shopCategories = {Category("shop.category.chips", "chips")}});
  // Steps 10 milliseconds at a time, for a second at most, and stops as soon as the screen exists.
  // A longer step could run past the short time in which it has no layout yet.
  for (int frame = 0; frame < 100 && !ShopScreenController::Current(); ++frame) RunSeconds(0.01);
  ASSERT_TRUE(ShopScreenController::Current());
  // Makes sure that the set-up is still pending; otherwise the refresh below would be an ordinary
  // one and prove nothing.
  ASSERT_FALSE(ShopScreenController::Current()->CurrentLayout());
  ShopScreenController::Current()->RefreshShop();
  Offer("MORE_CHIPS", {"chips"});
  SendOffers();
  screen = WaitFor<ShopScreenController>();
  RunSeconds(1.5);
  // Both offers appear once and in order, so neither the early refresh nor the set-up after it
  // added an item twice.
  EXPECT_THAT(ItemsOf("shop.category.chips"), ElementsAre("CHIPS", "MORE_CHIPS"));
}

TEST_F(Shop, SettingsOfOneNameReplaceEachOther) {
  // The shop settings name matches a set that is already registered, so this one replaces it. The
  // second, empty categories entry is there to be dropped.
  catalog.AddFile("more_shops.xml", R"(<Assets labels="more_shops">
    <ShopSettings name="seasonal" shopSettingsName="Default Shop" DownloadDependencies="false">
      <categories categoryName="shop.category.items" categoryTag="items"/><categories/>
    </ShopSettings></Assets>)");
  ShopSettings::RegisterShopSettings("more_shops", Hear("registered"));
  Settle();
  EXPECT_THAT(heard, ElementsAre("registered"));
  // The loaded asset has gone again, and the copy that took its name stays.
  const auto categories = ShopSettings::GetAllShopCategories();
  // One category is left of the two entries, as the empty one doesn't count.
  ASSERT_EQ(categories.size(), 1u);
  EXPECT_EQ(categories[0].CategoryTag(), "items");

  ShopSettings::RegisterShopSettings("no_such_label", Hear("failed"));
  // The error may still be allowed after the call, because the failed load is reported while the
  // test settles. The callback comes even so, and nobody waits forever.
  test::AllowErrors("no_such_label");
  Settle();
  EXPECT_THAT(heard, ElementsAre("registered", "failed"));
}

TEST_F(Shop, AsksForNewExchangesOncePerPeriodWhileOpen) {
  OpenShop({Category("shop.category.chips", "chips")});
  // Logging in and opening may already have asked, so the test counts from here and compares only
  // the difference.
  const int asked = server.Count<model::request::RequestPlayerCurrencyExchanges>();
  RunSeconds(30);
  EXPECT_EQ(server.Count<model::request::RequestPlayerCurrencyExchanges>(), asked);
  // With the 30 seconds before, 61 have passed: the next request falls in the second half, and
  // there is just one.
  RunSeconds(31);
  EXPECT_EQ(server.Count<model::request::RequestPlayerCurrencyExchanges>(), asked + 1);
}

}  // namespace
}  // namespace tilehaven::screens
