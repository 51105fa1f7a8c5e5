/*
 * Fills the shop's popups: the details of an item, the summaries of a purchase and of a random
 * reward, and a store offer with a countdown. The Open actions copy their graph parameters into an
 * option and turn its callbacks into graph events. Where a screen shows an exchange, Fill looks it
 * up by ID in the shop and closes the screen if there is none; the random reward comes straight
 * from its option. The item popup does the rest in a routine, because its item view may need a
 * frame before its display data is parsed.
 */
#include "screens/shop/shop_popups.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "base/enum_names.h"
#include "base/format.h"
#include "base/log.h"
#include "base/text.h"
#include "core/hub/configured.h"
#include "core/player/player_controller.h"
#include "core/player/quest_controller.h"
#include "engine/registries.h"
#include "model/codec/json_util.h"
#include "model/config/config_avatar.h"
#include "model/config/config_currency.h"
#include "model/config/game_config.h"
#include "model/json_tree/json.h"
#include "model/player/game_currency.h"
#include "model/player/quest.h"
#include "screens/shop/price_tag.h"
#include "screens/shop/shop_items.h"
#include "screens/shop/shop_texts.h"
#include "services/instant_action.h"
#include "services/localization/localizable.h"
#include "ui/screen/screen_actions.h"
#include "ui/sprites/currency_type_to_currency_sprite.h"
#include "views/optional_child.h"
#include "views/rewards/reward_views.h"

namespace tilehaven::screens {
namespace {

using core::Hub;
using model::CurrencyType;
using services::Localizable;
using ui::CurrencyTypeToCurrencySprite;
using views::PackResourceViewController;

constexpr std::string_view NO_ITEM = "No such item available. Close the Screen";

// A missing shop and an unknown ID both give null, which the callers treat as a reason to close.
Shared<PlayerExchange> FindExchange(const std::string& id) {
  const auto shop = Shop();
  return shop ? shop->AllCurrencyExchanges().ValueOr(id) : nullptr;
}

// The icons of the three kinds of pack line, each of which shows its own few types: what the exchange gives for sure,
// the random rewards behind the rewarded ad (amounts kept a mystery), and those of any other exchange. A type without
// a name here shows the library's default icon.
struct PackLineIcons {
  CurrencyType type;
  std::string_view given, mystery, random;
};
constexpr PackLineIcons PACK_LINE_ICONS[] = {
    {CurrencyType::CHIPS, "chips_icon", "chips_icon", "chips_icon"},
    {CurrencyType::CASH_GEMS, "gems_icon", "", ""},
    {CurrencyType::GEMS, "", "gems_icon", "gems_icon"},
    {CurrencyType::STAMINA, "energy_icon", "energy_icon", "energy_icon"},
    {CurrencyType::CHIP_BOOST_TOKEN, "winboost_icon", "winboost_icon", "winboost_icon"},
    {CurrencyType::PRIVATE_ROOM_KEY, "private_room_key_icon", "private_room_key_icon", ""},
    {CurrencyType::SMALL_MARY_TOKEN, "", "small_mary_token_icon", ""},
    {CurrencyType::INSURANCE_TOKEN, "", "insurance_icon", ""},
};

// The member pointer picks the column: CASH_GEMS with `given` yields "gems_icon". An absent type
// equals no row and ends like a type outside the table.
std::string PackLineIcon(std::optional<CurrencyType> type, std::string_view PackLineIcons::* kind) {
  const auto row = std::ranges::find(PACK_LINE_ICONS, type, &PackLineIcons::type);
  return row == std::end(PACK_LINE_ICONS) ? std::string() : std::string((*row).*kind);
}

// An unknown name from the server costs only its own line's icon.
std::optional<CurrencyType> TypeOf(std::string_view name) { return CurrencyTypeToCurrencySprite::Currency(name).type; }

class OpenShopItemPopupScreen final : public ui::OpenScreen<ShopItemPopupScreenController> {
  DECLARE_CLASS(OpenShopItemPopupScreen, OpenScreen);

  StringParam exchangeId;
  EventParam onConfirm, onClose;

