/*
 * Runs the shop window: loads templates for each category, builds layouts, items and buttons from
 * them, and shows one layout at a time. Control goes from Fill through the counted loads to
 * SetupShop; after that, refresh events and category clicks go through RefreshShop, which updates
 * the items and then renders the selected category. Template handles are keyed by category name,
 * layouts and buttons by category tag, so a lookup must use the matching key. The open and refresh
 * actions drive the screen from outside, and an item click reports back through the option's
 * callbacks.
 */
#include "screens/shop/shop_screen.h"

#include <algorithm>

#include "base/log.h"
#include "base/text.h"
#include "core/hub/hub.h"
#include "core/shop/shop_controller.h"
#include "engine/registries.h"
#include "engine/scene/world.h"
#include "model/config/config_currency.h"
#include "model/json_tree/json.h"
#include "platform/clock.h"
#include "screens/shop/shop_items.h"
#include "screens/shop/shop_layouts.h"
#include "screens/shop/shop_texts.h"
#include "services/analytics/firebase_service.h"
#include "services/instant_action.h"
#include "services/localization/localizable.h"
#include "ui/screen/screen_actions.h"
#include "views/optional_child.h"

namespace tilehaven::screens {
namespace {

using core::Hub;
using services::Localizable;
using PlayerExchange = core::ShopController::PlayerExchange;

// Serves as the exchange's id, as its key in the cooldown map and as the argument of the readiness
// test, so all three must agree.
constexpr std::string_view REWARDED_AD = "WATCH_AD_FOR_REWARDS";
constexpr std::string_view NO_EXCHANGES = "Cannot find list of currency exchanges. Close the shop";
constexpr std::string_view TABLE_SCENE = "TableGame";
// These also index the FAILED and WRONG message tables in OnTemplateLoaded, so their order must
// match the order of the texts there.
constexpr int BUTTON = 0, ITEM = 1, LAYOUT = 2;

// Destruction waits for the frame's end; until then the copy must neither show nor count as a shown button.
void Discard(engine::SceneObject& object) {
  object.SetActive(false);
  object.Destroy();
}

// True when every wanted name occurs in the categories, compared as exact strings; order and
// duplicates do not matter.
bool HasAll(const std::vector<std::string>& categories, std::initializer_list<std::string_view> wanted) {
  return std::ranges::all_of(wanted, [&](std::string_view one) { return std::ranges::count(categories, one) > 0; });
}

// The rules that a category's tag sets, whatever the display data.
bool FitsTag(const std::string& tag, const std::vector<std::string>& categories) {
  // A time-limited bundle is listed under the bundle tag alone. With categories {time_limited,
  // bundle}, the tag "time_limited" gives false and "bundle" gives true; with {time_limited}
  // alone, "time_limited" gives true.
  if (tag == "time_limited" && HasAll(categories, {"time_limited", "bundle"})) return false;
  return HasAll(categories, {tag});
}

class OpenShopScreen final : public ui::OpenScreen<ShopScreenController> {
  DECLARE_CLASS(OpenShopScreen, OpenScreen);

  StringParam exchangeId, exchangeCost, exchangeReturn;
  EventParam onSelectedBundle, onSelectedItem, onClose;

 private:
  Option BuildOption() override {
    // The categories are read from the settings when the option is built, and the screen then
    // works from that list in its option.
    return {.shopCategories = ShopSettings::GetAllShopCategories(),
            .onSelectedBundle = Writes(onSelectedBundle),
            .onSelectedItem = Writes(onSelectedItem),
            .onClose = Raises(onClose)};
  }
  // The variables are written even when nobody listens for the event.
  Callback<std::string, std::string, std::string> Writes(const EventParam& event) {
    return {this,
            [this, raise = Raises(event)](const std::string& id, const std::string& text, const std::string& cost) {
              // The three variables are set before the event is raised, so a listener that reads
              // them finds the new selection. For a bundle the text is its localized title, for
              // another item the formatted list of what it returns.
              exchangeId.Set(id);
              exchangeCost.Set(cost);
              exchangeReturn.Set(text);
              raise();
            }};
  }
};

class RefreshShopScreen final : public services::InstantAction {
  DECLARE_CLASS(RefreshShopScreen, InstantAction);

