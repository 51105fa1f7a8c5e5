// One seat's line of the bloodbath result: its winnings from hands and kongs, its boost and its tax roll into a total.
#pragma once

#include <cstdint>

#include "model/fwd.h"
#include "ui/screen/view_controller.h"

namespace tilehaven::match_screens {

class BloodBathParticipantResultsViewController final : public ui::UIViewController {
  DECLARE_CLASS(BloodBathParticipantResultsViewController, ui::UIViewController);

  // `done` is called also when what the server sent cannot be shown.
  engine::Routine Populate(Shared<model::Lobby> lobby, Shared<model::MatchPlayer> matchPlayer, Callback<> done);

 private:
  engine::Routine Count(Shared<model::Lobby> lobby, Shared<model::MatchPlayer> matchPlayer);
  void ShowSeat(const Shared<model::MatchPlayer>& matchPlayer, bool isWinner);
  void ShowChipBoost(int percent);
  void ShowTaxes(const model::Lobby& lobby, bool resigned);
  void Roll(std::string_view label, int64_t from, int64_t to);
};

}  // namespace tilehaven::match_screens
