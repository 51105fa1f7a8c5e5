/*
 * Keeps the winnings of one seat as running sums. Each kong or fan amount goes into its own sum
 * and into the total, and the getters work back from the fan sum by dividing the multipliers out.
 */
#include "model/match/match_player_score.h"

#include "base/fields.h"
#include "model/util/saturate.h"

namespace tilehaven::model {
namespace {

// The addition is done in `WideInt`, so a sum near the `int64_t` limit does not overflow before
// `Saturate` brings it back into range.
void AddTo(int64_t& sum, int64_t amount) { sum = Saturate<int64_t>(WideInt{sum} + amount); }

int64_t Divide(int64_t amount, int32_t divisor) {
  return divisor == 0 ? 0 : Saturate<int64_t>(WideInt{amount} / divisor);
}

}  // namespace

DEFINE_CLASS(MatchPlayerScore, "com.qrv.mahjong.game.model.MatchPlayerScore", FIELD(matchPlayerPlacement),
             FIELD(matchPlayerKongWinnings), FIELD(matchPlayerFanWinnings), FIELD(matchPlayerTaxedWinnings),
             FIELD(matchPlayerChipBoostWinnings), FIELD(matchPlayerTotalWinnings), FIELD(matchPlayerRatingGain),
             FIELD(matchPlayerStarsObtained), FIELD(matchPlayerAllStarsObtained), FIELD(matchPlayerStarRewards));

void MatchPlayerScore::AddKongWinnings(int64_t amount) {
  AddTo(matchPlayerKongWinnings, amount);
  AddTo(matchPlayerTotalWinnings, amount);
}

void MatchPlayerScore::AddFanWinnings(int64_t amount) {
  AddTo(matchPlayerFanWinnings, amount);
  AddTo(matchPlayerTotalWinnings, amount);
}

// Integer division makes steps of ten: 9 fan give 1, 10 give 2 and 25 give 3.
int32_t MatchPlayerScore::GetFanMultiplier(int32_t totalFan) { return totalFan / 10 + 1; }

int64_t MatchPlayerScore::GetBaseFanKongMultiplierWinnings(int32_t totalFan) const {
  return Divide(matchPlayerFanWinnings, GetFanMultiplier(totalFan));
}

// With fan winnings of 4800, 12 fan and a kong multiplier of 2, this is 4800 / 2 = 2400, then 2400
// / 2 = 1200.
int64_t MatchPlayerScore::GetBaseFanWinnings(int32_t totalFan, int32_t kongMultiplier) const {
  return Divide(GetBaseFanKongMultiplierWinnings(totalFan), kongMultiplier);
}

}  // namespace tilehaven::model
