/*
 * Creates or decodes a match, translates currencies into cosmetics, and answers questions about
 * the seats. The seat arithmetic is static and takes the player count as an argument; the member
 * forms pass the size of `matchPlayers`, and the player lookups then use the wrapped number as a
 * key of that map. The questions about the state of play scan the seats afresh on every call and
 * store nothing, so a change to a seat needs no upkeep here.
 */
#include "model/match/match.h"

#include <algorithm>

#include "base/enum_names.h"
#include "base/fields.h"
#include "base/run_state_fwd.h"
#include "model/codec/json_util.h"
#include "model/match/request_match_action.h"
#include "model/match/response_match_action.h"
#include "model/util/saturate.h"
#include "platform/clock.h"

namespace tilehaven::model {
namespace {

// A count of zero skips the remainder, which would otherwise divide by zero. The remainder keeps
// the sign of `seat`, so callers must add enough beforehand to avoid a negative result.
int32_t WrapSeat(WideInt seat, int32_t playerCount) {
  return Saturate<int32_t>(playerCount == 0 ? seat : seat % playerCount);
}

struct EffectCurrency {
  CurrencyType currency;
  MatchEffectType effect;
};

// Both effect lookups below read this table, so a new effect needs a row here to be found by
// either. A currency without a row gives no effect.
constexpr EffectCurrency EFFECT_CURRENCIES[] = {
    {CurrencyType::MATCH_EFFECT_DISCARD, MatchEffectType::DISCARD},
    {CurrencyType::MATCH_EFFECT_KONG, MatchEffectType::KONG},
    {CurrencyType::MATCH_EFFECT_WIN, MatchEffectType::WIN},
    {CurrencyType::TILE_BACKING, MatchEffectType::TILE_BACKING},
};

}  // namespace

DEFINE_CLASS(Match, "com.qrv.mahjong.game.model.Match", FIELD(_id), FIELD(matchLobbyType), FIELD(matchLobbyID),
             FIELD(matchTableID), FIELD(matchCreatedDate), FIELD(matchUpdatedDate), FIELD(matchEndDate),
             FIELD(matchSequence), FIELD(matchRemainingWallTiles), FIELD(matchWallTiles), FIELD(matchPlayerSeats),
             FIELD(matchPlayers), FIELD(matchActions), FIELD(matchTimeoutRequest), FIELD(matchTimeoutPrompt),
             FIELD(matchTimeoutDate), FIELD(matchPendingPrompt), FIELD(matchPendingDiscardTile), FIELD(matchWinPrompt),
             FIELD(matchPendingDelayWinDiscarderSeat), FIELD(matchPendingDelayWinTile),
             FIELD(matchDelayWinAnimationDate), FIELD(matchEastSeat), FIELD(matchKongMultiplier),
             FIELD(matchStartingKongs), FIELD(matchKongs), FIELD(matchTableDesigns), FIELD(matchSeed),
             FIELD(matchSeedModified), FIELD(matchPreset), FIELD(matchHasPromotionalExamAttempt),
             FIELD(matchHasPromotionalExamRetry), FIELD(matchBloodBath));

Shared<Match> Match::Create() {
  auto match = MakeShared<Match>();
  match->matchCreatedDate = match->matchUpdatedDate = Use<platform::Clock>().Now();
  // Seat 0 is a real seat, so -1 stands for no discarder and, below, for no east seat yet.
  match->matchPendingDelayWinDiscarderSeat = -1;
  match->matchEastSeat = -1;
  match->matchKongMultiplier = 1;
  return match;
}

Shared<Match> Match::FromData(std::optional<std::string_view> data) { return JsonUtil::DecompressJson<Match>(data); }

std::optional<std::string> Match::GetMatchEffectTypeString(CurrencyType type) {
  for (const auto [currency, effect] : EFFECT_CURRENCIES) {
    if (currency == type) return EnumName(effect);
  }
  return std::nullopt;
}

std::optional<MatchEffectType> Match::MatchEffectTypeFromCurrencyTypeString(std::string_view currencyType) {
  for (const auto [currency, effect] : EFFECT_CURRENCIES) {
    if (EnumName(currency) == currencyType) return effect;
  }
  return std::nullopt;
}

std::optional<TableDesignType> Match::TableDesignTypeFromCurrencyTypeString(std::string_view currencyType) {
  if (currencyType == EnumName(CurrencyType::TABLE_DESIGN_TOP)) return TableDesignType::TOP;
  if (currencyType == EnumName(CurrencyType::TABLE_DESIGN_EDGE)) return TableDesignType::EDGE;
  return std::nullopt;
}

// Counts the steps forward from `mySeat` to `seat`, so one's own seat is 0. Adding the player
// count first keeps the sum from going negative for seats in range: with 3 players, seat 0 seen
// from seat 2 is (0 + 3 - 2) % 3 = 1.
int32_t Match::GetRelativeSeat(int32_t mySeat, int32_t seat, int32_t playerCount) {
  return WrapSeat(WideInt{seat} + playerCount - mySeat, playerCount);
}

int32_t Match::GetNextPlayerSeat(int32_t seat, int32_t playerCount) { return WrapSeat(WideInt{seat} + 1, playerCount); }

int32_t Match::GetPreviousPlayerSeat(int32_t seat, int32_t playerCount) {
  // Two steps forward are one step back at a table of three: seat 0 gives 2 % 3 = 2, and seat 1
  // gives 3 % 3 = 0.
  return WrapSeat(WideInt{seat} + 2, playerCount);
}

int32_t Match::GetRelativeSeat(int32_t mySeat, int32_t seat) const {
  return GetRelativeSeat(mySeat, seat, PlayerCount());
}

// The wrapped number is looked up as a key, so the seats must be numbered from 0 without gaps.
Shared<MatchPlayer> Match::GetNextPlayer(int32_t mySeat) const {
  return matchPlayers.At(GetNextPlayerSeat(mySeat, PlayerCount()));
}

Shared<MatchPlayer> Match::GetPreviousPlayer(int32_t mySeat) const {
  return matchPlayers.At(GetPreviousPlayerSeat(mySeat, PlayerCount()));
}

Shared<MatchPlayer> Match::GetExtraTilePlayer() const {
  for (const auto& [seat, player] : matchPlayers) {
    if (player->HasExtraTile()) return player;
  }
  return nullptr;
}

int32_t Match::GetExtraTilePlayerSeat() const {
  const Shared<MatchPlayer> player = GetExtraTilePlayer();
  return player ? player->matchPlayerSeat : -1;
}

bool Match::IsAnyPlayerTileSwap() const {
  return std::ranges::any_of(matchPlayers, [](const auto& seat) { return seat.second->matchPlayerTileSwapAvailable; });
}

// A claimed discard stays in its seat's list, so a claim does not turn the answer back to false.
bool Match::IsFirstDiscardDone() const {
  return std::ranges::any_of(matchPlayers, [](const auto& seat) { return !seat.second->matchPlayerDiscarded.empty(); });
}

bool Match::HasBloodBathEmptyBloodMeter() const {
  return std::ranges::any_of(matchPlayers, [](const auto& seat) { return seat.second->IsBloodBathEmptyBloodMeter(); });
}

// Resigned players keep their place in `matchPlayers` and are therefore subtracted: 4 seats with 1
// resigned give 3.
int32_t Match::GetUnresignedCount() const {
  return PlayerCount() - static_cast<int32_t>(GetResignedPlayerIDs().size());
}

std::vector<std::string> Match::GetResignedPlayerIDs() const {
  std::vector<std::string> ids;
  for (const auto& [seat, player] : matchPlayers) {
    if (player->matchPlayerBloodBathResigned) ids.push_back(player->matchPlayerID);
  }
  return ids;
}

}  // namespace tilehaven::model
