// The client's one copy of the local player's record, and the requests that change it. Every reply that carries a
// player goes through UpdateController. The server decides everything; the client only adds the default cosmetics.
//
// Maps and lists are the record's own: keep Model(), or a copy, to read them past the next update.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/callback.h"
#include "base/event.h"
#include "core/net/replies.h"
#include "core/player/player_validation_result.h"
#include "model/player/achievement.h"
#include "model/player/player.h"

namespace tilehaven::core {

class AchievementController;
class Hub;
class MailController;
class QuestController;
struct FeaturedCustomizableSetDetails;

using PlayerUpdateDelegate = Callback<>;

class IPlayerController : public Tracked {
 public:
  virtual ~IPlayerController() = default;

  // Empty until a record is applied.
  virtual Shared<model::Player> Model() const = 0;
  // Raised once for each applied record, after mail, quests and achievements are rebuilt.
  virtual Event<>& OnPlayerUpdateEvent() = 0;
};

class PlayerController final : public IPlayerController {
 public:
  using Levels = model::Player::Levels;
  using OnReply = ResponseCallback;
  using OnError = ErrorCallback;

  // The controller belongs to the run. Create, Initialize and UpdateController throw without a record, the last also
  // before Initialize.
  static Handle<PlayerController> Create(Shared<model::Player> player);
  // Initialised, but with no record and no children.
  static Handle<PlayerController> CreateMock();
  void Initialize(Shared<model::Player> player);
  void UpdateController(Shared<model::Player> player);
  // Applies the record that a spin held back, unless a newer one came meanwhile.
  void UpdateCachedController();
  void Dispose();

  bool Initialized() const { return initialized; }
  Handle<core::Hub> GameClient() const { return gameClient; }
  Shared<model::Player> Model() const override { return record; }
  Event<>& OnPlayerUpdateEvent() override { return onPlayerUpdate; }
  Handle<MailController> Mails() const { return mails; }
  Handle<QuestController> Quests() const { return quests; }
  Handle<AchievementController> Achievements() const { return achievements; }

  // Profile

  std::string Id() const { return shown->_id; }
  std::string Name() const { return shown->playerName; }
  std::string FbProfile() const { return shown->playerFBPicture; }
  std::string Avatar() const { return shown->playerAvatar; }
  const std::vector<std::string>& UnlockedAvatars() const { return shown->playerUnlockedAvatars; }
  const Levels& PlayerAvatars() const { return shown->playerAvatars; }
  int64_t GetAvatarLevel(std::string_view avatar) const { return PlayerAvatars().ValueOr(avatar); }
  std::string EquippedBorder() const { return shown->playerEquippedBorder; }
  const Levels& Borders() const { return shown->playerBorders; }
  const Levels& PlayerFrameBackings() const { return shown->playerFrameBackings; }
  std::string EquippedFrameBacking() const { return shown->playerEquippedFrameBacking; }
  int64_t PlayerFrameBackingsLevel() const { return record ? record->GetEquippedFrameBackingLevel() : 0; }
  int64_t GetEquippedFrameBackingLevel() const { return PlayerFrameBackingsLevel(); }
  const std::vector<std::string>& PlayerTitles() const { return shown->playerEquippedTitles; }
  DateTime PlayerLastLoginDate() const { return shown->playerLastLoginDate.value_or(DateTime()); }
  int32_t PlayerLocalTimeOffset() const { return shown->playerLocalTimeOffset; }
  bool PlayerFreeRename() const { return shown->playerFreeRename; }
  bool ShowBannerAds() const { return shown->playerShowBannerAds; }
  bool ShowInterstitialAds() const { return shown->playerShowInterstitialAds; }
  bool PlayerShowHints() const { return shown->playerShowHints; }
  // The server has no such setting yet.
  bool PlayerIsTiles() const { return false; }

  // Level and rank

