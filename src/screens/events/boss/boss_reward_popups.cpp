/*
 * Two popups present boss rewards, each opened by an action that turns its parameters into
 * options. The first works from the strings it is given and branches on the currency type: an
 * avatar group becomes a list, other types one icon with a label. The second takes the mode flag,
 * asks the boss controller for the final reward itself, and closes again if that reward does not
 * suit a line-up. Otherwise it keeps the line-up object that matches the effect's level count and
 * passes the details to its view controller, which marks levels as owned, next or out of reach.
 */
#include "screens/events/boss/boss_reward_popups.h"

#include <algorithm>

#include "base/format.h"
#include "base/log.h"
#include "base/text.h"
#include "core/hub/configured.h"
#include "core/player/player_controller.h"
#include "engine/animation/animator.h"
#include "model/config/config_avatar.h"
#include "model/config/game_config.h"
#include "model/match/match.h"
#include "model/player/game_currency.h"
#include "model/player/player.h"
#include "services/localization/localizable.h"
#include "ui/screen/screen_actions.h"
#include "views/badge/cosmetic_entries.h"
#include "views/rewards/mahjong_scene_object_extensions.h"
#include "views/rewards/reward_views.h"

namespace tilehaven::screens {

using core::Hub;
using services::Localizable;
using ui::Node;

namespace {

// The final reward must have this currency type, both for the popup to stay open and for the
// line-up to draw anything.
constexpr std::string_view TILE_BACKING = "TILE_BACKING";

class OpenBossRewardPopupScreen final : public ui::OpenScreen<BossRewardPopupScreenController> {
  DECLARE_CLASS(OpenBossRewardPopupScreen, OpenScreen);

  EventParam onClose;
  StringParam rewardType, rewardAmountText, rewardTypeDetail;

 private:
  Option BuildOption() override {
    return {.onClose = Raises(onClose),
            .currencyType = rewardType.Get(),
            .currencyAmountText = rewardAmountText.Get(),
            .currencyTypeDetail = rewardTypeDetail.Get()};
  }
};

class OpenBossTileBackingPopupScreen final : public ui::OpenScreen<BossTileBackingPopupScreenController> {
  DECLARE_CLASS(OpenBossTileBackingPopupScreen, OpenScreen);

  EventParam onClose;
  BoolParam isBloodbath;