 private:
  Option BuildOption() override {
    return {.itemId = exchangeId.Get(),
            .onConfirm = {this,
                          [this, raise = Raises(onConfirm)](const Shared<PlayerExchange>& exchange) {
                            // The confirmed ID goes back into the parameter before the event is
                            // raised, so that what the event starts can read it.
                            exchangeId.Set(exchange->exchange->exchangeID);
                            raise();
                          }},
            .onClose = Raises(onClose)};
  }
};

class OpenShopPurchaseSummaryScreen final : public ui::OpenScreen<ShopPurchaseSummaryScreenController> {
  DECLARE_CLASS(OpenShopPurchaseSummaryScreen, OpenScreen);

  StringParam exchangeId, summaryTitle, summaryMessage;
  EventParam onClose;

 private:
  Option BuildOption() override {
    // The values fill the option by position, so they must keep the order of its fields. The two
    // actions below rely on the same rule.
    return {exchangeId.Get(), summaryTitle.Get(), summaryMessage.Get(), Raises(onClose)};
  }
};

class OpenRandomRewardSummaryScreen final : public ui::OpenScreen<RandomRewardSummaryScreenController> {
  DECLARE_CLASS(OpenRandomRewardSummaryScreen, OpenScreen);

  StringParam rewardID;
  IntParam rewardAmount;
  StringParam summaryTitle, summaryMessage;
  EventParam onClose;

 private:
  Option BuildOption() override {
    return {rewardID.Get(), rewardAmount.Get(), summaryTitle.Get(), summaryMessage.Get(), Raises(onClose)};
  }
};

class OpenIAPPopupScreen final : public ui::OpenScreen<IAPPopupScreenController> {
  DECLARE_CLASS(OpenIAPPopupScreen, OpenScreen);

  StringParam exchangeID;
  EventParam onBuy, onClose;

 private:
  Option BuildOption() override { return {exchangeID.Get(), Raises(onBuy), Raises(onClose)}; }
};

// Lets a graph make the call that the confirm button of the purchase summary makes. Without a shop
// it does nothing.
class UpdatePurchasedItem final : public services::InstantAction {
  DECLARE_CLASS(UpdatePurchasedItem, InstantAction);