  int64_t Level() const { return shown->playerLevel; }
  int64_t Exp() const { return shown->playerExp; }
  int64_t ExpToLevel() const { return shown->playerExpToLevel; }
  int64_t Rating() const { return shown->playerRating; }
  int64_t RatingToRankUp() const { return shown->playerRatingToRankUp; }
  int64_t ChipsToRankUp() const { return shown->playerChipsToRankUp; }
  int64_t Rank() const { return shown->playerRank; }
  int64_t HighestRank() const { return shown->playerHighestRank; }
  int64_t MajorRank() const { return record ? Rank() / 100 : 0; }
  int64_t MinorRank() const { return record ? Rank() % 100 : 0; }
  // The normal lobby of the player's major rank; empty when there is none.
  Shared<model::Lobby> GetPlayerCurrentLobby() const;

  bool CanStartPromotionalExam() const { return shown->playerCanStartPromotionalExam; }
  bool CanPassPromotionalExam() const { return shown->playerCanPassPromotionalExam; }
  int32_t PromotionalExamMatches() const { return shown->playerPromotionalExamMatches; }
  int32_t PromotionalExamFanRequired() const { return shown->playerPromotionalExamFanRequired; }
  int32_t PromotionalExamRetries() const { return shown->playerPromotionalExamRetries; }
  const std::vector<int32_t>& PromotionalExamFansWon() const { return shown->playerPromotionalExamFansWon; }
  std::optional<DateTime> PromotionalExamCountdownEndDate() const {
    return shown->playerPromotionalExamCountdownEndDate;
  }
  std::optional<DateTime> PromotionalExamCooldownEndDate() const { return shown->playerPromotionalExamCooldownEndDate; }

  // Currencies

  int64_t Chips() const { return shown->playerChips; }
  int64_t Gems() const { return shown->playerGems; }
  int64_t EventCurrencyKOM() const { return shown->playerTournamentChipsKOM; }
  int64_t EventCurrencyTileSwap() const { return shown->playerTournamentChipsTileSwap; }
  int64_t EventCurrencyBloodBath() const { return shown->playerTournamentChipsBloodBath; }
  // 0 for an event that has no currency.
  int64_t GetEventCurrency(std::string_view eventType) const;
  int64_t WinBoostTokens() const { return shown->playerChipBoostToken; }
  int64_t TileSwapTokens() const { return shown->playerTileSwapToken; }
  int64_t PlayerSmallMaryToken() const { return shown->playerSmallMaryToken; }
  const auto& PlayerSmallMarys() const { return shown->playerSmallMarys; }
  int64_t PlayerInsuranceToken() const { return shown->playerInsuranceToken; }
  int64_t PrivateRoomKeys() const { return shown->playerPrivateRoomKeys; }

  // Stamina

  // As it was at LastStaminaUpdated.
  int64_t Stamina() const { return shown->playerStamina; }
  // Where regeneration stops.
  int64_t MaxStamina() const { return shown->playerStaminaCapacity; }
  int64_t StaminaCap() const { return shown->playerStaminaMaxCapacity; }
  DateTime LastStaminaUpdated() const { return shown->playerLastStaminaRegen.value_or(DateTime()); }
  // These two go by the server's clock. The seconds are whole, and -1 when nothing regenerates.
  int64_t CurrentStamina() const { return ReadStamina().current; }
  double SecondsUntilNextStaminaRegen() const { return ReadStamina().secondsToNext; }

  // Match cosmetics, by `MatchEffectType` or `TableDesignType` name. The default set is always owned, at level 1, and
  // selected where nothing else is.

