// One lobby's definition: who may enter, the rules and stakes of its matches, its prices and its timers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/enum_names.h"
#include "base/ordered_map.h"
#include "base/shared.h"
#include "model/fwd.h"
#include "model/match/cosmetics.h"
#include "model/model.h"
#include "model/player/game_currency.h"
#include "model/util/value_records.h"

namespace tilehaven::model {

enum class LobbyType {
  NORMAL,
  TOURNAMENT_KOM,
  TOURNAMENT_TILESWAP,
  TOURNAMENT_BLOODBATH,
  BOSS,
  BOSS_BLOODBATH,
  PRIVATE_ROOM,
};
ENUM_NAMES(LobbyType, NORMAL, TOURNAMENT_KOM, TOURNAMENT_TILESWAP, TOURNAMENT_BLOODBATH, BOSS, BOSS_BLOODBATH,
           PRIVATE_ROOM);

class Lobby : public Model {
  DECLARE_CLASS(Lobby, Model);

  using LobbyType = model::LobbyType;

  // With the usual timers and prices, and four seats.
  static Shared<Lobby> Create();

  // -1 for a count that is not on offer.
  int64_t GetTileSwapGemCost(int32_t tileSwaps) const;
  // These two follow the order in which the server listed the prices.
  int32_t GetMaxTileSwap() const;
  int32_t GetMaxFreeTileSwap() const;

  int32_t lobbyPlayerCount{};
  int32_t lobbyPlayerInhandTiles{};
  std::string lobbyID;
  std::string lobbyType;
  int32_t lobbyNum{};
  std::string lobbyDisplayID;
  OrderedMap<std::string, Shared<TableDesign>> lobbyTableDesigns;  // By `TableDesignType` name.
  OrderedMap<std::string, Shared<TableDesign>> lobbyExamTableDesigns;
  std::string lobbyChipCurrency;
  Shared<NumberRange<int64_t>> lobbyChipRequirements;
  int64_t lobbyMajorRankRequirement{};

  bool lobbyTraining{};
  int32_t lobbyBaseTileSwap{};  // Swaps that cost nothing.
  bool lobbyBloodBath{};
  int32_t lobbyBloodBathStartingBloodMeter{};
  int32_t lobbyBloodBathReviveBloodMeter{};
  int32_t lobbyBloodBathMaxBloodMeter{};
  bool lobbyCanDelayWin{};
  int32_t lobbyMinFanToGame{};
  OrderedMap<std::string, int64_t> lobbyStarCriteria;  // Thresholds by `StarCriteria` name.

  int64_t lobbyBaseBet{};
  double lobbyTax{};
  int64_t lobbyWinnerRatingGain{};
  int64_t lobbyLoserRatingGain{};
  int64_t lobbyDiscardLoserRatingGain{};
  int64_t lobbyNonDiscarderRatingGain{};
  int64_t lobbyExpGain{};
  CurrencyList lobbyStarReward;
  double lobbyBloodBathResignedTax{};

  int32_t lobbyStaminaCost{};
  OrderedMap<int32_t, int64_t> lobbyChipBoostGemCosts;  // By per cent of boost.
  OrderedMap<int32_t, int64_t> lobbyFrenzyChipBoostGemCosts;
  OrderedMap<int32_t, int64_t> lobbyTileSwapGemCosts;  // By number of swaps.
  int64_t lobbyBloodBathReviveGemCost{};
  int64_t lobbyDelayWinGemCost{};
  int64_t lobbyRevealTilesGemCost{};

  // Times are in milliseconds.
  int64_t lobbyTileSwapCountdownTime{};
  int64_t lobbyMeldCountdownTime{};
  int64_t lobbyTimedoutMeldCountdownTime{};
  int64_t lobbyFlybackCountdownTime{};
  int64_t lobbyTimedoutFlybackCountdownTime{};
  int64_t lobbyFirstSelfMeldCountdownTime{};
  int64_t lobbySelfMeldCountdownTime{};
  int64_t lobbyTimedoutSelfMeldCountdownTime{};
  int64_t lobbyInsufficientFanCountdownTime{};
  int64_t lobbyFirstDiscardCountdownTime{};
  int64_t lobbyDiscardCountdownTime{};
  int64_t lobbyTimedoutDiscardCountdownTime{};
  int64_t lobbyCheckTablePlayersReadyTime{};
  int64_t lobbyBloodBathReviveCountdownTime{};
  int64_t lobbyBloodBathAutoModeCountdownTime{};

  std::vector<std::string> lobbyQuestGroupsContributed;
  bool lobbyCanCompleteAchievements{};
  std::string lobbyEventType;
  int64_t lobbyFrenzyMillisBeforeClose{};
  bool lobbyMasked{};  // The opponents' names are hidden.
  int32_t privateRoomRounds{};
  Shared<NumberRange<int32_t>> lobbyPreventConsecutiveMatches;
  int64_t lobbyJoinDelay{};

  OrderedMap<int32_t, int64_t> privateRoomRoundsKeyCosts;
  std::vector<int32_t> privateRoomTileSwapsOptions;
  std::vector<int64_t> privateRoomCountdownTimeOptions;
  std::vector<int64_t> privateRoomBaseBetOptions;
  Shared<Countdown> privateRoomInvitationCountdown;
  Shared<Countdown> privateRoomNextMatchCountdown;
  Shared<Countdown> privateRoomVisibleCountdown;
  int32_t privateRoomAbandonRequirement{};  // Votes.
  int64_t privateRoomBotReadyDelay{};
};

}  // namespace tilehaven::model