 private:
  Option BuildOption() override { return {.onClose = Raises(onClose), .isBloodbath = isBloodbath.Get()}; }
};

DEFINE_CLASS(OpenBossRewardPopupScreen, "Nimbra.Tilehaven.UI.OpenBossRewardPopupScreen", FIELD(onClose),
             FIELD(rewardType), FIELD(rewardAmountText), FIELD(rewardTypeDetail));
DEFINE_CLASS(OpenBossTileBackingPopupScreen, "Nimbra.Tilehaven.UI.OpenBossTileBackingPopupScreen", FIELD(onClose),
             FIELD(isBloodbath));

core::PlayerController& Player() { return *Hub::Current()->Player(); }
Shared<model::ConfigAvatar> Avatars() { return core::Configured<model::ConfigAvatar>(); }

// The level the player would reach next, capped at the avatar's top level. With a maximum of 5,
// holding level 2 shows 3, and holding level 5 shows 5 and not 6.
int64_t AvatarLevelToShow(const std::string& avatar) {
  return std::min(Player().GetAvatarLevel(avatar) + 1, core::AvatarMaxLevel(avatar));
}

}  // namespace

DEFINE_CLASS(BossRewardPopupScreenController, "Nimbra.Tilehaven.UI.BossRewardPopupScreenController");
DEFINE_CLASS(BossTileBackingPopupScreenController, "Nimbra.Tilehaven.UI.BossTileBackingPopupScreenController");
DEFINE_CLASS(BossTileBackingLineUpViewController, "Nimbra.Tilehaven.UI.BossTileBackingLineUpViewController");

void BossRewardPopupScreenController::Register(engine::Registries& registries) {
  ui::AddScreen<OpenBossRewardPopupScreen>(registries);
}

void BossRewardPopupScreenController::Bind() {
  CloseOn("[Close Btn]");
  // The trigger sits on the popup's root, so a press on its body closes it as well as the button
  // does.
  Node(Owner()).AddEventTrigger(engine::PointerEventType::Click, {this, [this] { Close(); }});
}

void BossRewardPopupScreenController::Fill() {
  const int64_t amount = ParseInt64(option.currencyAmountText).value_or(0);
  const std::string& type = option.currencyType;
  const std::string& detail = option.currencyTypeDetail;
  // An avatar group uses the opposite set of containers, so this path leaves before the
  // single-reward ones are switched on.
  if (type == "RANDOM_AVATAR") return PopulateRandomAvatars(detail);

  // The containers are set outright here and in PopulateRandomAvatars, so filling again with
  // another type does not keep the earlier arrangement.
  Child("[Reward Container]").SetActive(true);
  Child("[Reward Message]").SetActive(true);
  Child("[Avatar List Container]").SetActive(false);
  Child("[Customizables Backing]").SetActive(false);

  using Drawing = views::MahjongSceneObjectExtensions;
  // An avatar is drawn at the level this reward would bring; the other types go through the
  // max-level drawing, which takes no level.
  if (type == "AVATAR") {
    Drawing::SetRewardSprite(Owner(), type, detail, "", AvatarLevelToShow(detail));
  } else {
    Drawing::SetRewardMaxLevelSprite(Owner(), type, detail, "");
  }

  const Node label = Child("[Reward Amount Label]");
  const auto effect = model::Match::MatchEffectTypeFromCurrencyTypeString(type);
  // The type is tried as a match effect first and as a table design when that fails, so at most
  // one of the two holds a value. The enum's name then goes into the text key together with the
  // detail.
  const auto design = effect ? std::nullopt : model::Match::TableDesignTypeFromCurrencyTypeString(type);
  if (effect || design) {
    Child("[Customizables Backing]").SetActive(true);
    const std::string kind = effect ? std::string(EnumName(*effect)) : std::string(EnumName(*design));
    if (label)
      label.SetText(Localizable::Localize(Format("matchCustomizationGallery.{0}.info.title.{1}", kind, detail)));
  } else if (type == "AVATAR") {
    // Avatar properties are looked up in lower case. Find gives a pointer to the stored handle, so
    // the pointer and the handle are both tested; an avatar without properties shows 0 gems.
    const auto* properties = Avatars() ? Avatars()->configAvatarProperties.Find(ToLower(detail)) : nullptr;
    const int64_t gems = properties && *properties ? (*properties)->replacementGems : 0;
    label.SetText(Localizable::Localize(
        "boss.popup.reward.single_avatar",
        {{"currencyName", Localizable::Localize("common.currency.gems")}, {"currencyAmount", Format("{0:N0}", gems)}}));
  } else {
    // An amount of 1500 reads "1,500 x" and the currency's name. The type is lowered because the
    // text keys are in lower case.
    label.SetText(Format("{0:N0} x {1}", amount, Localizable::Localize("common.currency." + ToLower(type))));
  }
}

void BossRewardPopupScreenController::PopulateRandomAvatars(const std::string& avatarGroup) {
  Child("[Reward Container]").SetActive(false);
  Child("[Reward Message]").SetActive(false);
  Child("[Avatar List Container]").SetActive(true);
  const Node list = Child("[Avatars Container]");
  // Cleared before the lookup, so an unknown group leaves an empty list and a warning, not the
  // entries of an earlier fill.
  list.Clear(true);
  const auto* avatars = Avatars() ? Avatars()->configAvatarGroups.Find(avatarGroup) : nullptr;
  if (!avatars) return log::Warning("BossRewardPopup: there is no avatar group {0}", avatarGroup);
  for (const std::string& avatar : *avatars) {
    const auto entry = CreateFromTemplate("[Avatar Entry]", list).Get<views::AvatarEntryViewController>();
    if (!entry) continue;
    entry->SetAvatarLevel(Player().GetAvatarLevel(avatar) + 1);
    entry->SetAvatar(avatar);
  }
}

void BossTileBackingPopupScreenController::Register(engine::Registries& registries) {
  ui::AddScreen<OpenBossTileBackingPopupScreen>(registries);
  // The line-up controller sits on objects inside this popup's template, so it is registered along
  // with the screen.
  registries.components.Add<BossTileBackingLineUpViewController>();
}

void BossTileBackingPopupScreenController::Bind() {
  // A button takes its own presses, so a cross in the template would otherwise be the one place that does not close it.
  CloseOn("[Close Btn]");
  Node(Owner()).AddEventTrigger(engine::PointerEventType::Click, {this, [this] { Close(); }});
}

void BossTileBackingPopupScreenController::Fill() {
  const core::BossController& boss = *Hub::Current()->BossController();
  const core::BossFinalRewardDetails details = boss.GetBossFinalRewardDetails(option.isBloodbath);
  const model::Player& record = *Player().Model();
  const int64_t level = option.isBloodbath ? record.playerBossBloodBathLevel : record.playerBossLevel;
  // Closes when the final reward is missing, is of another type, or the player already stands at
  // the top level. The null test comes first because the type test and `reward` below dereference
  // the currency.
  if (!details.gameCurrency || details.gameCurrency->currencyType != TILE_BACKING ||
      level == boss.GetBossMaxLevel(option.isBloodbath)) {
    return Close();
  }
  const model::GameCurrency& reward = *details.gameCurrency;

  std::string nameKey =
      Format("matchCustomizationGallery.{0}.info.title.{1}", reward.currencyType, reward.currencyTypeDetail);
  // The title names the level to be gained, one above the level held: a player who holds 2 reads
  // level 3.
  std::string levelInfo =
      " (" +
      Localizable::Localize(
          "boss.upcomingReward.tileBacking.level.label",
          {{"level", Player().GetMatchEffectLevel(reward.currencyType, reward.currencyTypeDetail) + 1}}) +
      ")";
  // With a replacement the title names the currency given instead, and the level part is emptied
  // because it belongs to the tile backing.
  if (details.replacementGameCurrency) {
    nameKey = "common.currency." + ToLower(details.replacementGameCurrency->currencyType);
    levelInfo.clear();
  }
  if (const Node title = Child("[Title]")) {
    title.SetText(Localizable::Localize("boss.upcomingReward.tileBacking.title.label",
                                        {{"rewardName", Localizable::Localize(nameKey)}, {"levelInfo", levelInfo}}));
  }

  const auto properties =
      Avatars() ? Avatars()->GetMatchEffectProperties(reward.currencyType, reward.currencyTypeDetail) : nullptr;
  // The level count comes from these properties, and without it no line-up can be chosen.
  if (!properties) return Close();
  // The container holds line-ups for different level counts, told apart by name. With a maximum of
  // 5 the one called "[5 Level Tile Backing Rewards]" is shown and set up, and its siblings are
  // destroyed. The object names in the template must therefore match this format exactly.
  const std::string wanted = Format("[{0} Level Tile Backing Rewards]", properties->maxLevel);
  const Node container = Child("[Tile Backing Container]");
  if (!container) return;
  for (const auto& lineUp : container->Children()) {
    if (lineUp->Name() != wanted) {
      lineUp->Destroy();
      continue;
    }
    lineUp->SetActive(true);
    if (const auto view = lineUp->Get<BossTileBackingLineUpViewController>())
      view->SetUp(details, properties->maxLevel);
  }
}

// Draws levels 1 to `levels` against the level held. With 5 levels and 2 held, entries 1 and 2 get
// the claim check, entry 3 the highlight and the enabled animator, and entries 4 and 5 the grey
// tint. A level without an entry in the template is skipped.
void BossTileBackingLineUpViewController::SetUp(const core::BossFinalRewardDetails& details, int64_t levels) {
  if (!details.gameCurrency || details.gameCurrency->currencyType != TILE_BACKING) return;
  const Shared<model::GameCurrency>& reward = details.gameCurrency;
  const int64_t owned = Hub::Current()->Player()->GetMatchEffectLevel(reward->currencyType, reward->currencyTypeDetail);
  for (int64_t i = 1; i <= levels; ++i) {
    const Node entry = Child(Format("[L{0}]", i));
    if (!entry) continue;
    entry.Get<views::RewardViewController>()->SetUp(reward, static_cast<int32_t>(i), reward->currencyTypeDetail);
    entry.FindChild("[Level]").SetText(
        Localizable::Localize("boss.upcomingReward.tileBacking.level.label", {{"level", Format("{0:N0}", i)}}));

    // True for at most one entry. When the player holds the last level, none is next and no
    // highlight is shown.
    const bool next = i == owned + 1;
    if (const auto animator = entry.Get<engine::Animator>()) animator->SetEnabled(next);
    entry.FindChild("[Current Highlight]").SetActive(next);
    // Entries may lack these parts, so each one is tested before use.
    for (const std::string_view optional : {"[Next Backing]", "[Particles]"}) {
      if (const Node part = entry.FindChild(optional)) part.SetActive(next);
    }
    entry.FindChild("[Claim Check]").SetActive(i <= owned);

    // The next level counts as within reach and keeps its full colour, so grey begins two levels
    // above the one held.
    const bool reachable = i <= owned + 1;
    const engine::Color tint = reachable ? engine::Color::White() : grey;
    for (const std::string_view optional : {"[Tile Backing Container]", "[Tile Mask]"}) {
      if (const Node part = entry.FindChild(optional)) part.SetColor(tint);
    }
    entry.FindChild("[Tile Texture]").SetColor(tint);
    if (const Node caustics = entry.FindChild("[Tile Caustics]")) caustics.SetActive(reachable);
  }

  const Node replacement = Child("[Replacement Reward]");
  // Set both ways, so that the object is hidden when nothing replaces the reward. The return below
  // then guards the dereference of the replacement.
  replacement.SetActive(details.replacementGameCurrency != nullptr);
  if (!details.replacementGameCurrency) return;
  const model::GameCurrency& gems = *details.replacementGameCurrency;
  replacement.Get<views::RewardViewController>()->SetUp(details.replacementGameCurrency, true);
  replacement.FindChild("[Amount]")
      .SetText(Localizable::Localize("common.currency." + ToLower(gems.currencyType)) + "\nx" +
               Format("{0:N0}", gems.currencyAmount));
}

}  // namespace tilehaven::screens
