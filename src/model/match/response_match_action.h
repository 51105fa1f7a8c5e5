// One step of a match as the server broadcasts it: who acted and how, what was drawn, which kongs paid, and what each
// seat may do next. `Match::UpdateMatch` applies it. A seat of -1 means that nobody has that role in the step.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/date_time.h"
#include "base/ordered_map.h"
#include "base/shared.h"
#include "model/codec/response_message.h"
#include "model/match/match_action_prompt.h"

namespace tilehaven::model::response {

class ResponseMatchAction : public ResponseMessage {
  DECLARE_CLASS(ResponseMatchAction, ResponseMessage);

  struct FinalizeTileSwap {
    DECLARE_STRUCT(FinalizeTileSwap);

    TileList bonusTiles;
    TileList inhandTiles;  // Their replacements from the wall.
  };

  struct MatchPlayerUpdate {
    DECLARE_STRUCT(MatchPlayerUpdate);

    bool HasUpdate() const;
    std::optional<std::string> GetPromptActionID(std::string_view action) const;

    std::optional<PromptList> matchActionPrompts;  // All of one action.
    std::optional<OrderedMap<std::string, SuitCounts>> hintss;
    std::optional<SuitCounts> hintSuitsRemaining;
    std::vector<std::string> exceededSuits;
    std::optional<DateTime> timeoutDate;
    std::optional<DateTime> maxDiscardTimeoutDate;
    Shared<MatchActionPrompt> bloodBathWinPrompt;
    Shared<Tile> bloodBathWinningTile;
    int64_t bloodBathWinnings{};
    int32_t bloodBathBloodIncrement{};
    bool bloodBathResigned{};
  };

  // A step in which nobody has a role yet, with a kong multiplier of 1.
  static Shared<ResponseMatchAction> Create();

  // The TIMEOUT_ forms of the actions do not count here.
  bool IsPlayerActionCancel(int32_t seat) const;
  bool IsOpponentCancel(int32_t seat) const;
  bool IsPlayerActionCancelAndNoDrawnTile(int32_t seat) const;
  bool IsDiscardAndNoDrawnTile() const;
  bool IsPlayerDiscardAndNoDrawnTile(int32_t seat) const;

  int32_t responseSequence{};
  bool responseTimeoutAction{};
  int32_t responseActionPlayerSeat{};
  std::string responseActionAction;
  Shared<MatchMeld> responseActionMeld;
  int32_t responsePreviousDiscarderSeat{};
  Shared<Tile> responseActionDiscardTile;
  int32_t responseRobbedKongPlayerSeat{};
  Shared<MatchMeld> responseRobbedKongMeld;
  bool responseBloodBathAutoMode{};

  int32_t responseTilesSwapped{};
  std::optional<TileList> responseTileSwapDiscardedTiles;
  std::optional<TileList> responseTileSwapObtainedTiles;
  // By seat. Even an empty map ends the swap phase.
  std::optional<OrderedMap<int32_t, Shared<FinalizeTileSwap>>> responseFinalizeTileSwap;

  int32_t responseDrawtilePlayerSeat{};
  Shared<Tile> responseDrawtileDrawnTile;
  TileList responseDrawtileBonusTiles;
  Shared<MatchMeld> responseFlybackMeld;
  std::optional<DateTime> responseDrawtileDelayDate;

  std::vector<Shared<MatchKong>> responseKongs;
  int32_t responseDelayWinDiscarderSeat{};
  Shared<Tile> responseDelayWinTile;
  std::optional<DateTime> responseDelayWinAnimationDate;

  int32_t responseActionPlayerRemainingInhand{};
  int32_t responseDrawtilePlayerRemainingInhand{};
  int32_t responseDrawtilePlayerBonusFan{};
  int32_t responseMatchRemainingWallTiles{};
  int32_t responseMatchKongMultiplier{};
  OrderedMap<int32_t, Shared<MatchPlayerUpdate>> responseMatchPlayerUpdates;  // By seat.
};

}  // namespace tilehaven::model::response
