// The server's record of one player. It comes with the login, and anew with every reply that changes the player.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/date_time.h"
#include "base/ordered_map.h"
#include "base/shared.h"
#include "model/fwd.h"
#include "model/model.h"
#include "model/player/game_currency.h"

namespace tilehaven::model {

class Player : public Model {
  DECLARE_CLASS(Player, Model);

  // The level of each owned thing, by its id.
  using Levels = OrderedMap<std::string, int64_t>;

  struct SmallMaryData {
    DECLARE_STRUCT(SmallMaryData);

    std::optional<DateTime> resetDate;
    int32_t spins{};
    std::vector<int32_t> specialSlotsObtained;
    bool firstSpecialsObtained{};
  };

  struct TimeLimitedExchange {
    DECLARE_STRUCT(TimeLimitedExchange);

    int32_t purchased{};
    std::optional<DateTime> lastPurchase;
  };

  struct PopupPackExchange {
    DECLARE_STRUCT(PopupPackExchange);

    int32_t purchased{};
    std::optional<DateTime> popupCountdownEndDate;
    std::optional<DateTime> purchaseCountdownEndDate;
    std::optional<DateTime> popupCooldownEndDate;
  };

  struct YearInReviewData {
    DECLARE_STRUCT(YearInReviewData);

    int32_t bloodbathWinPrompts{};
    OrderedMap<int32_t, int32_t> tournamentRankCounts;
    int32_t tournamentParticipations{};
  };

  struct TitleProgress {
    std::string titleID;
    int32_t level = 0;
    int64_t progress = 0;
    int64_t expToNextLevel = -1;  // The progress that the next level needs; -1 when there is none.
    int64_t spriteLevel = 0;
  };

  // A rank is major × 100 + minor.
  static constexpr int64_t STARTING_RANK = 101;

  Player() = default;
  // A new player, at level 1 and the starting rank.
  explicit Player(std::string id, std::string name = {}, std::string avatar = {});
  // From the compressed text form; no text gives none.
  static Shared<Player> FromData(std::optional<std::string_view> data);

  // What the player does not own has level 0, but for a frame backing, which has level 1.
  int64_t GetAvatarLevel(std::string_view avatar) const;
  int64_t GetEquippedAvatarLevel() const;
  int64_t GetBorderlevel(std::string_view border) const;
  int64_t GetEquippedBorderLevel() const;
  int64_t GetFrameBackingLevel(std::string_view frameBacking) const;
  int64_t GetEquippedFrameBackingLevel() const;
  int64_t GetMatchEffectLevel(std::string_view type, std::string_view effect) const;
  int64_t GetTableDesignLevel(std::string_view type, std::string_view design) const;

  bool HasEnoughStamina(int64_t amount) const { return playerStamina >= amount; }
  bool HasEnoughGems(int64_t amount) const { return playerGems >= amount; }
  bool HasEnoughChipBoostToken(int64_t amount) const { return playerChipBoostToken >= amount; }
  bool HasEnoughTileSwapToken(int64_t amount) const { return playerTileSwapToken >= amount; }
  bool HasEnoughSmallMaryToken(int64_t amount) const { return playerSmallMaryToken >= amount; }
  bool HasEnoughPrivateRoomKeys(int64_t amount) const { return playerPrivateRoomKeys >= amount; }
  bool HasEnoughCurrency(CurrencyType type, std::string_view detail, int64_t amount) const;
  bool HasMoreCurrency(CurrencyType type, std::string_view detail, int64_t amount) const;
  // For an item, 1 when it is owned.
  int64_t GetCurrency(CurrencyType type, std::string_view detail = {}) const;

  // From 1; 0 when no level is reached.
  int32_t GetTitleLevel(std::string_view titleID, const Shared<GameConfig>& config) const;
  Levels GetEquippedTitleLevels(const Shared<GameConfig>& config) const;
  TitleProgress GetTitleProgress(std::string_view titleID, const Shared<GameConfig>& config) const;

  // Whether the reset is due.
  bool CheckTournamentChipsKOMReset(const Shared<DateRange>& eventWindow, const Shared<GameConfig>& config,
                                    DateTime now) const;
  bool CheckShownExchangePopupsReset(const Shared<GameConfig>& config, DateTime now) const;

