// One seat of a match: who sits there, its tiles, the prompts that it is offered, and its score.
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
#include "model/match/cosmetics.h"
#include "model/match/match_action_prompt.h"
#include "model/match/match_player_score.h"
#include "model/model.h"

namespace tilehaven::model {

class MatchPlayer : public Model {
  DECLARE_CLASS(MatchPlayer, Model);

  struct TileComparer {
    // Negative when the first tile sorts first.
    static int64_t Compare(const Tile& first, const Tile& second) { return first.compareTo(second); }
    bool operator()(const Shared<Tile>& first, const Shared<Tile>& second) const {
      return Compare(*first, *second) < 0;
    }
  };

  MatchPlayer() = default;
  // A seat that shows the player's badge.
  MatchPlayer(const Player& player, const Shared<GameConfig>& config);
  // Nobody's seat: seat -1, the lowest rank and a zero score.
  static Shared<MatchPlayer> Create();

  // The match driver's switch: while it is on, every change of a hand is logged, which also sorts the hand.
  static void SetShowDebugLog(bool show);

  void AddToInhand(Shared<Tile> tile, std::string_view logTitle = {});
  void AddToInhand(TileList tiles, std::string_view logTitle = {});
  // These remove by id, and return how many tiles went.
  int32_t RemoveFromInhand(Shared<Tile> tile, std::string_view logTitle = {});
  int32_t RemoveFromInhand(const TileList& tiles, std::string_view logTitle = {});
  TileList FindTilesInHand(const std::vector<int32_t>& tileIDs) const;

  // The extra tile is the drawn one. It stays last in the hand and is not sorted.
  bool HasExtraTile() const;
  Shared<Tile> GetExtraTile() const;
  int32_t GetSortingHandSize() const;
  // Sorts in place. Throws, and leaves the hand as it was, when a suit is unknown.
  const TileList& GetSortedHand();

  // Returns the change.
  int32_t AddBloodMeter(int32_t blood, int32_t maximum);
  bool IsBloodBathEmptyBloodMeter() const;
  // Also the hints and the time-outs.
  void ClearAllPrompts();

  // Texts for the log. Those that show the hand sort it.
  std::string GetInHandTilesString();
  std::string GetStartingTilesString() const;
  std::string GetBonusTilesString() const;
  std::string GetMatchPlayerTilesString(bool discard, bool bonus, bool meld, bool hand);

  std::string matchPlayerID;
  int32_t matchPlayerSeat{};
  int32_t matchPlayerChipBoost{};  // Per cent.
  int32_t matchPlayerTileSwap{};
  bool matchPlayerInsurance{};
  bool matchPlayerAttemptingPromotionalExam{};
  bool matchPlayerRetryingPromotionalExam{};
  std::vector<std::string> matchPlayerParticipatingEvents;
  bool matchPlayerBoss{};
  std::string matchPlayerWind;

  std::string matchPlayerName;
  std::string matchPlayerAvatar;
  int64_t matchPlayerAvatarLevel{};
  std::string matchPlayerEquippedBorder;
  int64_t matchPlayerEquippedBorderLevel{};
  std::string matchPlayerEquippedFrameBacking;
  int64_t matchPlayerEquippedFrameBackingLevel{};
  OrderedMap<std::string, int64_t> matchPlayerEquippedTitles;
  int64_t matchPlayerChips{};
  int64_t matchPlayerLobbyChips{};
  int64_t matchPlayerLevel{};
  int64_t matchPlayerRating{};
  int64_t matchPlayerRank{};
  int64_t matchPlayerRankByChips{};
  bool matchPlayerHighestRankLobby{};
  bool matchPlayerCanGainRating{};
  OrderedMap<std::string, Shared<MatchEffect>> matchPlayerSelectedEffects;  // By `MatchEffectType` name.
  bool matchPlayerFrenzy{};
  bool matchPlayerTimedout{};

  TileList matchPlayerStartingTiles;
  int32_t matchPlayerRemainingInhand{};  // The server's count, also of a hand that the client cannot see.
  TileList matchPlayerInhand;
  TileList matchPlayerBonus;  // Discarded jokers too.
  std::vector<Shared<MatchMeld>> matchPlayerMelds;
  TileList matchPlayerDiscarded;  // A claimed discard stays here, faded.

  OrderedMap<std::string, PromptList> matchPlayerActionPrompts;  // By `Match::Action` name.
  bool matchPlayerShowHints{};
  int32_t matchPlayerTournamentRank{};
  int32_t matchPlayerTournamentScore{};
  OrderedMap<std::string, SuitCounts> matchPlayerHintss;  // For each suit to discard, the fan of each winning suit.
  SuitCounts matchPlayerHintSuitsRemaining;
  std::vector<std::string> matchPlayerExceededSuits;
  std::optional<DateTime> matchPlayerTimeoutDate;
  std::optional<DateTime> matchPlayerMaxDiscardTimeoutDate;

  bool matchPlayerTileSwapAvailable{};
  TileList matchPlayerTileSwapDiscardTiles;
  TileList matchPlayerTileSwapObtainedTiles;
  bool matchPlayerDelayWin{};
  bool matchPlayerPendingDelayWin{};
  int32_t matchPlayerBonusFan{};
  Shared<MatchPlayerScore> matchPlayerScore;
  bool matchPlayerRevealTiles{};
  int32_t matchPlayerKongsMade{};

  Shared<MatchActionPrompt> matchPlayerPendingBloodBathPrompt;
  PromptList matchPlayerBloodBathWinPrompts;
  bool matchPlayerRecentBloodBathWin{};
  TileList matchPlayerBloodBathWinningTiles;
  int32_t matchPlayerBloodBathBloodMeter{};
  bool matchPlayerBloodBathAutoMode{};
  int32_t matchPlayerBloodBathRevives{};
  bool matchPlayerBloodBathResigned{};

 private:
  void SetDefaults();
};

}  // namespace tilehaven::model
