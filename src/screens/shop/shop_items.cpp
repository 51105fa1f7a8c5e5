/*
 * Fills the view of one shop offer from its exchange record and the display JSON inside it.
 * SetExchange and the first run both lead to SetupItem, which parses the JSON and hands over to
 * the kind's DoSetupItem; it needs a started view and a record, so whichever comes last does the
 * work. The kinds share helpers for pictures, price tag and promotion. Banner and popup items then
 * update their time labels on each frame against server time, once their setup flag is set. A
 * banner can destroy its own object when its offer sells out or expires.
 */
#include "screens/shop/shop_items.h"

#include <algorithm>
#include <cmath>

#include "base/error.h"
#include "base/format.h"
#include "base/run_state_fwd.h"
#include "base/text.h"
#include "core/hub/game_client.h"
#include "engine/canvas/controls/button.h"
#include "model/config/config_currency.h"
#include "model/json_tree/json.h"
#include "platform/preferences.h"
#include "screens/shop/price_tag.h"
#include "screens/shop/shop_texts.h"
#include "services/localization/localizable.h"
#include "views/optional_child.h"

namespace tilehaven::screens {
namespace {

using model::NimbraJSON::JSON;
using model::NimbraJSON::JSONClass;
using model::NimbraJSON::JSONNode;
using services::Localizable;

constexpr std::string_view ITEMS_LIBRARY = "Shop Items";
constexpr std::string_view REWARDED_AD = "WATCH_AD_FOR_REWARDS";

// Throws an error that names the key when the member is missing or the node itself is null, so
// callers can chain lookups without checks between them.
Shared<JSONNode> Required(const Shared<JSONNode>& node, std::string_view key) {
  Shared<JSONNode> member = node ? node->Get(key) : nullptr;
  if (!member) throw FormatError(Format("The shop picture has no {0}", key));
  return member;
}

// Expiries and cool-downs are compared with the server's time, not the device's.
DateTime ServerNow() { return core::GameClient::Current()->GetServerTime(); }

}  // namespace

DEFINE_CLASS(BaseShopItem, "Nimbra.Tilehaven.UI.BaseShopItem");
DEFINE_CLASS(DefaultShopItem, "Nimbra.Tilehaven.UI.DefaultShopItem");
DEFINE_CLASS(ShortShopItem, "Nimbra.Tilehaven.UI.ShortShopItem");
DEFINE_CLASS(BannerShopItem, "Nimbra.Tilehaven.UI.BannerShopItem", FIELD(showExpiryOnly), FIELD(showCoolDownOnly));
DEFINE_CLASS(PopupShopItem, "Nimbra.Tilehaven.UI.PopupShopItem");

void BaseShopItem::SetExchange(Shared<PlayerExchange> value) {
  // Passing the record already held returns here, so changes made inside that record do not reach
  // the view through this call.
  if (value == exchange) return;
  exchange = std::move(value);
  SetupItem();
}

void BaseShopItem::OnFirstRun() {
  Base::OnFirstRun();
  SetupItem();
}

void BaseShopItem::SetupItem() {
  // Returns quietly while the view has not started. OnFirstRun calls again, so a record set early
  // is not lost.
  if (!Started() || !exchange || !exchange->exchange || exchange->exchange->displayJson.empty()) return;
  itemDetails = JSON::Parse<JSONClass>(exchange->exchange->displayJson);
  // The kinds read itemDetails without a null check, so DoSetupItem must not run when parsing gave
  // nothing.
  if (itemDetails) DoSetupItem();
}

Handle<PriceTagViewController> BaseShopItem::PriceTag() const {
  const ui::Node price = Child("[Price]");
  // Inactive children are searched too, because SetupPriceTag switches the tag's object off for an
  // exchange without a cost and it must be found again for the next one.
  return price ? price->FindInChildren<PriceTagViewController>(engine::Inactive::Include) : nullptr;
}

std::string BaseShopItem::TitlePart() const { return shop_texts::TitlePart(itemDetails, Definition().exchangeID); }

void BaseShopItem::AddGraphics(bool placeSingle) {
  const ui::Node graphics = Child("[Graphics]");
  if (!graphics) return;
  // A set-up can run again for a new record, so the old copies go first. After that spriteInfo
  // wins over spritesInfo if both are present, and placeSingle matters just for the former.
  graphics.Clear(true);
  if (const Shared<JSONNode> single = itemDetails->Get("spriteInfo")) return AddGraphic(single, placeSingle);
  if (const Shared<JSONNode> several = itemDetails->Get("spritesInfo")) {
    for (int i = 0; i < several->Count(); ++i) AddGraphic(several->At(i), true);
  }
}

void BaseShopItem::AddGraphic(const Shared<JSONNode>& info, bool placed) {
  const std::string name = Required(info, "spriteName")->Value();
  const ui::Node graphic = CreateFromTemplate("[Item Graphic]", Child("[Graphics]"));
  // The art of a bundle is looked up per language, while the node below keeps the plain name.
  const std::string sprite = shop_texts::IsBundle(Definition()) ? name + shop_texts::LanguageSuffix() : name;
  graphic.SetImageFromSpriteLibrary(std::string(ITEMS_LIBRARY), sprite);
  graphic->SetName(name);
  graphic->SetAnchoredPosition({0, 0, 0});
  // An unplaced picture stays at the origin and needs no offset or scale in the JSON. A placed one
  // throws if either is missing.
  if (!placed) return;
  const Shared<JSONNode> offset = Required(info, "offset");
  graphic->SetAnchoredPosition({Required(offset, "x")->AsFloat(), Required(offset, "y")->AsFloat(), 0});
  const float scale = Required(info, "scale")->AsFloat();
  graphic->SetLocalScale({scale, scale, scale});
}

void BaseShopItem::ShowHot() {
  const Shared<JSONNode> hot = itemDetails->Get("hot");
  views::ShowIfPresent(Child("[Hot]"), hot && hot->AsBool());
}

void BaseShopItem::ShowPromotion() {
  const ui::Node value = Child("[Value]");
  if (!value) return;
  const Shared<JSONNode> promo = itemDetails->Get("promoInfo");
  // Without promoInfo the whole group is hidden. With promoInfo but no promoText it shows, and the
  // label keeps the text it had.
  value.SetActive(bool(promo));
  if (const Shared<JSONNode> text = promo ? promo->Get("promoText") : nullptr) {
    views::WriteIfPresent(Child("[Percentage Label]"), text->Value());
  }
}

void DefaultShopItem::SetNotifyBadge(bool active) {
  if (const auto tag = PriceTag()) tag->SetNotifyBadge(active);
}

void DefaultShopItem::SetCooldownPriceButton(int seconds) {
  const auto tag = PriceTag();
  if (!tag) return;
  // The countdown overwrites the price label, so at zero the whole tag is set up again to restore
  // the price.
  if (seconds > 0) return tag->SetCountDown(seconds);
  tag->SetupPriceTag(Definition());
}

void DefaultShopItem::DoSetupItem() {
  if (const auto tag = PriceTag()) tag->SetupPriceTag(Definition());
  AddGraphics(true);
  ShowHot();
}

void ShortShopItem::DoSetupItem() {
  DefaultShopItem::DoSetupItem();
  const auto& obtained = Definition().currenciesObtained;
  // The label and the bonus use just the first currency of the exchange. With none, the amount is
  // 0.
  const std::string currency = obtained.empty() ? std::string() : obtained.begin()->first;
  const int64_t amount = obtained.empty() ? 0 : obtained.begin()->second;
  const std::string key = "shop.item." + TitlePart();
  views::WriteIfPresent(Child("[Item Label]"), Localizable::Localize(key, {{"amount", amount}}, key));

  const ui::Node bonus = Child("[Bonus Label]");
  if (!bonus) return;
  using model::NimbraJSON::JSONExtension;
  if (currency == "CASH_GEMS") {
    std::string text = JSONExtension::GetEntry<std::string>(itemDetails, "displayBonus");
    // displayBody steps in when displayBonus is absent. A displayBonus that is present but empty
    // hides the label instead.
    if (!itemDetails->Get("displayBonus")) text = JSONExtension::GetEntry<std::string>(itemDetails, "displayBody");
    bonus.SetText(text).SetActive(!text.empty());
  } else if (const Shared<JSONNode> increment = itemDetails->Get("packIncrementBonus")) {
    // The amount already includes the bonus, and p is the bonus relative to the base. With p =
    // 0.25 and 1000 obtained, the share is 0.25 / 1.25 × 1000 = 200, so the label reads 800+200.
    // Taking the rounded bonus from the amount keeps the sum exact.
    const float p = increment->AsFloat();
    const float share = p / (p + 1) * static_cast<float>(amount);
    const auto b = static_cast<int64_t>(RoundHalfAway(share));
    bonus.SetText(Format("{0}+{1}", amount - b, b));
  } else {
    bonus.SetText("").SetActive(false);
  }
}

bool BannerShopItem::Sticky() const {
  const Shared<JSONNode> sticky = itemDetails ? itemDetails->Get("sticky") : nullptr;
  return sticky && sticky->AsBool();
}

void BannerShopItem::DoSetupItem() {
  DefaultShopItem::DoSetupItem();
  // The art of a bundle carries no name of its own.
  views::WriteIfPresent(Child("[Item Label]"), Localizable::LocalizeOrKey("shop.item." + TitlePart()));
  ShowPromotion();
  const ui::Node banner = Child("[Top Banner]");
  if (Contains(Definition().exchangeID, REWARDED_AD)) {
    views::ShowIfPresent(Child("[Counter]"), false);
    RefreshButtonState();
    // A set-up can follow an earlier one for another record, so the clocks and overlays are reset
    // before one state is chosen. Having no purchases left comes before a cool-down.
    showExpiryOnly = showCoolDownOnly = false;
    views::ShowIfPresent(banner, false);
    views::ShowIfPresent(Child("[Disabled]"), false);
    if (exchange->purchaseRemaining == 0) {
      views::ShowIfPresent(banner, true);
      showExpiryOnly = true;
      UpdateTimeLeft();
    } else if (exchange->cooldown) {
      views::ShowIfPresent(banner, true);
      showCoolDownOnly = true;
      Use<platform::Preferences>().SetInt("shop_ads_cooldown", 0);
      UpdateCoolDownLeft();
    }
  } else {
    // A sold-out offer removes itself unless it is sticky. Returning here on a first set-up leaves
    // setup false, so OnFrame does no more work.
    if (exchange->purchaseRemaining == 0 && !Sticky()) return Owner().Destroy();
    // A sticky item that a refresh put on offer again must not stay greyed out.
    views::ShowIfPresent(Child("[Disabled]"), exchange->purchaseRemaining == 0);
    views::ShowIfPresent(banner, exchange->expiry.has_value());
    // showExpiryOnly starts out true and this branch leaves it alone, so OnFrame can keep the
    // countdown running.
    if (exchange->expiry) UpdateTimeLeft();
  }
  setup = true;
}

void BannerShopItem::OnFrame() {
  Base::OnFrame();
  if (!setup || !exchange) return;
  if (showExpiryOnly) UpdateTimeLeft();
  if (showCoolDownOnly) UpdateCoolDownLeft();
}

void BannerShopItem::UpdateTimeLeft() {
  if (!exchange->expiry) return;
  const TimeSpan left = *exchange->expiry - ServerNow();
  if (left.TotalSeconds() > 0)
    return views::WriteIfPresent(Child("[Bundle Time Left]"), shop_texts::GetExpiryText(left));
  // When the time is up a sticky offer stays, greyed out and without its banner, and any other
  // removes itself.
  if (!Sticky()) return Owner().Destroy();
  views::ShowIfPresent(Child("[Disabled]"), true);
  views::ShowIfPresent(Child("[Top Banner]"), false);
}

void BannerShopItem::UpdateCoolDownLeft() {
  if (!exchange->cooldown) return;
  const double left = (*exchange->cooldown - ServerNow()).TotalSeconds();
  // The seconds are cut, not rounded: with 0.4 left the count is 0, so the price returns just
  // before the button is enabled.
  if (left > 0) return SetCooldownPriceButton(TruncateToInt(left));
  views::ShowIfPresent(Child("[Top Banner]"), false);
  // OnFrame keeps calling after the cool-down has ended. This flag makes the button refresh once
  // and not on every frame.
  if (refresh) return;
  RefreshButtonState();
  refresh = true;
}

void BannerShopItem::RefreshButtonState() {
  const bool remaining = shop_texts::RewardedAdReady(REWARDED_AD) && exchange->purchaseRemaining != 0;
  const bool cooledDown = !exchange->cooldown || *exchange->cooldown <= ServerNow();
  // A cool-down that is still running clears the flag, which arms the single refresh in
  // UpdateCoolDownLeft for its end.
  if (exchange->cooldown) refresh = cooledDown;
  SetNotifyBadge(cooledDown && remaining);
  if (const ui::Node price = Child("[Price]"); price && price.Get<engine::Button>()) {
    // The button needs both: a ready ad with purchases left, and no cool-down running. The badge
    // follows the same condition.
    price.SetInteractable(cooledDown && remaining);
  }
}

void PopupShopItem::DoSetupItem() {
  if (const auto tag = PriceTag()) tag->SetupPriceTag(Definition());
  const std::string title = "shop.item." + TitlePart();
  views::WriteIfPresent(Child("[Item Label]"), Localizable::LocalizeOrKey(title));
  // Without displayBonus the key comes from the exchange ID: its stem followed by ".bonus".
  const std::string bonusPart =
      itemDetails->Get("displayBonus")
          ? model::NimbraJSON::JSONExtension::GetEntry<std::string>(itemDetails, "displayBonus")
          : shop_texts::KeyStem(Definition().exchangeID) + ".bonus";
  const std::string bonus = "shop.item." + bonusPart;
  views::WriteIfPresent(Child("[Bonus Label]"), Localizable::LocalizeOrKey(bonus));
  // A lone picture stays at the origin in the popup, whatever offset its data gives.
  AddGraphics(false);
  if (shop_texts::HasCategory(Definition(), "watch_ad")) views::ShowIfPresent(Child("[Bonus Label]"), false);
  ShowHot();
  ShowPromotion();
  views::ShowIfPresent(Child("[Top Banner]"), exchange->expiry.has_value());
  setup = true;
  // Written at once, so the label does not wait for the next frame.
  WriteTimeLeft();
}

void PopupShopItem::OnFrame() {
  Base::OnFrame();
  if (setup) WriteTimeLeft();
}

void PopupShopItem::WriteTimeLeft() {
  if (!exchange || !exchange->expiry) return;
  // Past its end the offer reads as ending now, never as a negative time.
  const TimeSpan left = std::max(*exchange->expiry - ServerNow(), TimeSpan());
  views::WriteIfPresent(Child("[Bundle Time Left]"), shop_texts::GetExpiryText(left));
}

}  // namespace tilehaven::screens