  // While the popup's countdown runs and the purchase limit is not reached.
  bool IsPopupPackShowable(const CurrencyExchange& exchange, DateTime now) const;
  // Despite their names, these three hold from the end of their countdown or cooldown onwards.
  bool IsPopupPackPurchasable(const CurrencyExchange& exchange, DateTime now) const;
  bool IsPopupPackOnCooldown(const CurrencyExchange& exchange, DateTime now) const;
  bool ArePopupPacksOnSharedCooldown(DateTime now) const;
  std::optional<DateTime> GetPopupPackPopupCountdownEndDate(const CurrencyExchange& exchange) const;
  std::optional<DateTime> GetPopupPackPurchaseCountdownEndDate(const CurrencyExchange& exchange) const;
  int32_t GetPopupPacksPurchased(const CurrencyExchange& exchange) const;

  // Account
  std::string _id;
  std::vector<std::string> playerLoginPlatforms;
  int32_t playerCohort{};
  int32_t playerRetentionDay{};
  std::optional<DateTime> playerCreatedDate;
  std::optional<DateTime> playerLastLoginDate;
  std::optional<DateTime> playerUpdatedDate;
  std::string playerTableID;
  std::string playerFCMToken;
  std::string playerClientVersion;
  std::string playerLanguage;
  std::string playerSecret;
  int32_t playerBot{};

  // Profile
  bool playerCanRename{};
  bool playerFreeRename{};
  int32_t playerPaidRenameCount{};
  std::string playerName;
  std::string playerAvatar;
  std::string playerFBPicture;
  std::vector<std::string> playerUnlockedAvatars;
  Levels playerAvatars;
  Levels playerBorders;
  std::string playerEquippedBorder;
  Levels playerFrameBackings;
  std::string playerEquippedFrameBacking;  // Empty for the one named "Default".
  std::vector<std::string> playerEquippedTitles;
  int32_t playerLocalTimeOffset{};
  std::optional<DateTime> playerLocalTimeOffsetUpdated;

  // Top-ups and ads
  std::optional<DateTime> playerFirstTopupDate;
  std::optional<DateTime> playerLastTopupDate;
  int64_t playerTotalTopupUSCents{};
  int32_t playerTotalTopupCount{};
  int32_t playerAdsWatched{};
  bool playerAdsTrackingStatus{};
  int32_t playerAdsTrackingPrompted{};
  std::optional<DateTime> playerAdsTrackingPromptDate;
  bool playerShowInterstitialAds{};
  bool playerShowBannerAds{};

  // Wealth, level and rank
  int32_t playerCurrentLobbyNum{};
  int32_t playerHighestLobbyNum{};
  std::optional<DateTime> playerHighestLobbyReachedDate;
  int64_t playerChips{};
  int64_t playerHighestChips{};
  int64_t playerGems{};
  int64_t playerHighestGems{};
  int64_t playerCashGems{};
  int64_t playerExp{};
  int64_t playerExpToLevel{};
  int64_t playerLevel{};
  int64_t playerRating{};
  int64_t playerRatingToRankUp{};
  int64_t playerChipsToRankUp{};
  int64_t playerRank{};
  int64_t playerRankByChips{};
  int64_t playerHighestRank{};
  bool playerCanStartPromotionalExam{};
  bool playerCanPassPromotionalExam{};
  int32_t playerPromotionalExamMatches{};
  int32_t playerPromotionalExamFanRequired{};
  std::vector<int32_t> playerPromotionalExamFansWon;
  int32_t playerPromotionalExamRetries{};
  std::optional<DateTime> playerPromotionalExamCountdownEndDate;
  std::optional<DateTime> playerPromotionalExamCooldownEndDate;
  bool playerLegendRank{};
  int64_t playerLegendWins{};
  int64_t playerLegendPoints{};
  OrderedMap<std::string, CurrencyList> playerUnshownRankRewards;  // By `CurrencySource` name.

  // Stamina and tokens
  int32_t playerStamina{};
  int32_t playerStaminaCapacity{};
  int64_t playerStaminaMaxCapacity{};
  int64_t playerStaminaRegenDuration{};
  std::optional<DateTime> playerLastStaminaRegen;
  int64_t playerChipBoostToken{};
  int64_t playerTileSwapToken{};
  int64_t playerSmallMaryToken{};
  OrderedMap<std::string, Shared<SmallMaryData>> playerSmallMarys;  // By machine id.
  int64_t playerInsuranceToken{};