 private:
  void Run() override {
    if (const auto shop = Shop()) shop->UpdateWithPurchasedItem();
  }
};

DEFINE_CLASS(OpenShopItemPopupScreen, "Nimbra.Tilehaven.UI.OpenShopItemPopupScreen", FIELD(exchangeId),
             FIELD(onConfirm), FIELD(onClose));
DEFINE_CLASS(OpenShopPurchaseSummaryScreen, "Nimbra.Tilehaven.UI.OpenShopPurchaseSummaryScreen", FIELD(exchangeId),
             FIELD(summaryTitle), FIELD(summaryMessage), FIELD(onClose));
DEFINE_CLASS(OpenRandomRewardSummaryScreen, "Nimbra.Tilehaven.UI.OpenRandomRewardSummaryScreen", FIELD(rewardID),
             FIELD(rewardAmount), FIELD(summaryTitle), FIELD(summaryMessage), FIELD(onClose));
DEFINE_CLASS(OpenIAPPopupScreen, "Nimbra.Tilehaven.UI.OpenIAPPopupScreen", FIELD(exchangeID), FIELD(onBuy),
             FIELD(onClose));
DEFINE_CLASS(UpdatePurchasedItem, "Nimbra.Tilehaven.UI.UpdatePurchasedItem");

}  // namespace

DEFINE_CLASS(ShopItemPopupScreenController, "Nimbra.Tilehaven.UI.ShopItemPopupScreenController");
DEFINE_CLASS(ShopPurchaseSummaryScreenController, "Nimbra.Tilehaven.UI.ShopPurchaseSummaryScreenController");
DEFINE_CLASS(RandomRewardSummaryScreenController, "Nimbra.Tilehaven.UI.RandomRewardSummaryScreenController");
DEFINE_CLASS(ShopTransactionScreenController, "Nimbra.Tilehaven.UI.ShopTransactionScreenController");
DEFINE_CLASS(IAPPopupScreenController, "Nimbra.Tilehaven.UI.IAPPopupScreenController");

void ShopItemPopupScreenController::Register(engine::Registries& registries) {
  ui::AddScreen<OpenShopItemPopupScreen>(registries);
}

void ShopItemPopupScreenController::Fill() {
  const Shared<PlayerExchange> found = FindExchange(option.itemId);
  if (!found) {
    log::Warning(NO_ITEM);
    return Close();
  }
  // Set before the routine starts, because Setup compares its own record with this one and the
  // Fill methods it calls read it.
  exchange = found;
  StartRoutine(Setup(found));
}

void ShopItemPopupScreenController::Bind() {
  CloseOn("[Close Btn]");
  Child("[Confirm Btn]").OnClick(this, [this] {
    // Until an exchange has been found a click is ignored. This handler reports the choice and
    // does not close the popup itself.
    if (exchange) option.onConfirm(exchange);
  });
}

// Holds its own reference to the record, so the data stays alive across the wait even if the
// screen moves on to another exchange.
engine::Routine ShopItemPopupScreenController::Setup(Shared<PlayerExchange> shown) {
  const auto item = Child("[Item Group]")->FindInChildren<BaseShopItem>(engine::Inactive::Include);
  if (!item) co_return;
  item->SetExchange(shown);
  // SetExchange parses at once when the item view has started. Otherwise the view's first run does
  // it, and one frame is allowed for that.
  if (!item->ItemDetails()) co_await engine::NextFrame();
  const auto details = item->ItemDetails();
  // If another exchange was filled in during the wait, this routine stops and leaves the texts to
  // the later one.
  if (!details || exchange != shown) co_return;

  const model::CurrencyExchange& definition = *shown->exchange;
  const std::string stem = shop_texts::KeyStem(definition.exchangeID);
  // The item view puts the same title part behind "shop.item.", so one entry in the display data
  // names both texts.
  const std::string title = shop_texts::TitlePart(details, definition.exchangeID);
  const std::string description =
      details->Get("displayDescription")
          ? model::NimbraJSON::JSONExtension::GetEntry<std::string>(details, "displayDescription")
          : stem + ".description";
  views::WriteIfPresent(Child("[Banner Label]"), Localizable::LocalizeOrKey("shop.popup." + title));
  views::WriteIfPresent(Child("[Description Label]"), Localizable::LocalizeOrKey("shop.popup." + description));
  const ui::Node price = Child("[Confirm Price]");
  const auto tag = price ? price->FindInChildren<PriceTagViewController>(engine::Inactive::Include) : nullptr;
  if (tag) tag->SetupPriceTag(definition);
  if (shop_texts::HasCategory(definition, "watch_ad")) {
    views::ShowIfPresent(price, false);
    const ui::Node confirm = Child("[Confirm Btn]");
    if (confirm && confirm->ChildCount() > 0) {
      // The label is taken to be the first child of the button.
      ui::Node(&confirm->ChildAt(0)).SetText(Localizable::Localize("common.watch.ads.label", {}, "Watch"));
    }
  }
  // FillPack has to come first: it clears the list, and FillRandomRewards appends to it.
  FillPack();
  FillRandomRewards();
  FillMysteryGiftQuest();
}

void ShopItemPopupScreenController::FillPack() {
  Child("[Pack Resources]").Clear(true);
  for (const auto& [type, amount] : exchange->exchange->currenciesObtained) {
    const auto line =
        CreateFromTemplate("[Pack Item Template]", "[Pack Resources]")->GetOrAdd<PackResourceViewController>();
    line->SetupPackResource(PackLineIcon(TypeOf(type), &PackLineIcons::given), amount);
  }
}

void ShopItemPopupScreenController::FillRandomRewards() {
  const auto avatars = core::Configured<model::ConfigAvatar>();
  // Without the avatar configuration the list stays as FillPack left it.
  if (!avatars) return;
  const bool rewardedAd = Contains(exchange->exchange->exchangeID, "WATCH_AD_FOR_REWARDS");
  for (const auto& [type, groups] : exchange->exchange->detailedCurrenciesObtained) {
    // Other detailed entries are passed over here, since this method adds just the lines of random
    // reward groups.
    if (type != "RANDOM_REWARD") continue;
    for (const auto& [group, count] : groups) {
      const auto properties = avatars->GetRandomRewardProperties(group);
      if (!properties) continue;
      // Starts empty for each group, so a type that occurs in two groups gets a line in both.
      std::vector<std::optional<CurrencyType>> seen;
      for (const auto& random : properties->randomRewards) {
        // An entry without a reward or a currency type gets no line.
        if (!random || !random->reward || random->reward->currencyType.empty()) continue;
        const std::optional<CurrencyType> rewardType = TypeOf(random->reward->currencyType);
        // The ad's lines show no amounts, so a second line of one type would tell nothing new:
        // chips, gems, chips gives two lines. Names without a known type compare equal and share
        // one line. Other exchanges list all their rewards with amounts.
        if (rewardedAd && std::ranges::count(seen, rewardType) > 0) continue;
        seen.push_back(rewardType);
        const auto line =
            CreateFromTemplate("[Pack Item Template]", "[Pack Resources]")->GetOrAdd<PackResourceViewController>();
        if (rewardedAd) {
          line->SetupPackResourceWithMysteryAmount(PackLineIcon(rewardType, &PackLineIcons::mystery));
        } else {
          line->SetupPackResource(PackLineIcon(rewardType, &PackLineIcons::random), random->reward->currencyAmount);
        }
      }
    }
  }
}

void ShopItemPopupScreenController::FillMysteryGiftQuest() {
  if (!shop_texts::HasCategory(*exchange->exchange, "mystery_gift")) return;
  const auto player = Hub::Current()->Player();
  // Missing quests are logged, while a quest that is just not found leaves the popup as it is
  // without a message.
  if (!player || !player->Quests()) return log::Warning("Cannot find any quests");
  const Shared<model::Quest> quest = core::QuestController::GetQuestById("WEEKLY_QUESTS", "COLLECT_MYSTERY_GIFT");
  if (!quest) return;
  std::string rewardAmount;
  // The first reward stands for the quest. Without one the icon is left alone and the text gets an
  // empty amount.
  if (!quest->questRewards.empty() && quest->questRewards.front()) {
    const model::GameCurrency& reward = *quest->questRewards.front();
    if (const ui::Node icon = Child("[Reward Icon]")) {
      icon.SetImageFromSpriteLibrary(CurrencyTypeToCurrencySprite::LibraryName,
                                     CurrencyTypeToCurrencySprite::GetSpriteName(reward.currencyType));
    }
    rewardAmount = ToText(reward.currencyAmount);
  }
  const std::string key = "free_reward.quest.detail.label";
  views::WriteIfPresent(
      Child("[Quest Label]"),
      Localizable::Localize(
          key, {{"progress", quest->questProgress}, {"req", quest->questRequirement}, {"rewardAmount", rewardAmount}},
          key));
  // Shown last, so the group appears once its icon and text have been written.
  views::ShowIfPresent(Child("[Quest Group]"), true);
}

void ShopPurchaseSummaryScreenController::Register(engine::Registries& registries) {
  ui::AddScreen<OpenShopPurchaseSummaryScreen, UpdatePurchasedItem>(registries);
}

void ShopPurchaseSummaryScreenController::Fill() {
  const Shared<PlayerExchange> found = FindExchange(option.itemId);
  if (!found) {
    // The ID asked for and the whole list of exchanges go to the log, so a mismatch between the
    // two can be seen there.
    log::Warning(option.itemId);
    log::Warning(Shop() ? model::JsonUtil::ToJson(Shop()->AllCurrencyExchanges()) : std::string("null"));
    log::Warning(NO_ITEM);
    return Close();
  }
  exchange = found;
  views::WriteIfPresent(Child("[Banner Label]"), option.summaryTitle);
  views::WriteIfPresent(Child("[Description Label]"), option.summaryMessage);
  // Lines of an earlier fill are removed first, or the pack would be listed twice.
  Child("[Pack Resources]").Clear(true);
  for (const auto& [type, amount] : exchange->exchange->currenciesObtained) {
    const auto line =
        CreateFromTemplate("[Pack Item Template]", "[Pack Resources]")->GetOrAdd<PackResourceViewController>();
    // The icon name comes straight from the currency name here, not from the table that the item
    // popup uses.
    line->SetupPackResource(CurrencyTypeToCurrencySprite::GetSpriteName(type), amount);
  }
}

void ShopPurchaseSummaryScreenController::Bind() { Child("[Confirm Btn]").OnClick(this, &Self::OnConfirmPurchase); }

void ShopPurchaseSummaryScreenController::OnConfirmPurchase() {
  // The shop is told before the screen closes. Without a shop the button still closes it.
  if (const auto shop = Shop()) shop->UpdateWithPurchasedItem();
  Close();
}

void RandomRewardSummaryScreenController::Register(engine::Registries& registries) {
  ui::AddScreen<OpenRandomRewardSummaryScreen>(registries);
}

void RandomRewardSummaryScreenController::Fill() {
  views::WriteIfPresent(Child("[Banner Label]"), option.summaryTitle);
  views::WriteIfPresent(Child("[Description Label]"), option.summaryMessage);
  Child("[Pack Resources]").Clear(true);
  const auto line =
      CreateFromTemplate("[Pack Item Template]", "[Pack Resources]")->GetOrAdd<PackResourceViewController>();
  // Here itemId is the name of a currency, not of an exchange, so nothing is looked up in the shop
  // and there is no case that closes the screen.
  line->SetupPackResource(CurrencyTypeToCurrencySprite::GetSpriteName(option.itemId), option.itemAmount);
}

void ShopTransactionScreenController::Register(engine::Registries& registries) {
  // Registered as the screen class itself, where the other popups register the action that opens
  // them.
  ui::AddScreen<ShopTransactionScreenController>(registries);
}

void IAPPopupScreenController::Register(engine::Registries& registries) {
  ui::AddScreen<OpenIAPPopupScreen>(registries);
}

void IAPPopupScreenController::Fill() {
  const Shared<PlayerExchange> found = Shop() ? FindExchange(option.exchangeID) : nullptr;
  if (!found) {
    log::Warning("No such exchange available. Closing IAP Popup Screen");
    return Close();
  }
  // OnFrame does nothing until this is set, so a failed lookup starts no countdown.
  playerExchange = found;
  Setup();
}

void IAPPopupScreenController::Bind() {
  CloseOn("[Close Btn]");
  // Buying also closes the offer, after which the graph carries on from onBuy.
  CloseAfter("[Buy Btn]", &Option::onBuy);
  // A click that no button takes closes the offer.
  ui::Node(&Owner()).AddEventTrigger(engine::PointerEventType::Click, {this, [this] { Close(); }});
}

void IAPPopupScreenController::Setup() {
  const model::CurrencyExchange& definition = *playerExchange->exchange;
  const auto details = model::NimbraJSON::JSON::Parse<model::NimbraJSON::JSONClass>(definition.displayJson);
  // Without readable display data the title, price and timer keep what the layout gave them.
  if (!details) return;
  auto picture = details->Get("spriteInfo");
  if (!picture) {
    const auto several = details->Get("spritesInfo");
    // With no single picture the first of several serves, since the popup has one image.
    picture = several ? several->At(0) : nullptr;
  }
  views::WriteIfPresent(
      Child("[Banner Label]"),
      Localizable::LocalizeOrKey("shop.popup." +
                                 model::NimbraJSON::JSONExtension::GetEntry<std::string>(details, "displayTitle")));
  // Either end time is enough to show the timer, which matches the choice made in OnFrame.
  views::ShowIfPresent(Child("[Timer]"), playerExchange->popupExpiry || playerExchange->expiry);
  views::WriteIfPresent(Child("[Cost]"), shop_texts::StorePrice(definition.exchangeID, definition.costAmount));
  // The title, timer and price are written before this, so an offer without a picture still shows
  // them.
  if (!picture) return;
  const std::string sprite =
      model::NimbraJSON::JSONExtension::GetEntry<std::string>(picture, "spriteName") + shop_texts::LanguageSuffix();
  log::Warning("Setting IAP sprite to " + sprite);
  if (const ui::Node image = Child("[Popup Image]")) image.SetImageFromSpriteLibrary("Popup Items", sprite);
}

void IAPPopupScreenController::OnFrame() {
  // Back and Escape leave the offer open.
  closeOnEscape = false;
  Base::OnFrame();
  // Once closing has begun the countdown stops, so an expired offer is not closed again on the
  // following frames.
  if (!playerExchange || Closing()) return;
  const std::optional<DateTime> end =
      playerExchange->popupExpiry ? playerExchange->popupExpiry : playerExchange->expiry;
  if (!end) return;
  const TimeSpan left = *end - Hub::Current()->GetServerTime();
  // An offer whose time has run out closes itself, so the text below is not written with a
  // negative time.
  if (left.TotalSeconds() <= 0) return Close();
  // The whole hours, days included: 26 hours left read 26:00:00.
  const auto hours = static_cast<int64_t>(left.TotalHours());
  // Parts below ten are padded: 3 hours, 4 minutes and 5 seconds read 03:04:05.
  views::WriteIfPresent(Child("[Time Left]"), Format("{0:D2}:{1:D2}:{2:D2}", hours, left.Minutes(), left.Seconds()));
}

}  // namespace tilehaven::screens
