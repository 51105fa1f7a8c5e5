/*
 * Plays one seat's part of the match end. Init stores the seat and fetches the nodes; the
 * animations then read that state and can run one after another. The amounts roll in a coroutine
 * whose waits set the pace, with tax and chip boost as a second stage for seats that gained.
 * Rating, bankruptcy and demotion stamps are separate calls that return at once.
 */
#include "match_screens/results/result_participant.h"

#include <cmath>

#include "base/text.h"
#include "match/driver/game_network.h"
#include "match_screens/results/seat_figures.h"
#include "services/localization/localizable.h"
#include "ui/scene/tween_presets.h"

namespace tilehaven::match_screens {

using engine::Routine;
using engine::Seconds;
using ui::TweenPresets;

namespace {

constexpr float FLOAT_DISTANCE = 25;
constexpr float FLOAT_SECONDS = 0.4f;

void PrepareSign(const ui::Node& sign, const std::string& icon) {
  if (!sign) return;
  const std::string language = services::Localizable::Language();
  // The suffix is whatever follows the first three characters, in lower case: zh-TW gives
  // bankrupt_icontw, while a code of three characters or fewer gives plain bankrupt_icon.
  const std::string suffix = language.size() > 3 ? ToLower(language.substr(3)) : "";
  sign.SetActive(false).SetImageFromSpriteLibrary("Results Screen Stamps", icon + suffix);
}

}  // namespace

DEFINE_CLASS(ResultParticipant, "ResultParticipant");

// The animations depend on the seat, rate and nodes stored here. Stamps and boost are hidden
// because the panel may still show those of the last match.
void ResultParticipant::Init(Shared<model::MatchPlayer> seat, double taxAmount) {
  player = std::move(seat);
  TAX_AMOUNT = taxAmount;
  HideEach(*this, {"ChipBoost", "[Add Rating]", "[Minus Rating]", "[Insurance Activated]"});
  ShowIdentity(*this, player);
  playerNameContainer = Get("PlayerName Container");
  bankruptedSign = Get("[Bankrupted Sign]");
  demotedSign = Get("[Demoted Sign]");
  // Here and not at the start, since the language can change between two matches.
  PrepareSign(bankruptedSign, "bankrupt_icon");
  PrepareSign(demotedSign, "demoted_icon");
}

void ResultParticipant::AnimatePlayerProfile() { TweenPresets::SlamIn(playerNameContainer, 2, 0.2f); }

Routine ResultParticipant::AnimatePlayerStats(int totalFan, float animationDuration, float delayDuration,
                                              float slamDuration, bool isPrivateRoom) {
  const auto score = ScoreOf(*player);
  TweenPresets::HideAllChildren(Get("Stats").SetActive(true));
  ColorAmounts(*this, *score);
  HideEach(*this, {"@Tax", "ChipBoost", "@NegativeValue", "@PositiveValue"});
  Get("Modifications").SetActive(true);

  if (totalFan >= 1) {
    Get("Fan Win").SetActive(true);
    RollAmount(*this, "@FanWinnings", 0, score->matchPlayerFanWinnings, animationDuration);
    co_await Seconds(delayDuration);
  }
  Get("Kong Win").SetActive(true);
  RollAmount(*this, "@KongWinnings", 0, score->matchPlayerKongWinnings, animationDuration);
  // The win screen passes 0.15 and 0.2 here. Its own kong roll, slam and final roll take the same
  // 0.35 seconds, so both totals start together.
  co_await Seconds(slamDuration + animationDuration);
  Get("Final Win").SetActive(true);
  RollAmount(*this, "@FinalWinnings", 0, TotalBeforeTax(*score), animationDuration);
  co_await Seconds(2 * animationDuration);
  // A seat with a total of 0 or less stops here and keeps the amount before tax as its final
  // figure.
  if (score->matchPlayerTotalWinnings >= 1) co_await AnimateTaxAndBoost(animationDuration, isPrivateRoom);
}

// The amount after tax ends the first roll and starts the second, so the figure never jumps. With
// 1000 before tax, 900 after it and a total of 1080, it rolls from 1000 to 900, then from 900 to
// 1080.
Routine ResultParticipant::AnimateTaxAndBoost(float animationDuration, bool isPrivateRoom) {
  const auto score = ScoreOf(*player);
  const int64_t afterTax = TotalAfterTax(*score);
  if (const auto driver = match::GameNetwork::Instance(); driver && driver->lobby) {
    ShowTax(*this, TAX_AMOUNT);
    co_await Seconds(0.2);
  } else {
    Get("@Tax").SetActive(!isPrivateRoom);
  }
  FloatAmount(*this, "@NegativeValue", score->matchPlayerTaxedWinnings, -FLOAT_DISTANCE, FLOAT_SECONDS);
  co_await Seconds(0.2);
  RollAmount(*this, "@FinalWinnings", TotalBeforeTax(*score), afterTax, animationDuration);
  PopAmount(*this, "@FinalWinnings");
  co_await Seconds(0.5);

  if (score->matchPlayerChipBoostWinnings == 0) co_return;
  ShowChipBoost(*this, player->matchPlayerChipBoost);
  co_await Seconds(0.1);
  FloatAmount(*this, "@PositiveValue", score->matchPlayerChipBoostWinnings, FLOAT_DISTANCE, FLOAT_SECONDS);
  co_await Seconds(0.2);
  RollAmount(*this, "@FinalWinnings", afterTax, score->matchPlayerTotalWinnings, animationDuration);
  PopAmount(*this, "@FinalWinnings");
  co_await Seconds(0.5);
}

void ResultParticipant::AnimateRating(float amount, bool canGainRating) {
  const ui::Node stamp = Get("[Rating]");
  if (!stamp) return;
  ChooseRatingFace(*this, amount, canGainRating);
  if (amount > 0) Get("[Rating Up Amount]").SetText(Format("+{0}", amount));
  // The format already supplies the minus, so the sign is stripped first: -12 must not read --12.
  // An amount of 0 sets neither text.
  if (amount < 0) Get("[Rating Down Amount]").SetText(Format("-{0}", std::abs(amount)));
  TweenPresets::SlamIn(stamp, 0.1f, 0.1f);
}

void ResultParticipant::AnimateBankruptcyOrDemotion(bool bankrupted, bool demoted) {
  if (!bankrupted && !demoted) return;
  HideEach(*this, {"[Bankrupted Sign]", "[Demoted Sign]"});
  if (const ui::Node& sign = bankrupted ? bankruptedSign : demotedSign) TweenPresets::SlamIn(sign, 2, 0.2f);
  // The name shakes even when the panel lacks the chosen sign.
  TweenPresets::Shake(playerNameContainer, 0.5f, 5, 50);
}

}  // namespace tilehaven::match_screens
