/*
 * Sets up prompts, describes them for logs, and tells whether a hint has anything to show. A
 * prompt from `Create` has its seats and meld index at -1, while one built by the default
 * constructor has them at 0.
 */
#include "model/match/match_action_prompt.h"

#include <algorithm>

#include "base/fields.h"
#include "base/format.h"

namespace tilehaven::model {

DEFINE_CLASS(MatchActionPrompt, "com.qrv.mahjong.game.model.MatchActionPrompt", FIELD(promptID), FIELD(promptPlayerID),
             FIELD(promptPlayerSeat), FIELD(promptAction), FIELD(promptMeldCriteria), FIELD(promptPriority),
             FIELD(promptMeldIndex), FIELD(promptTiles), FIELD(promptDiscarderSeat), FIELD(promptDiscardTile),
             FIELD(promptRobbedKongSeat), FIELD(promptRobbedKongTile), FIELD(promptCombos), FIELD(promptMelds),
             FIELD(promptTotalFan), FIELD(promptFanMultiplier), FIELD(promptPayout), FIELD(promptBloodIncrement),
             FIELD(promptCountdown), FIELD(promptTimedoutCountdown));

DEFINE_CLASS(MatchHint, "com.qrv.mahjong.game.model.MatchHint", FIELD(hintObtainedSuitFan), FIELD(hintOtherSuitFan));

Shared<MatchActionPrompt> MatchActionPrompt::Create() {
  auto prompt = MakeShared<MatchActionPrompt>();
  // 0 is a valid seat and a valid meld index, so -1 marks the ones that do not apply.
  prompt->promptPlayerSeat = -1;
  prompt->promptMeldIndex = -1;
  prompt->promptDiscarderSeat = -1;
  prompt->promptRobbedKongSeat = -1;
  return prompt;
}

bool MatchActionPrompt::IsPromptTilesContainsJoker() const { return std::ranges::any_of(promptTiles, &Tile::IsJoker); }

std::string MatchActionPrompt::ToString() const {
  return Format("{{action:{0}|criteria:{1}|index:{2}|tiles:[{3}]}}", promptAction, promptMeldCriteria, promptMeldIndex,
                DescribeTiles(promptTiles, ""));
}

// A suit listed with a fan of 0 still counts as a hint, because only the presence of entries is
// tested.
bool MatchHint::HasHint() const { return !hintObtainedSuitFan.empty() || hintOtherSuitFan > 0; }

}  // namespace tilehaven::model