 private:
  void Run() override {
    // With no shop on screen there is no current controller and the action does nothing.
    if (const auto shop = ShopScreenController::Current()) shop->RefreshShop();
  }
};

DEFINE_CLASS(OpenShopScreen, "Nimbra.Tilehaven.UI.OpenShopScreen", FIELD(exchangeId), FIELD(exchangeCost),
             FIELD(exchangeReturn), FIELD(onSelectedBundle), FIELD(onSelectedItem), FIELD(onClose));
DEFINE_CLASS(RefreshShopScreen, "Nimbra.Tilehaven.UI.RefreshShopScreen");

}  // namespace

DEFINE_CLASS(ShopScreenController, "Nimbra.Tilehaven.UI.ShopScreenController");
DEFINE_CLASS(BaseShopCategoryBtn, "Nimbra.Tilehaven.UI.BaseShopCategoryBtn", FIELD(BtnLabel), FIELD(BtnUnselectedLabel),
             FIELD(RedDotBadge));
DEFINE_CLASS(DefaultCategoryBtn, "Nimbra.Tilehaven.UI.DefaultCategoryBtn");

void ShopScreenController::Register(engine::Registries& registries) {
  ui::AddScreen<OpenShopScreen, RefreshShopScreen>(registries);
  registries.components.Add<BaseShopCategoryBtn, DefaultCategoryBtn>();
}

// Subscribes once to the controller's refresh event. The flag records that it happened, so
// OnDestroy does not unsubscribe a screen that found no controller here.
void ShopScreenController::OnFirstRun() {
  Base::OnFirstRun();
  if (const auto shop = Shop()) {
    shop->ShopRefreshEvent.Subscribe(this, &Self::RefreshShop);
    subscribed = true;
  }
}

void ShopScreenController::Bind() { CloseOn("[CloseBtn]"); }

void ShopScreenController::Fill() {
  if (option.shopCategories.empty()) {
    log::Warning("Shop Setting is missing. Close the Shop Screen");
    return Close();
  }
  // A second option starts over: the loads of the first one no longer count.
  ReleaseAll();
  setUp = false;
  // Each fill gets its own number, which its load callbacks carry. If a second fill starts while
  // loads of round 1 are open, the round is 2 when they arrive, so they are released and leave the
  // new pendingLoads count alone.
  ++fillRound;
  pendingLoads = 0;
  // All loads are counted before the first one starts. Counting while starting them could bring
  // the counter to zero too early if a load finished at once. Two categories with three templates
  // each give 6.
  for (const ShopCategory& category : option.shopCategories) {
    for (const engine::TemplateRef* ref :
         {&category.CategoryBtnRef(), &category.ShopItemRef(), &category.ShopLayoutRef()}) {
      if (*ref) ++pendingLoads;
    }
  }
  for (const ShopCategory& category : option.shopCategories) {
    const std::pair<const engine::TemplateRef*, int> refs[] = {
        {&category.CategoryBtnRef(), BUTTON}, {&category.ShopItemRef(), ITEM}, {&category.ShopLayoutRef(), LAYOUT}};
    for (const auto& [ref, kind] : refs) {
      // Must skip the same unset references as the counting loop, or the counter would not match
      // the number of callbacks.
      if (!*ref) continue;
      ref->Load().Then(this,
                       [this, category, kind, round = fillRound](const engine::AssetLoad<engine::SceneObject>& load) {
                         if (round != fillRound) return load.Release();
                         OnTemplateLoaded(category, kind, load);
                       });
    }
  }
}

void ShopScreenController::OnTemplateLoaded(const ShopCategory& category, int kind,
                                            const engine::AssetLoad<engine::SceneObject>& load) {
  --pendingLoads;
  const std::string& name = category.CategoryName();
  const Handle<engine::SceneObject> stored = load.Succeeded() ? load.Result() : nullptr;
  // A template is usable only if it carries the component its kind needs, as later steps use that
  // component without checking for it.
  const bool fits = stored && (kind == BUTTON ? bool(stored->Get<BaseShopCategoryBtn>())
                               : kind == ITEM ? bool(stored->Get<BaseShopItem>())
                                              : bool(stored->Get<BaseShopLayout>()));
  if (!fits) {
    load.Release();
    static constexpr std::string_view FAILED[] = {"Error: Failed to load {0} Category Button template!",
                                                  "Error: Failed to load {0} Shop Item template!",
                                                  "Error: Failed to load {0} Shop Layout template!"};
    static constexpr std::string_view WRONG[] = {
        "Error: {0} Category Button template does not have the BaseShopCategoryBtn attached!",
        "Error: {0} Shop Item template does not have the BaseShopItem attached!",
        "Error: {0} Shop Layout template does not have the BaseShopLayout attached!"};
    // A null object means the load itself failed; an object that is there but was refused lacks
    // its component.
    return log::Error(stored ? WRONG[kind] : FAILED[kind], name);
  }
  Templates& handles = kind == BUTTON ? catBtnOpHandles : kind == ITEM ? itemsOpHandles : layoutsOpHandles;
  // Two categories with the same name share one slot, so the handle already there is released
  // before it is overwritten.
  if (const auto earlier = handles.find(name); earlier != handles.end()) earlier->second.Release();
  handles[name] = load;
  if (pendingLoads == 0) SetupShop();
}

// The order matters: buttons look up the layouts and are shown by their item count, the window
// picks the first shown button, and the badge needs the bundle button. If the layouts fail, setUp
// stays false and RefreshShop keeps doing nothing.
void ShopScreenController::SetupShop() {
  if (!SetupShopLayouts()) return;
  setUp = true;
  SetupCategoryBtns();
  SetupShopWindow();
  SetupBundleBtnBadge();
}

bool ShopScreenController::SetupShopLayouts() {
  const auto shop = Shop();
  if (!shop) {
    log::Warning(NO_EXCHANGES);
    Close();
    return false;
  }
  for (const ShopCategory& category : option.shopCategories) {
    const auto layoutTemplate = layoutsOpHandles.find(category.CategoryName());
    // A category whose templates did not all load is left out; its error is in the log.
    if (layoutTemplate == layoutsOpHandles.end() || !itemsOpHandles.contains(category.CategoryName())) continue;
    const Handle<engine::SceneObject> copy = layoutTemplate->second.Result()->Copy(Child("[Shop Layout Container]"));
    copy->SetName(category.CategoryName() + " Layout");
    copy->SetAnchoredPosition({0, 0, 0});
    // Layouts start hidden; PopulateShopWindow turns on the selected one.
    copy->SetActive(false);
    const Handle<BaseShopLayout> layout = copy->Get<BaseShopLayout>();
    for (const auto& [id, offer] : shop->AllCurrencyExchanges()) {
      const auto& categories = offer->exchange->categories;
      // An exchange without display data is normally left out, but the "show_depleted" category
      // lets it in.
      if (offer->exchange->displayJson.empty() && !HasAll(categories, {"show_depleted"})) continue;
      if (!FitsTag(category.CategoryTag(), categories)) continue;
      AddItem(category, *layout, offer);
    }
    shopLayouts[category.CategoryTag()] = layout;
  }
  return true;
}

Handle<BaseShopItem> ShopScreenController::AddItem(const ShopCategory& category, BaseShopLayout& layout,
                                                   const Shared<PlayerExchange>& offer) {
  // The lookup uses at(), which throws on a missing name, so callers first check that the
  // category's item template is loaded.
  const Handle<engine::SceneObject> copy = itemsOpHandles.at(category.CategoryName()).Result()->Copy(&layout.Owner());
  // ShopItemBtnClicked finds the rewarded ad's item by this object name, so it must stay the
  // exchange id.
  copy->SetName(offer->exchange->exchangeID);
  copy->SetAnchoredPosition({0, 0, 0});
  const Handle<BaseShopItem> item = copy->Get<BaseShopItem>();
  // The click keeps the exchange definition from the moment the item was made. Values that change
  // with a refresh, such as the remaining purchases, are read from the item instead.
  ui::Node(copy).OnClick(this, [this, definition = offer->exchange] { ShopItemBtnClicked(definition); });
  item->SetExchange(offer);
  layout.Add(item);
  return item;
}

void ShopScreenController::SetupCategoryBtns() {
  for (const ShopCategory& category : option.shopCategories) {
    const Handle<BaseShopLayout> layout = shopLayouts.ValueOr(category.CategoryTag());
    const auto buttonTemplate = catBtnOpHandles.find(category.CategoryName());
    if (!layout || buttonTemplate == catBtnOpHandles.end()) continue;
    const Handle<engine::SceneObject> stored = buttonTemplate->second.Result();
    const Handle<engine::SceneObject> copy = stored->Copy(Child("[Categories Group]"));
    copy->SetName(stored->Name());
    copy->SetAnchoredPosition({0, 0, 0});
    // A category without items keeps its button, only hidden, so that RefreshShop can show it
    // again once an item arrives.
    copy->SetActive(!layout->Items().empty());
    ui::Node(copy).OnClick(this, [this, category] { CategoryBtnClicked(category); });
    const Handle<BaseShopCategoryBtn> button = copy->Get<BaseShopCategoryBtn>();
    button->SetLabel(category.CategoryName());
    buttonCategories[category.CategoryTag()] = button;
  }
}

// Walks the button row in child order and skips hidden buttons, which stand for empty categories
// or for copies waiting to be destroyed. The label is matched against the category name, as
// SetupCategoryBtns sets it. Gives nothing when no button is shown.
std::optional<ShopCategory> ShopScreenController::GetFirstCategoryBtn() const {
  const ui::Node group = Child("[Categories Group]");
  if (!group) return std::nullopt;
  for (const Handle<engine::SceneObject>& child : group->Children()) {
    const auto button = child ? child->Get<BaseShopCategoryBtn>() : nullptr;
    if (!button || !child->IsActive()) continue;
    const auto found = std::ranges::find_if(option.shopCategories, [&](const ShopCategory& category) {
      return category.CategoryName() == button->Label();
    });
    if (found == option.shopCategories.end()) return std::nullopt;
    return *found;
  }
  return std::nullopt;
}

void ShopScreenController::SetupShopWindow() {
  if (const auto first = GetFirstCategoryBtn()) {
    selectedCategory = *first;
    views::ShowIfPresent(Child("[Categories Group]"), true);
    views::ShowIfPresent(Child("[No Items]"), false);
    return RenderShopWindow();
  }
  log::Warning("No shop items available!");
  selectedCategory = {};
  views::ShowIfPresent(Child("[Categories Group]"), false);
  // An empty well would look broken.
  views::ShowIfPresent(Child("[No Items]"), true);
  // An emptied shop must not keep showing the last category, nor bring it back when a switch ends.
  StopLayoutSwitch();
  if (currentLayout) currentLayout->Owner().SetActive(false);
  // With no current layout, the next PopulateShopWindow does a full switch; otherwise it could
  // take the hidden layout for the one already on display and leave it hidden.
  currentLayout = nullptr;
}

// Stopping the routine skips its last steps, so the loading sign and the target layout are reset
// here.
void ShopScreenController::StopLayoutSwitch() {
  if (loadingRoutine.IsRunning()) loadingRoutine.Stop();
  loadingLayout = nullptr;
  views::ShowIfPresent(Child("[Loading]"), false);
}

void ShopScreenController::RenderShopWindow() {
  const Handle<BaseShopLayout> layout = shopLayouts.ValueOr(selectedCategory.CategoryTag());
  if (!layout) {
    log::Warning("Cannot find layout for category {0}. Close the shop", selectedCategory.CategoryTag());
    return Close();
  }
  if (loadingRoutine.IsRunning()) {
    // A switch to this same layout is already under way. Restarting it on each refresh would start
    // its one-second wait again.
    if (loadingLayout == layout) return;
    loadingRoutine.Stop();
  }
  loadingLayout = layout;
  loadingRoutine = StartRoutine(PopulateShopWindow(layout));
}

engine::Routine ShopScreenController::PopulateShopWindow(Handle<BaseShopLayout> layout) {
  // The layout is already on display, so there is no loading sign and no change to the buttons.
  if (layout == currentLayout) {
    co_await engine::NextFrame();
    loadingLayout = nullptr;
    co_return;
  }
  if (currentLayout) currentLayout->Owner().SetActive(false);
  // Recorded before the wait, so that a switch which replaces this one starts from the right
  // layout. Going from A to B and back to A within the second makes A current again and shows it
  // after a new wait.
  currentLayout = layout;
  views::ShowIfPresent(Child("[Loading]"), true);
  for (const auto& [tag, button] : buttonCategories) {
    if (!button) continue;
    // The comparison works in any language, because the button keeps its label as given and
    // localizes only the text it writes.
    button->Label() == selectedCategory.CategoryName() ? button->SelectBtn() : button->UnselectBtn();
  }
  co_await engine::Seconds(1);
  // The handle is tested again, since the object may have gone during the wait.
  if (layout) layout->Owner().SetActive(true);
  views::ShowIfPresent(Child("[Loading]"), false);
  loadingLayout = nullptr;
}

void ShopScreenController::CategoryBtnClicked(const ShopCategory& category) {
  // A click on the selected category changes nothing, so it does not trigger a refresh either.
  if (category == selectedCategory) return;
  selectedCategory = category;
  RefreshShop();
}

void ShopScreenController::RefreshShop() {
  const auto shop = Shop();
  // Before its set-up the shop has no layouts to refresh, and the set-up reads the exchanges of that moment itself.
  if (!shop || !setUp) return;
  // A reference to the controller's own map, so the cooldown entry written below also changes what
  // the controller holds.
  auto& exchanges = shop->AllCurrencyExchanges();
  for (const ShopCategory& category : option.shopCategories) {
    const Handle<BaseShopLayout> layout = shopLayouts.ValueOr(category.CategoryTag());
    if (!layout) return log::Error("Tried to clear invalid shop layout {0}!", category.CategoryTag());
    // While the rewarded ad has a cooldown entry, that entry takes the place of the listed one.
    // Its item is then updated with the cooldown data and not removed for want of an exchange.
    if (const auto cooling = shop->AllCurrencyCooldown().ValueOr(REWARDED_AD)) exchanges[REWARDED_AD] = cooling;

    std::vector<std::string> kept;
    // Loops over a copy of the list, because Remove changes the original. Items whose exchange
    // still exists are updated in place, which keeps their objects and click handlers; the others
    // are taken out and discarded.
    for (const Handle<BaseShopItem>& item : std::vector(layout->Items())) {
      const std::string id = item && item->Exchange() ? item->Exchange()->exchange->exchangeID : std::string();
      if (const auto offer = item ? exchanges.ValueOr(id) : nullptr) {
        item->SetExchange(offer);
        kept.push_back(id);
      } else if (layout->Remove(item) && item) {
        Discard(item->Owner());
      }
    }
    for (const auto& [id, offer] : exchanges) {
      // The ids kept above already have an item, so a second copy of the same exchange is not
      // added.
      if (offer->exchange->displayJson.empty() || std::ranges::count(kept, id) > 0) continue;
      if (!FitsTag(category.CategoryTag(), offer->exchange->categories)) continue;
      if (itemsOpHandles.contains(category.CategoryName())) AddItem(category, *layout, offer);
    }
    if (const Handle<BaseShopCategoryBtn> button = buttonCategories.ValueOr(category.CategoryTag())) {
      const bool shown = !layout->Items().empty();
      button->Owner().SetActive(shown);
      if (!shown && category.CategoryTag() == selectedCategory.CategoryTag()) {
        // The emptied button was hidden just above, so the search cannot pick it again. If the new
        // choice is a later category that turns out empty too, the same check moves the selection
        // on when the loop reaches it.
        selectedCategory = GetFirstCategoryBtn().value_or(ShopCategory());
      }
    }
  }
  // Without a selection (nothing had come yet, or every category emptied) the first category with items is taken
  // again, and the button row comes back with it.
  if (!shopLayouts.Contains(selectedCategory.CategoryTag())) {
    SetupShopWindow();
  } else {
    RenderShopWindow();
  }
  SetupBundleBtnBadge();
}

void ShopScreenController::SetupBundleBtnBadge() {
  const auto shop = Shop();
  if (!shop) {
    log::Warning(NO_EXCHANGES);
    return Close();
  }
  const auto offer = shop->AllCurrencyExchanges().ValueOr(REWARDED_AD);
  const Handle<BaseShopCategoryBtn> bundle = buttonCategories.ValueOr("bundle");
  // Needs both the exchange and a bundle button; without either the badge is left as it was.
  if (offer && bundle) bundle->DisplayBadge(CheckRewardAdsAvailability(offer->purchaseRemaining));
}

bool ShopScreenController::CheckRewardAdsAvailability(int purchaseRemaining) const {
  // Only a count of exactly 0 blocks the ad: when it is ready, 3 or -1 remaining gives true and 0
  // gives false.
  return shop_texts::RewardedAdReady(REWARDED_AD) && purchaseRemaining != 0;
}

// The exchange is taken by value, so the id reference stays valid for the whole call even if a
// callback leads to the item being removed.
void ShopScreenController::ShopItemBtnClicked(Shared<model::CurrencyExchange> exchange) {
  const std::string& id = exchange->exchangeID;
  if (id == REWARDED_AD) {
    Handle<BaseShopItem> item;
    for (const auto& [tag, layout] : shopLayouts) {
      if (!layout) continue;
      for (const Handle<BaseShopItem>& candidate : layout->Items()) {
        if (candidate && candidate->Owner().Name() == id) item = candidate;
      }
    }
    if (!item || !item->Exchange()) return;
    // The live offer comes from the item, as a refresh may have replaced it since the click
    // handler was made.
    const PlayerExchange& offer = *item->Exchange();
    if (offer.purchaseRemaining == 0 || !shop_texts::RewardedAdReady(id)) return;
    // The click is ignored while the cooldown's end lies after the server time. An end at 12:00:30
    // blocks at 12:00:29 and lets the click through at 12:00:30.
    if (offer.cooldown && *offer.cooldown > Hub::Current()->GetServerTime()) return;
    if (const auto plain = item.As<DefaultShopItem>()) plain->SetNotifyBadge(false);
    services::FirebaseService::LogEvent("ad_shop_open_banner");
  }
  if (shop_texts::IsBundle(*exchange)) {
    const auto details = model::NimbraJSON::JSON::Parse<model::NimbraJSON::JSONClass>(exchange->displayJson);
    // A bundle takes its title from the display data, so if that does not parse the click reports
    // nothing.
    if (!details) return;
    const std::string key = "shop.item." + shop_texts::TitlePart(details, id);
    return option.onSelectedBundle(id, Localizable::LocalizeOrKey(key), "1");
  }
  option.onSelectedItem(id, shop_texts::FormatReturnString(exchange->currenciesObtained), "1");
}

void ShopScreenController::OnFrame() {
  Base::OnFrame();
  const auto shop = Shop();
  if (!shop) return;
  const auto now = static_cast<float>(Use<platform::Clock>().SinceStart().TotalSeconds());
  if (now - shop->CurrencyExchangeLastUpdate() < core::ShopController::autoRefreshDuration) return;
  // Stored before the request and whatever the scene, so a slow answer does not cause a new
  // request every frame. At the table a due refresh is skipped, and the next try comes a full
  // interval later.
  shop->SetCurrencyExchangeLastUpdate(now);
  if (engine::World::Current().SceneName() != TABLE_SCENE) shop->RequestCurrencyExchanges();
}

// Used both before a new fill and on destruction. The running switch is stopped first, as it would
// otherwise go on to show a layout that is being discarded.
void ShopScreenController::ReleaseAll() {
  StopLayoutSwitch();
  for (auto& [tag, layout] : shopLayouts) {
    if (!layout) continue;
    // The items must be discarded before Clear, which empties the list they are reached through.
    for (const Handle<BaseShopItem>& item : layout->Items()) {
      if (item) Discard(item->Owner());
    }
    layout->Clear();
    Discard(layout->Owner());
  }
  shopLayouts.clear();
  currentLayout = nullptr;
  for (auto& [tag, button] : buttonCategories) {
    if (button) Discard(button->Owner());
  }
  buttonCategories.clear();
  for (Templates* handles : {&itemsOpHandles, &layoutsOpHandles, &catBtnOpHandles}) {
    for (auto& [name, handle] : *handles) handle.Release();
    handles->clear();
  }
}

void ShopScreenController::OnDestroy() {
  Base::OnDestroy();
  ReleaseAll();
  // The controller is looked up again, as it may no longer be there when the screen goes.
  if (const auto shop = Shop(); shop && subscribed) shop->ShopRefreshEvent.Unsubscribe(this);
}

void BaseShopCategoryBtn::SetLabel(std::string value) {
  if (value == label) return;
  label = std::move(value);
  UpdateLabel();
}

void BaseShopCategoryBtn::OnFirstRun() {
  Base::OnFirstRun();
  UpdateLabel();
}

void BaseShopCategoryBtn::UpdateLabel() {
  // A label set before the button has started is only stored; OnFirstRun writes it later.
  // SetupCategoryBtns sets the label right after the copy is made, so this can happen.
  if (!Started()) return;
  const std::string text = Localizable::LocalizeOrKey(label);
  // A label wired in the field wins; otherwise the child with the fixed name is used.
  views::WriteIfPresent(BtnLabel ? ui::Node(BtnLabel) : Child("[Label]"), text);
  views::WriteIfPresent(BtnUnselectedLabel ? ui::Node(BtnUnselectedLabel) : Child("[Unselected Label]"), text);
}

void BaseShopCategoryBtn::DisplayBadge(bool visible) {
  if (RedDotBadge) RedDotBadge->SetActive(visible);
}

// Selection is shown only by hiding the "[Unselected]" child; the button stores no state of its
// own for it.
void BaseShopCategoryBtn::SelectBtn() { views::ShowIfPresent(Child("[Unselected]"), false); }

void BaseShopCategoryBtn::UnselectBtn() { views::ShowIfPresent(Child("[Unselected]"), true); }

}  // namespace tilehaven::screens
