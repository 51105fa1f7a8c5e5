// The figures of one seat, as the winner's part of the win screen and the seat panels both show them. `view` is
// whichever of the two holds the labels.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/tween/tween.h"
#include "model/match/match_player.h"
#include "ui/scene/ui_screen_component.h"

namespace tilehaven::match_screens {

// All zeros for a seat that the server sent without one.
Shared<model::MatchPlayerScore> ScoreOf(const model::MatchPlayer& seat);
// These two stop at the ends of the range, whatever the server sent.
int64_t Sum(int64_t first, int64_t second);
int64_t Difference(int64_t first, int64_t second);
int64_t TotalBeforeTax(const model::MatchPlayerScore& score);
// Without the chip boost, which is not taxed.
int64_t TotalAfterTax(const model::MatchPlayerScore& score);
// Only a seat that began without rating can fall below 0, and only one with a rank below its own loses the rank by it:
// at the lowest rank a loss leaves the rank as it was.
bool LosesItsRank(const model::MatchPlayer& seat);
// An opponent in a training lobby.
bool IsTrainer(const model::MatchPlayer& seat, const model::Lobby& lobby);
void LogResult(const model::Lobby& lobby, int kongMultiplier, const std::vector<Shared<model::MatchPlayer>>& seats);

// Passes over those that the view lacks.
void HideEach(ui::UIScreenComponent& view, std::initializer_list<std::string_view> names);
// The screens serve many matches, so whatever a tween moves goes back to its place afterwards.
void ReturnAfter(const engine::Tween& tween, Handle<engine::SceneObject> object, engine::Vec3 anchoredPosition);

// The badge and the tournament rank.
void ShowIdentity(ui::UIScreenComponent& view, const Shared<model::MatchPlayer>& seat);
// Of an amount won, light gold; of one lost, red; of nothing, white, since nothing won or lost is no loss.
engine::Color AmountColor(int64_t amount);
void ColorAmounts(ui::UIScreenComponent& view, const model::MatchPlayerScore& score);
void RollAmount(ui::UIScreenComponent& view, std::string_view label, int64_t from, int64_t to, float seconds);
void PopAmount(ui::UIScreenComponent& view, std::string_view label);
// A gain rises and a loss sinks, by the sign of the distance.
void FloatAmount(ui::UIScreenComponent& view, std::string_view label, int64_t amount, float distance, float seconds);
int64_t TaxPercent(double taxAmount);
void ShowTax(ui::UIScreenComponent& view, double taxAmount);
void ShowChipBoost(ui::UIScreenComponent& view, int percent);
// Chooses which face of the rating stamp shows.
void ChooseRatingFace(ui::UIScreenComponent& view, double gain, bool canGainRating);

}  // namespace tilehaven::match_screens
