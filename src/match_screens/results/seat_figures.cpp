/*
 * Works out a seat's winnings, tax and rank loss from its match score, and writes such figures to
 * the labels of the view passed in. The functions keep no state of their own: the figures come
 * from the arguments, while the rank table and the current lobby type are looked up at the moment
 * of use. Totals go through the saturating helpers, so an extreme amount is clamped instead of
 * wrapping round. Labels that a view may lack are tested before they are touched.
 */
#include "match_screens/results/seat_figures.h"

#include "core/hub/configured.h"
#include "match_screens/results/local_standing.h"
#include "model/config/config_rank.h"
#include "model/config/lobby.h"
#include "model/util/saturate.h"
#include "services/localization/localization_dictionary.h"
#include "ui/effects/number_roller.h"
#include "ui/scene/tween_presets.h"
#include "views/badge/player_avatar_frame_view_controller.h"

namespace tilehaven::match_screens {

using ui::Node;
using ui::TweenPresets;
using ui::UIScreenComponent;

// The default score is a new object at each call, so a change made to it does not reach the seat.
Shared<model::MatchPlayerScore> ScoreOf(const model::MatchPlayer& seat) {
  return seat.matchPlayerScore ? seat.matchPlayerScore : MakeShared<model::MatchPlayerScore>();
}

// Widening the first operand makes the whole addition wide, so nothing overflows before the clamp:
// INT64_MAX plus 1 gives INT64_MAX.
int64_t Sum(int64_t first, int64_t second) { return model::Saturate<int64_t>(model::WideInt(first) + second); }

int64_t Difference(int64_t first, int64_t second) { return model::Saturate<int64_t>(model::WideInt(first) - second); }

int64_t TotalBeforeTax(const model::MatchPlayerScore& score) {
  return Sum(score.matchPlayerFanWinnings, score.matchPlayerKongWinnings);
}

// A total of 120 with a chip boost of 20 gives 100.
int64_t TotalAfterTax(const model::MatchPlayerScore& score) {
  return Difference(score.matchPlayerTotalWinnings, score.matchPlayerChipBoostWinnings);
}

bool LosesItsRank(const model::MatchPlayer& seat) {
  // A rating of 0 with a gain of -10 sums to -10 and goes on to the rank check; with a gain of 0
  // the rank is kept.
  if (seat.matchPlayerRating > 0 || Sum(seat.matchPlayerRating, ScoreOf(seat)->matchPlayerRatingGain) >= 0)
    return false;
  // Without a loaded rank table the answer is false, as it is for a rank with none before it.
  const auto ranks = core::Configured<model::ConfigRank>();
  return ranks && ranks->GetPreviousRankProperties(seat.matchPlayerRank);
}

bool IsTrainer(const model::MatchPlayer& seat, const model::Lobby& lobby) {
  return lobby.lobbyTraining && !IsMatchPlayerMe(seat);
}

void LogResult(const model::Lobby& lobby, int kongMultiplier, const std::vector<Shared<model::MatchPlayer>>& seats) {
  log::Info("Lobby: {0}, base bet: {1}, minimum fan: {2}, kong multiplier: {3}", lobby.lobbyID, lobby.lobbyBaseBet,
            lobby.lobbyMinFanToGame, kongMultiplier);
  for (const Shared<model::MatchPlayer>& seat : seats) {
    const auto score = ScoreOf(*seat);
    log::Info("Seat {0}: {1}, fan winnings: {2}, kong winnings: {3}, chip boost winnings: {4}, total: {5}",
              seat->matchPlayerSeat, score->matchPlayerPlacement, score->matchPlayerFanWinnings,
              score->matchPlayerKongWinnings, score->matchPlayerChipBoostWinnings, score->matchPlayerTotalWinnings);
  }
}

void HideEach(UIScreenComponent& view, std::initializer_list<std::string_view> names) {
  for (const std::string_view name : names) {
    if (const Node found = view.Get(name)) found.SetActive(false);
  }
}

// The callback holds its own copies of the handle and the position, since it runs after this call
// has returned.
void ReturnAfter(const engine::Tween& tween, Handle<engine::SceneObject> object, engine::Vec3 anchoredPosition) {
  tween.OnComplete(object.Get(), [=] { object->SetAnchoredPosition(anchoredPosition); });
}

void ShowIdentity(UIScreenComponent& view, const Shared<model::MatchPlayer>& seat) {
  const int rank = seat->matchPlayerTournamentRank;
  view.Get("[Rank]").SetActive(rank >= 0);
  // A rank of 0 shows as a dash; a negative one has its whole block hidden above.
  view.Get("[Your Rank]").SetText(rank == 0 ? "-" : ToText(rank));
  view.Get<views::PlayerAvatarFrameViewController>("[Player Rectangular Frame Avatar]")->SetMatchPlayer(seat);
}

engine::Color AmountColor(int64_t amount) {
  if (amount == 0) return engine::Color{1, 1, 1, 1};
  return amount >= 1 ? engine::Color{1, 236 / 255.0f, 162 / 255.0f, 1}
                     : engine::Color{233 / 255.0f, 90 / 255.0f, 87 / 255.0f, 1};
}

void ColorAmounts(UIScreenComponent& view, const model::MatchPlayerScore& score) {
  view.Get("@FanWinnings").SetColor(AmountColor(score.matchPlayerFanWinnings));
  view.Get("@KongWinnings").SetColor(AmountColor(score.matchPlayerKongWinnings));
  view.Get("@FinalWinnings").SetColor(AmountColor(score.matchPlayerTotalWinnings));
}

void RollAmount(UIScreenComponent& view, std::string_view label, int64_t from, int64_t to, float seconds) {
  view.Get<ui::NumberRoller>(label)->TweenAnimate(from, to, seconds);
}

void PopAmount(UIScreenComponent& view, std::string_view label) {
  TweenPresets::PopScale(view.Get(label), 1.2f, 0.1f, 0.1f);
}

// The sign comes from the distance alone, so the amount must be given as a magnitude: 50 with a
// negative distance reads "-$50".
void FloatAmount(UIScreenComponent& view, std::string_view label, int64_t amount, float distance, float seconds) {
  const Node text = view.Get(label).SetText(Format(distance < 0 ? "-${0}" : "+${0}", amount)).SetActive(true);
  // Read before the tween starts, or the text would return to a place it had already drifted to.
  const engine::Vec3 place = text->AnchoredPosition();
  ReturnAfter(TweenPresets::FloatOut(text, 1, 0, distance, seconds, 1.5f, 0), text, place);
}

// Rounds before truncating because a fraction may not be exact in binary: 0.29 * 100 comes out
// just below 29 and would be cut to 28.
int64_t TaxPercent(double taxAmount) { return TruncateToInt64(RoundHalfAway(taxAmount * 100)); }

void ShowTax(UIScreenComponent& view, double taxAmount) {
  view.Get("@Tax").SetActive(true);
  view.Get<services::Localize>("@Tax")->SubstituteHash(TaxPercent(taxAmount));
}

void ShowChipBoost(UIScreenComponent& view, int percent) {
  if (const Node label = view.Get("@ChipBoost")) label.SetText(Format("+{0}%", percent));
  if (const Node boost = view.Get("ChipBoost")) TweenPresets::SlamIn(boost, 2, 0.2f);
}

void ChooseRatingFace(UIScreenComponent& view, double gain, bool canGainRating) {
  view.Get("[Add Rating]").SetActive(gain > 0);
  view.Get("[Minus Rating]").SetActive(gain < 0);
  // A gain of exactly 0 where rating could have changed is shown as insurance; where it could not,
  // the face below is used, in normal lobbies only.
  view.Get("[Insurance Activated]").SetActive(canGainRating && gain == 0);
  if (const Node unchanged = view.Get("[No Rating Changed]")) {
    unchanged.SetActive(!canGainRating && CurrentLobbyType() == "NORMAL");
  }
}

}  // namespace tilehaven::match_screens
