// The client's copy of one match. The server sends it whole at the start and on a resynchronisation; in between,
// `UpdateMatch` keeps it in step.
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
#include "model/match/match_player.h"
#include "model/model.h"

namespace tilehaven::model {

class Match : public Model {
  DECLARE_CLASS(Match, Model);

  using Action = MatchAction;
  using MeldCriteria = model::MeldCriteria;
  using MeldPriority = model::MeldPriority;
  using Wind = model::Wind;
  using Placement = model::Placement;
  using StarCriteria = model::StarCriteria;
  using MatchEffectType = model::MatchEffectType;
  using TableDesignType = model::TableDesignType;
  using MatchEffect = model::MatchEffect;
  using TableDesign = model::TableDesign;

  // Created now, with no seats and a kong multiplier of 1.
  static Shared<Match> Create();
  // From the compressed text form; no text gives none.
  static Shared<Match> FromData(std::optional<std::string_view> data);

  static std::optional<std::string> GetMatchEffectTypeString(CurrencyType type);
  static std::optional<MatchEffectType> MatchEffectTypeFromCurrencyTypeString(std::string_view currencyType);
  static std::optional<TableDesignType> TableDesignTypeFromCurrencyTypeString(std::string_view currencyType);

  // Applies one step, whose tiles, melds and prompts become the match's own. Throws for a step that does not fit the
  // match; what was changed up to then stays changed.
  void UpdateMatch(const Shared<response::ResponseMatchAction>& step);

  // With no players, seats do not wrap.
  static int32_t GetRelativeSeat(int32_t mySeat, int32_t seat, int32_t playerCount);
  static int32_t GetNextPlayerSeat(int32_t seat, int32_t playerCount);
  static int32_t GetPreviousPlayerSeat(int32_t seat, int32_t playerCount);
  int32_t GetRelativeSeat(int32_t mySeat, int32_t seat) const;
  // These throw when the seat is not there.
  Shared<MatchPlayer> GetNextPlayer(int32_t mySeat) const;
  Shared<MatchPlayer> GetPreviousPlayer(int32_t mySeat) const;

  Shared<MatchPlayer> GetExtraTilePlayer() const;
  // -1 when nobody holds one.
  int32_t GetExtraTilePlayerSeat() const;
  bool IsAnyPlayerTileSwap() const;
  bool IsFirstDiscardDone() const;
  bool HasBloodBathEmptyBloodMeter() const;
  int32_t GetUnresignedCount() const;
  std::vector<std::string> GetResignedPlayerIDs() const;

  std::string _id;
  std::string matchLobbyType;
  std::string matchLobbyID;
  std::string matchTableID;
  std::optional<DateTime> matchCreatedDate;
  std::optional<DateTime> matchUpdatedDate;
  std::optional<DateTime> matchEndDate;  // Absent while the match runs.
  int32_t matchSequence{};
  int32_t matchRemainingWallTiles{};
  TileList matchWallTiles;                                // Only those that the client knows.
  OrderedMap<std::string, int32_t> matchPlayerSeats;      // By player id.
  OrderedMap<int32_t, Shared<MatchPlayer>> matchPlayers;  // By seat.
  std::vector<Shared<response::ResponseMatchAction>> matchActions;

  Shared<request::RequestMatchAction> matchTimeoutRequest;
  Shared<MatchActionPrompt> matchTimeoutPrompt;
  std::optional<DateTime> matchTimeoutDate;
  Shared<MatchActionPrompt> matchPendingPrompt;
  Shared<Tile> matchPendingDiscardTile;
  Shared<MatchActionPrompt> matchWinPrompt;
  int32_t matchPendingDelayWinDiscarderSeat{};
  Shared<Tile> matchPendingDelayWinTile;
  std::optional<DateTime> matchDelayWinAnimationDate;

  int32_t matchEastSeat{};
  int32_t matchKongMultiplier{};
  std::vector<Shared<MatchKong>> matchStartingKongs;
  std::vector<Shared<MatchKong>> matchKongs;
  OrderedMap<std::string, Shared<TableDesign>> matchTableDesigns;  // By `TableDesignType` name.
  int64_t matchSeed{};
  bool matchSeedModified{};
  bool matchPreset{};
  bool matchHasPromotionalExamAttempt{};
  bool matchHasPromotionalExamRetry{};
  bool matchBloodBath{};  // Play goes on after a win.

 private:
  int32_t PlayerCount() const { return static_cast<int32_t>(matchPlayers.size()); }
};

}  // namespace tilehaven::model