  const OrderedMap<std::string, Levels>& PlayerMatchEffects() const { return shown->playerMatchEffects; }
  const OrderedMap<std::string, Levels>& PlayerTableDesigns() const { return shown->playerTableDesigns; }
  const auto& PlayerSelectedMatchEffects() const { return shown->playerSelectedMatchEffects; }
  const auto& PlayerSelectedTableDesigns() const { return shown->playerSelectedTableDesigns; }
  // 0 when not owned.
  int64_t GetMatchEffectLevel(std::string_view type, std::string_view id) const;
  int64_t GetTableDesignLevel(std::string_view part, std::string_view id) const;
  bool IsPlayerMaxedMatchEffect(std::string_view type, std::string_view id) const;
  // Null for an unknown name.
  const Levels* GetMatchEffectSkin(std::string_view type) const { return PlayerMatchEffects().Find(type); }
  const Levels* GetTableDesignSkin(std::string_view part) const { return PlayerTableDesigns().Find(part); }
  bool PlayerHasMatchEffectSkin(std::string_view type, std::string_view id) const;
  bool PlayerHasTableDesignSkin(std::string_view part, std::string_view id) const;
  // Empty for an unknown name.
  std::string GetEquippedMatchEffectSkin(std::string_view type) const;
  std::string GetEquippedTableDesign(std::string_view part) const;
  int32_t PlayerSetPiecesCollected(const FeaturedCustomizableSetDetails& set) const;
  bool PlayerHasCompleteSet(const FeaturedCustomizableSetDetails& set) const;
  bool PlayerEquippedSet(const FeaturedCustomizableSetDetails& set) const;

  // Requests. A reply whose status is "SUCCESS" is applied first, but every reply goes to onSuccess, a refusal too.

  static PlayerValidationResult ValidateNewName(std::string_view name);
  // A name that fails the check goes to onError at once, with the reason.
  void RequestSetName(std::string name, OnReply onSuccess = {}, OnError onError = {});
  void RequestSetShowHints(bool showHints, OnReply onSuccess = {}, OnError onError = {});
  void RequestSetAvatar(std::string avatar, OnReply onSuccess = {}, OnError onError = {});
  void RequestSetFrame(std::string frame, OnReply onSuccess = {}, OnError onError = {});
  void RequestEquipBorder(std::string frame, OnReply onSuccess = {}, OnError onError = {});
  void RequestSetFrameBacking(std::string frameBacking, OnReply onSuccess = {}, OnError onError = {});
  void RequestSelectMatchEffect(std::string type, std::string effect, OnReply onSuccess = {}, OnError onError = {});
  void RequestSelectTableDesign(std::string part, std::string design, OnReply onSuccess = {}, OnError onError = {});
  void RequestEquipTitles(std::vector<model::AchievementType> titles, OnReply onSuccess = {}, OnError onError = {});
  void RequestSetFCMToken(std::string token, OnReply onSuccess = {}, OnError onError = {});
  // The record is held back until UpdateCachedController, so that nothing gives the prize away early.
  void RequestSpinSmallMary(std::string smallMaryID, OnReply onSuccess = {}, OnError onError = {});
  void RequestPlayerGameData(OnReply onSuccess = {}, OnError onError = {});

 private:
  struct StaminaReading {
    int64_t current = 0;
    double secondsToNext = -1;
    double secondsToFull = -1;
  };
  using Apply = void (PlayerController::*)(Shared<model::Player>);

  StaminaReading ReadStamina() const;
  void ScheduleStaminaNotification() const;

  // A failure is logged under `operation`, unless that is empty.
  template <class Response>
  void Send(std::string operation, Shared<model::RequestMessage> message, OnReply onSuccess, OnError onError,
            Apply apply = &PlayerController::UpdateController);
  void HoldBack(Shared<model::Player> player);
  void ApplyPushToken(Shared<model::Player> player);

  bool initialized = false;
  Handle<core::Hub> gameClient;
  Shared<model::Player> record;
  Shared<model::Player> shown = MakeShared<model::Player>();  // The record, or a blank one while there is none.
  Shared<model::Player> cachedPlayerModel;
  Handle<MailController> mails;
  Handle<QuestController> quests;
  Handle<AchievementController> achievements;
  Event<> onPlayerUpdate;
};

}  // namespace tilehaven::core
