/*
 * Fills three kinds of reward view from currencies, names and amounts. The first keeps its reward
 * and settings and draws them through MahjongSceneObjectExtensions; a drawing asked for too early
 * waits for its first run. The second changes its optional children one by one, and hides its
 * amount at zero. The third turns each kind of setup into a library, an icon name and a short
 * text, which one Show writes to its two children.
 */
#include "views/rewards/reward_views.h"

#include "core/hub/hub.h"
#include "core/player/player_controller.h"
#include "model/player/game_currency.h"
#include "services/localization/localizable.h"
#include "ui/sprites/currency_type_to_currency_sprite.h"
#include "views/optional_child.h"
#include "views/rewards/mahjong_scene_object_extensions.h"

namespace tilehaven::views {

using Icons = ui::CurrencyTypeToCurrencySprite;

DEFINE_CLASS(RewardViewController, "Nimbra.Tilehaven.UI.RewardViewController", FIELD(rewardLevel), FIELD(maxLevel),
             FIELD(displayID));
DEFINE_CLASS(ItemDisplayViewController, "Nimbra.Tilehaven.UI.ItemDisplayViewController", FIELD_AS(amount, "_amount"));
DEFINE_CLASS(PackResourceViewController, "Nimbra.Tilehaven.UI.PackResourceViewController");

void RewardViewController::SetUp(Shared<model::GameCurrency> newReward, int32_t level, std::string newDisplayID) {
  // Set before the call, as the other overload ends by drawing with this level.
  rewardLevel = level;
  SetUp(std::move(newReward), false, std::move(newDisplayID));
}

void RewardViewController::SetUp(Shared<model::GameCurrency> newReward, bool atMaxLevel, std::string newDisplayID) {
  maxLevel = atMaxLevel;
  // Read before the reward is moved away below. The reward must not be null.
  displayID = newDisplayID.empty() ? newReward->currencyTypeDetail : std::move(newDisplayID);
  SetReward(std::move(newReward));
}

void RewardViewController::SetReward(Shared<model::GameCurrency> value) {
  reward = std::move(value);
  Draw();
}

void RewardViewController::SetRewardLevel(int32_t value) {
  rewardLevel = value;
  // Draw looks at maxLevel first and would ignore the level while it is set.
  maxLevel = false;
}

void RewardViewController::OnFirstRun() {
  Base::OnFirstRun();
  if (awaitingInit) Draw();
}

void RewardViewController::Draw() {
  using Drawing = MahjongSceneObjectExtensions;
  // A request before the first run is only noted. OnFirstRun then draws once with the latest
  // values, however many requests came.
  awaitingInit = !Initialized();
  if (awaitingInit) return;
  if (maxLevel) {
    Drawing::SetRewardMaxLevelSprite(Owner(), reward->currencyType, reward->currencyTypeDetail, displayID);
  } else {
    Drawing::SetRewardSprite(Owner(), reward->currencyType, reward->currencyTypeDetail, displayID, rewardLevel);
  }
}

void ItemDisplayViewController::OnFirstRun() {
  Base::OnFirstRun();
  RefreshAmount();
}

void ItemDisplayViewController::SetAmount(int64_t value) {
  // An equal amount rewrites nothing; the first run writes the amount whatever it is.
  if (std::exchange(amount, value) != value) RefreshAmount();
}

void ItemDisplayViewController::RefreshAmount() {
  ShowIfPresent(Child("[Amount]"), amount != 0);
  if (amount != 0) WriteIfPresent(Child("[Amount]"), Format("{0:n0}", amount));
}

void ItemDisplayViewController::SetImage(const std::string& library, const std::string& image) {
  if (const ui::Node graphic = Child("[Graphic]")) graphic.SetImageFromSpriteLibrary(library, image);
}

void ItemDisplayViewController::SetItemType(const std::string& type, const std::string& prefix,
                                            const std::string& suffix) {
  // The type "gems" is looked up as "common.currency.gems".
  const std::string name = services::Localizable::Localize("common.currency." + type, {}, type);
  WriteIfPresent(Child("[Description]"), prefix + name + suffix);
}

void ItemDisplayViewController::Darken() {
  constexpr float GREY = 100 / 255.0f;
  for (const char* name : {"[Amount]", "[Description]", "[Graphic]"}) {
    if (const ui::Node part = Child(name)) part.SetColor({GREY, GREY, GREY, 1});
  }
}

void PackResourceViewController::SetupPackResource(const std::string& iconName, int64_t amt) {
  Show(Icons::LibraryName, iconName, ShortenLargeNumber(amt));
}

void PackResourceViewController::SetupPackResourceWithMysteryAmount(const std::string& iconName) {
  Show(Icons::LibraryName, iconName, "?");
}

void PackResourceViewController::SetupPackResourceDetailed(const model::GameCurrency& gameCurrency) {
  const Icons::Currency currency = gameCurrency.currencyType;
  std::string detail = gameCurrency.currencyTypeDetail;
  if (currency.type == model::CurrencyType::AVATAR) {
    // An avatar's sprite name carries its level: "lin" owned at level 3 gives "lin_3", and without
    // an entry for the player it gives "lin_1".
    detail = Format("{0}_{1}", detail, core::Hub::Current()->Player()->PlayerAvatars().ValueOr(detail, 1));
  }
  Show(Icons::GetLibraryName(currency), Icons::GetSpriteName(currency, detail),
       ShortenLargeNumber(gameCurrency.currencyAmount));
}

void PackResourceViewController::Show(const std::string& library, const std::string& iconName,
                                      std::string_view amount) {
  // Both children are taken to be present, unlike the optional parts of the item display.
  Child("[Item Icon]").SetImageFromSpriteLibrary(library, iconName);
  Child("[Amount Label]").SetText(amount);
}

}  // namespace tilehaven::views