  // Tournaments and bosses
  int64_t playerTournamentChipsKOM{};
  std::optional<DateTime> playerTournamentChipsKOMReset;
  int32_t playerTournamentKOMLoseStreak{};
  int64_t playerTournamentChipsTileSwap{};
  std::optional<DateTime> playerTournamentChipsTileSwapReset;
  int32_t playerTournamentTileSwapLoseStreak{};
  int64_t playerTournamentChipsBloodBath{};
  std::optional<DateTime> playerTournamentChipsBloodBathReset;
  int32_t playerTournamentBloodBathLoseStreak{};
  int32_t playerBossLevel{};
  int64_t playerBossProgress{};
  int64_t playerBossRequirement{};
  std::optional<DateTime> playerBossReset;
  std::optional<DateTime> playerBossEndDate;
  int32_t playerBossBloodBathLevel{};
  int64_t playerBossBloodBathProgress{};
  int64_t playerBossBloodBathRequirement{};
  std::optional<DateTime> playerBossBloodBathReset;
  std::optional<DateTime> playerBossBloodBathEndDate;

  // Hints, private rooms, mail and statistics
  bool playerShowHints{};
  std::string playerListeningPrivateRoomID;
  int64_t playerPrivateRoomKeys{};
  int32_t playerOpenPrivateRoomLimit{};
  OrderedMap<std::string, Shared<Mail>> playerMails;
  std::optional<DateTime> playerLastBankruptDate;
  OrderedMap<std::string, int64_t> playerTotalStats;
  OrderedMap<std::string, int64_t> playerHighestLobbyStats;
  Shared<PlayerMatchStats> playerNormalMatchStats;
  OrderedMap<std::string, int32_t> playerBestLeaderboardRanks;  // By `LeaderboardType` name.

  // Offers; the maps are by exchange id.
  int64_t playerUndoPackChips{};
  int32_t playerCurrentUndoPacksBought{};
  std::optional<DateTime> playerUndoPackCountdownEndDate;
  std::optional<DateTime> playerUndoPackCooldownEndDate;
  std::string playerRecoveryPackExchangeID;
  int32_t playerCurrentRecoveryPacksBought{};
  std::optional<DateTime> playerRecoveryPackCountdownEndDate;
  std::optional<DateTime> playerRecoveryPackCooldownEndDate;
  OrderedMap<std::string, Shared<TimeLimitedExchange>> playerTimeLimitedExchangePurchases;
  std::vector<std::string> playerShownExchangePopups;
  std::optional<DateTime> playerShownExchangePopupsReset;
  std::optional<DateTime> playerSharedPopupPackCooldownEndDate;
  int64_t playerStartOfDayGems{};
  OrderedMap<std::string, Shared<PopupPackExchange>> playerPopupPackExchanges;

  // Progress. A record without quests or achievements leaves those that the client holds as they are.
  std::optional<OrderedMap<std::string, Shared<QuestGroup>>> playerQuestGroups;
  std::optional<OrderedMap<std::string, Shared<Achievement>>> playerAchievements;
  OrderedMap<std::string, Shared<LoginRewardGroup>> playerLoginRewards;

  // Match cosmetics, by `MatchEffectType` or `TableDesignType` name.
  OrderedMap<std::string, Levels> playerMatchEffects;
  OrderedMap<std::string, std::string> playerSelectedMatchEffects;
  OrderedMap<std::string, Levels> playerTableDesigns;
  OrderedMap<std::string, std::string> playerSelectedTableDesigns;

  std::vector<std::vector<std::string>> playerNormalPreviousOpponents;  // Player ids, a list for each match.
  std::vector<std::vector<std::string>> playerTournamentPreviousOpponents;
  int32_t playerFreeRevealTiles{};
  std::optional<DateTime> playerFreeRevealTilesDailyReset;
  std::string playerPromoCode;
  int32_t playerPromoCodeReferrals{};
  Shared<YearInReviewData> playerYearInReview;
};

}  // namespace tilehaven::model
