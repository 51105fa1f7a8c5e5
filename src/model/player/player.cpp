/*
 * Registers the fields of the player record and answers questions about it: levels of owned
 * things, balances, title progress, due resets and the state of popup packs. Apart from
 * construction and FromData, the methods are const and work from the fields at each call, so
 * nothing cached can go stale. Title and daily reset checks also need a GameConfig, which may be
 * null. Checks that depend on time take the moment as an argument, so a caller can put several
 * questions about the same instant. Title methods combine FindAchievement, for the player's
 * progress, with FindTitle, for the configured levels; popup pack methods all read through
 * PackState.
 */
#include "model/player/player.h"

#include <algorithm>
#include <utility>

#include "base/enum_names.h"
#include "base/fields.h"
#include "model/codec/json_util.h"
#include "model/config/config_achievement.h"
#include "model/config/config_currency.h"
#include "model/config/config_main.h"
#include "model/config/game_config.h"
#include "model/match/match.h"
#include "model/player/achievement.h"
#include "model/player/login_reward_group.h"
#include "model/player/mail.h"
#include "model/player/player_match_stats.h"
#include "model/player/quest.h"
#include "model/time/instant.h"
#include "model/util/dictionary_util.h"
#include "model/util/saturate.h"

namespace tilehaven::model {
namespace {

constexpr std::string_view DEFAULT_FRAME_BACKING = "Default";

using Title = ConfigAchievement::TitleProperties;

// Without levels for a title that is not configured.
Title FindTitle(std::string_view titleID, const Shared<GameConfig>& config) {
  // The config, its achievement section and the title may each be missing. All three cases end in
  // a Title without levels, so callers need no null checks. The result is a copy and does not
  // depend on the config staying alive.
  const Shared<ConfigAchievement> achievements = config ? config->Get<ConfigAchievement>() : nullptr;
  if (!achievements) return {};
  const auto title = achievements->configTitles.ValueOr(titleID);
  return title ? *title : Title();
}

// The map itself is optional, so it is tested before the lookup. Null means either that the record
// carries no achievements or that this one is not among them.
Shared<Achievement> FindAchievement(const Player& player, std::string_view type) {
  return player.playerAchievements ? player.playerAchievements->ValueOr(type) : nullptr;
}

// A blank state for a pack that the player has not met.
Player::PopupPackExchange PackState(const Player& player, const CurrencyExchange& exchange) {
  // The blank state has 0 purchases and no dates. The result is a copy, so changing it would not
  // change the player's map.
  const auto state = player.playerPopupPackExchanges.ValueOr(exchange.exchangeID);
  return state ? *state : Player::PopupPackExchange();
}

// A limit of 0 means no limit. With a limit of 3, a player with 2 purchases is below it and one
// with 3 is not.
bool IsBelowLimit(const Player::PopupPackExchange& state, const CurrencyExchange& exchange) {
  return exchange.triggerPurchaseLimit == 0 || state.purchased < exchange.triggerPurchaseLimit;
}

}  // namespace

// The nested types are registered under names qualified by Player. TitleProgress has no such
// entry, as it is no part of the record: GetTitleProgress builds it on request.
DEFINE_CLASS(Player::SmallMaryData, "com.qrv.mahjong.game.model.Player.SmallMaryData", FIELD(resetDate), FIELD(spins),
             FIELD(specialSlotsObtained), FIELD(firstSpecialsObtained));

DEFINE_CLASS(Player::TimeLimitedExchange, "com.qrv.mahjong.game.model.Player.TimeLimitedExchange", FIELD(purchased),
             FIELD(lastPurchase));

DEFINE_CLASS(Player::PopupPackExchange, "com.qrv.mahjong.game.model.Player.PopupPackExchange", FIELD(purchased),
             FIELD(popupCountdownEndDate), FIELD(purchaseCountdownEndDate), FIELD(popupCooldownEndDate));

DEFINE_CLASS(Player::YearInReviewData, "com.qrv.mahjong.game.model.Player.YearInReviewData", FIELD(bloodbathWinPrompts),
             FIELD(tournamentRankCounts), FIELD(tournamentParticipations));

// Each entry repeats a member declared in the header, so a member renamed or removed there has to
// be changed here too.
DEFINE_CLASS(
    Player, "com.qrv.mahjong.game.model.Player", FIELD(_id), FIELD(playerLoginPlatforms), FIELD(playerCohort),
    FIELD(playerRetentionDay), FIELD(playerCreatedDate), FIELD(playerLastLoginDate), FIELD(playerUpdatedDate),
    FIELD(playerTableID), FIELD(playerFCMToken), FIELD(playerClientVersion), FIELD(playerLanguage), FIELD(playerSecret),
    FIELD(playerBot), FIELD(playerCanRename), FIELD(playerFreeRename), FIELD(playerPaidRenameCount), FIELD(playerName),
    FIELD(playerAvatar), FIELD(playerFBPicture), FIELD(playerUnlockedAvatars), FIELD(playerAvatars),
    FIELD(playerBorders), FIELD(playerEquippedBorder), FIELD(playerFrameBackings), FIELD(playerEquippedFrameBacking),
    FIELD(playerEquippedTitles), FIELD(playerLocalTimeOffset), FIELD(playerLocalTimeOffsetUpdated),
    FIELD(playerFirstTopupDate), FIELD(playerLastTopupDate), FIELD(playerTotalTopupUSCents),
    FIELD(playerTotalTopupCount), FIELD(playerAdsWatched), FIELD(playerAdsTrackingStatus),
    FIELD(playerAdsTrackingPrompted), FIELD(playerAdsTrackingPromptDate), FIELD(playerShowInterstitialAds),
    FIELD(playerShowBannerAds), FIELD(playerCurrentLobbyNum), FIELD(playerHighestLobbyNum),
    FIELD(playerHighestLobbyReachedDate), FIELD(playerChips), FIELD(playerHighestChips), FIELD(playerGems),
    FIELD(playerHighestGems), FIELD(playerCashGems), FIELD(playerExp), FIELD(playerExpToLevel), FIELD(playerLevel),
    FIELD(playerRating), FIELD(playerRatingToRankUp), FIELD(playerChipsToRankUp), FIELD(playerRank),
    FIELD(playerRankByChips), FIELD(playerHighestRank), FIELD(playerCanStartPromotionalExam),
    FIELD(playerCanPassPromotionalExam), FIELD(playerPromotionalExamMatches), FIELD(playerPromotionalExamFanRequired),
    FIELD(playerPromotionalExamFansWon), FIELD(playerPromotionalExamRetries),
    FIELD(playerPromotionalExamCountdownEndDate), FIELD(playerPromotionalExamCooldownEndDate), FIELD(playerLegendRank),
    FIELD(playerLegendWins), FIELD(playerLegendPoints), FIELD(playerUnshownRankRewards), FIELD(playerStamina),
    FIELD(playerStaminaCapacity), FIELD(playerStaminaMaxCapacity), FIELD(playerStaminaRegenDuration),
    FIELD(playerLastStaminaRegen), FIELD(playerChipBoostToken), FIELD(playerTileSwapToken), FIELD(playerSmallMaryToken),
    FIELD(playerSmallMarys), FIELD(playerInsuranceToken), FIELD(playerTournamentChipsKOM),
    FIELD(playerTournamentChipsKOMReset), FIELD(playerTournamentKOMLoseStreak), FIELD(playerTournamentChipsTileSwap),
    FIELD(playerTournamentChipsTileSwapReset), FIELD(playerTournamentTileSwapLoseStreak),
    FIELD(playerTournamentChipsBloodBath), FIELD(playerTournamentChipsBloodBathReset),
    FIELD(playerTournamentBloodBathLoseStreak), FIELD(playerBossLevel), FIELD(playerBossProgress),
    FIELD(playerBossRequirement), FIELD(playerBossReset), FIELD(playerBossEndDate), FIELD(playerBossBloodBathLevel),
    FIELD(playerBossBloodBathProgress), FIELD(playerBossBloodBathRequirement), FIELD(playerBossBloodBathReset),
    FIELD(playerBossBloodBathEndDate), FIELD(playerShowHints), FIELD(playerListeningPrivateRoomID),
    FIELD(playerPrivateRoomKeys), FIELD(playerOpenPrivateRoomLimit), FIELD(playerMails), FIELD(playerLastBankruptDate),
    FIELD(playerTotalStats), FIELD(playerHighestLobbyStats), FIELD(playerNormalMatchStats),
    FIELD(playerBestLeaderboardRanks), FIELD(playerUndoPackChips), FIELD(playerCurrentUndoPacksBought),
    FIELD(playerUndoPackCountdownEndDate), FIELD(playerUndoPackCooldownEndDate), FIELD(playerRecoveryPackExchangeID),
    FIELD(playerCurrentRecoveryPacksBought), FIELD(playerRecoveryPackCountdownEndDate),
    FIELD(playerRecoveryPackCooldownEndDate), FIELD(playerTimeLimitedExchangePurchases),
    FIELD(playerShownExchangePopups), FIELD(playerShownExchangePopupsReset),
    FIELD(playerSharedPopupPackCooldownEndDate), FIELD(playerStartOfDayGems), FIELD(playerPopupPackExchanges),
    FIELD(playerQuestGroups), FIELD(playerAchievements), FIELD(playerLoginRewards), FIELD(playerMatchEffects),
    FIELD(playerSelectedMatchEffects), FIELD(playerTableDesigns), FIELD(playerSelectedTableDesigns),
    FIELD(playerNormalPreviousOpponents), FIELD(playerTournamentPreviousOpponents), FIELD(playerFreeRevealTiles),
    FIELD(playerFreeRevealTilesDailyReset), FIELD(playerPromoCode), FIELD(playerPromoCodeReferrals),
    FIELD(playerYearInReview));

// The default constructor leaves numbers at zero and flags false; this one sets the values with
// which a new player has to differ from that.
Player::Player(std::string id, std::string name, std::string avatar)
    : _id(std::move(id)), playerName(std::move(name)), playerAvatar(std::move(avatar)) {
  // The earliest date, rather than an absent one, so that these four optionals hold a value that
  // compares as older than any real date.
  playerCreatedDate = playerLastLoginDate = playerUpdatedDate = playerLastStaminaRegen = DateTime::Min();
  playerCanRename = true;
  playerFreeRename = true;
  playerLevel = 1;
  // 101 stands for major 1, minor 1.
  playerRank = STARTING_RANK;
  playerRankByChips = STARTING_RANK;
  playerShowHints = true;
  playerOpenPrivateRoomLimit = -1;
  playerNormalMatchStats = MakeShared<PlayerMatchStats>();
  // These maps are present but empty, which differs from the absent maps of the default
  // constructor: absent means that the record says nothing about quests or achievements, empty
  // means that there are none.
  playerQuestGroups.emplace();
  playerAchievements.emplace();
}

Shared<Player> Player::FromData(std::optional<std::string_view> data) { return JsonUtil::DecompressJson<Player>(data); }

int64_t Player::GetAvatarLevel(std::string_view avatar) const { return playerAvatars.ValueOr(avatar); }

int64_t Player::GetEquippedAvatarLevel() const { return GetAvatarLevel(playerAvatar); }

int64_t Player::GetBorderlevel(std::string_view border) const { return playerBorders.ValueOr(border); }

int64_t Player::GetEquippedBorderLevel() const { return GetBorderlevel(playerEquippedBorder); }

// An empty id is looked up under the default backing's name, which is how an unset
// playerEquippedFrameBacking gets its level. The fallback of 1 applies only to a backing missing
// from the map; a stored level is returned as it is.
int64_t Player::GetFrameBackingLevel(std::string_view frameBacking) const {
  return playerFrameBackings.ValueOr(frameBacking.empty() ? DEFAULT_FRAME_BACKING : frameBacking, 1);
}

int64_t Player::GetEquippedFrameBackingLevel() const { return GetFrameBackingLevel(playerEquippedFrameBacking); }

// The outer map is keyed by type and the inner one by effect, so the same effect id under another
// type is a separate entry.
int64_t Player::GetMatchEffectLevel(std::string_view type, std::string_view effect) const {
  return DictionaryUtil::ChainGet<int64_t>(playerMatchEffects, type, effect);
}

int64_t Player::GetTableDesignLevel(std::string_view type, std::string_view design) const {
  return DictionaryUtil::ChainGet<int64_t>(playerTableDesigns, type, design);
}

// An item's balance is 0 or 1, so an amount of 1 asks whether it is owned.
bool Player::HasEnoughCurrency(CurrencyType type, std::string_view detail, int64_t amount) const {
  return GetCurrency(type, detail) >= amount;
}

// Strictly more: with 100 chips and an amount of 100, HasEnoughCurrency holds and this does not.
bool Player::HasMoreCurrency(CurrencyType type, std::string_view detail, int64_t amount) const {
  return GetCurrency(type, detail) > amount;
}

// Works in two stages: types that stand for a match effect are answered from playerMatchEffects,
// and the rest go through the switch. The detail is the id of the item asked about; plain balances
// such as chips ignore it.
int64_t Player::GetCurrency(CurrencyType type, std::string_view detail) const {
  if (const std::optional<std::string> effectType = Match::GetMatchEffectTypeString(type)) {
    const Levels* effects = playerMatchEffects.Find(*effectType);
    // The bool becomes 1 or 0. What counts is that the id is present, not its level, and a type
    // without any entry gives 0.
    return effects && effects->Contains(detail);
  }
  switch (type) {
    case CurrencyType::CHIPS:
      return playerChips;
    case CurrencyType::GEMS:
      return playerGems;
    case CurrencyType::CASH_GEMS:
      return playerCashGems;
    case CurrencyType::EXP:
      return playerExp;
    case CurrencyType::RATING:
      return playerRating;
    case CurrencyType::STAMINA:
      return playerStamina;
    case CurrencyType::STAMINA_PERCENT:
      // Multiplies before dividing, since 30 / 120 in integers would already be 0, whereas 30 *
      // 100 / 120 gives 25. The wide type keeps the product from overflowing, and the result is
      // rounded down for positive values. Stamina above capacity gives more than 100, and a
      // capacity of 0 gives 0 instead of a division by zero.
      return playerStaminaCapacity == 0 ? 0 : Saturate<int32_t>(WideInt{playerStamina} * 100 / playerStaminaCapacity);
    case CurrencyType::CHIP_BOOST_TOKEN:
      return playerChipBoostToken;
    case CurrencyType::TILESWAP_TOKEN:
      return playerTileSwapToken;
    case CurrencyType::SMALL_MARY_TOKEN:
      return playerSmallMaryToken;
    case CurrencyType::AVATAR:
      // Ownership is read from the list of unlocked avatars, whereas GetAvatarLevel reads the
      // playerAvatars map.
      return std::ranges::find(playerUnlockedAvatars, detail) != playerUnlockedAvatars.end();
    case CurrencyType::TABLE_DESIGN_TOP:
      return playerTableDesigns.Contains(EnumName(TableDesignType::TOP));
    case CurrencyType::TABLE_DESIGN_EDGE:
      return playerTableDesigns.Contains(EnumName(TableDesignType::EDGE));
    // A type without a case counts as a balance of 0, so HasEnoughCurrency fails for it with any
    // positive amount.
    default:
      return 0;
  }
}

// The level is not stored but derived from the achievement that shares the title's id: its
// progress is measured against the configured levels. Without that achievement the config is not
// consulted.
int32_t Player::GetTitleLevel(std::string_view titleID, const Shared<GameConfig>& config) const {
  const Shared<Achievement> achievement = FindAchievement(*this, titleID);
  return achievement ? FindTitle(titleID, config).GetLevel(achievement->achievementProgress) : 0;
}

// An equipped title without a reached level still gets an entry, with level 0. A title listed
// twice ends up as one entry.
Player::Levels Player::GetEquippedTitleLevels(const Shared<GameConfig>& config) const {
  Levels levels;
  for (const std::string& titleID : playerEquippedTitles) levels[titleID] = GetTitleLevel(titleID, config);
  return levels;
}

// Progress comes from the player and the levels from the config, so an unconfigured title can
// still report progress, with level 0 and no next level.
Player::TitleProgress Player::GetTitleProgress(std::string_view titleID, const Shared<GameConfig>& config) const {
  TitleProgress title{.titleID = std::string(titleID), .level = GetTitleLevel(titleID, config)};
  if (const auto achievement = FindAchievement(*this, titleID)) title.progress = achievement->achievementProgress;
  const auto levels = FindTitle(titleID, config).Levels();
  // Levels count from 1 but the list from 0, so the current level is also the index of the next
  // one. With three levels, a player at level 2 reads levels[2], the third; at level 0 it is
  // levels[0], the first. The sprite is therefore that of the level being worked towards.
  if (title.level < std::ssize(levels)) {
    title.expToNextLevel = levels[title.level]->progressRequirement;
    title.spriteLevel = levels[title.level]->spriteLevel;
  } else if (!levels.empty()) {
    // At the top level there is no next entry, so the last level's sprite is used and
    // expToNextLevel keeps its -1. The check for an empty list guards back(), which must not be
    // called on one.
    title.spriteLevel = levels.back()->spriteLevel;
  }
  return title;
}

// Due at most once per event window: the window must contain now, and the last reset must be
// absent or lie before the window. A reset made inside the current window turns the answer to
// false until another window opens.
bool Player::CheckTournamentChipsKOMReset(const Shared<DateRange>& eventWindow, const Shared<GameConfig>&,
                                          DateTime now) const {
  if (!eventWindow || !eventWindow->IsWithinRange(now)) return false;
  return !playerTournamentChipsKOMReset || eventWindow->IsBeforeRange(*playerTournamentChipsKOMReset);
}

// Without an earlier reset the answer is true even when there is no config. Otherwise the config
// decides where the day begins, and the reset is due when the last one lies before the range of
// the day that contains now; with no config or no range it is not due.
bool Player::CheckShownExchangePopupsReset(const Shared<GameConfig>& config, DateTime now) const {
  if (!playerShownExchangePopupsReset) return true;
  const Shared<ConfigMain> main = config ? config->Get<ConfigMain>() : nullptr;
  const Shared<DateRange> today = main ? main->GetDailyDateRange(now) : nullptr;
  return today && today->IsBeforeRange(*playerShownExchangePopupsReset);
}

// Both this and IsPopupPackPurchasable drop to false once the purchase limit is reached, whatever
// their dates say.
bool Player::IsPopupPackShowable(const CurrencyExchange& exchange, DateTime now) const {
  const PopupPackExchange state = PackState(*this, exchange);
  return IsBefore(now, state.popupCountdownEndDate) && IsBelowLimit(state, exchange);
}

bool Player::IsPopupPackPurchasable(const CurrencyExchange& exchange, DateTime now) const {
  const PopupPackExchange state = PackState(*this, exchange);
  return HasReached(now, state.purchaseCountdownEndDate) && IsBelowLimit(state, exchange);
}

// Holds as soon as one of three conditions does. The last one does not look at the purchase limit,
// so a pack bought up to its limit can still hold here through its own popupCooldownEndDate.
bool Player::IsPopupPackOnCooldown(const CurrencyExchange& exchange, DateTime now) const {
  return IsPopupPackShowable(exchange, now) || IsPopupPackPurchasable(exchange, now) ||
         HasReached(now, PackState(*this, exchange).popupCooldownEndDate);
}

// Uses the single date shared by all packs, independent of the state of any one pack.
bool Player::ArePopupPacksOnSharedCooldown(DateTime now) const {
  return HasReached(now, playerSharedPopupPackCooldownEndDate);
}

// Absent for a pack without a stored state, just as for one whose countdown was not set.
std::optional<DateTime> Player::GetPopupPackPopupCountdownEndDate(const CurrencyExchange& exchange) const {
  return PackState(*this, exchange).popupCountdownEndDate;
}

std::optional<DateTime> Player::GetPopupPackPurchaseCountdownEndDate(const CurrencyExchange& exchange) const {
  return PackState(*this, exchange).purchaseCountdownEndDate;
}

int32_t Player::GetPopupPacksPurchased(const CurrencyExchange& exchange) const {
  return PackState(*this, exchange).purchased;
}

}  // namespace tilehaven::model
