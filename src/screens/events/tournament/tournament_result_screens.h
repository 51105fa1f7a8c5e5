// After a tournament match: how the winnings moved within their milestone band, and how the player's place moved.
// Both close on a click, after `duration` seconds when that is set, or at once when there is nothing to show.
#pragma once

#include <string>

#include "core/events/event_mode_controller.h"
#include "engine/routines/routine.h"
#include "ui/screen/screen.h"

namespace tilehaven::screens {

struct TournamentResultScreenOption {
  std::string lobbyType;  // Empty: that of the table.
  float duration = 0;     // Seconds; 0 or less stays until dismissed.
  // At every close.
  Callback<> onClose;
};
using TournamentMilestoneResultScreenOption = TournamentResultScreenOption;
using TournamentRankResultScreenOption = TournamentResultScreenOption;

class TournamentMilestoneResultScreenController final
    : public ui::Screen<TournamentMilestoneResultScreenController, TournamentResultScreenOption> {
  DECLARE_CLASS(TournamentMilestoneResultScreenController, Screen);

  using TournamentMilestoneResultScreenOption = screens::TournamentMilestoneResultScreenOption;

  static constexpr std::string_view TEMPLATE_NAME = "Tournament Milestone Result";
  static void Register(engine::Registries& registries);

  void AnimateMilestone(const core::PostEventMatchChangesStruct& changes);

 private:
  void Fill() override;
  void Bind() override;
  void OnDestroy() override;

  engine::Routine AutoClose(float duration);

  engine::RoutineHandle selfDismiss;
};

class TournamentRankResultScreenController final
    : public ui::Screen<TournamentRankResultScreenController, TournamentResultScreenOption> {
  DECLARE_CLASS(TournamentRankResultScreenController, Screen);

  using TournamentRankResultScreenOption = screens::TournamentRankResultScreenOption;

  static constexpr std::string_view TEMPLATE_NAME = "Tournament Rank Result";
  static void Register(engine::Registries& registries);

  void AnimateRanking(const core::PostEventMatchChangesStruct& changes);

 private:
  void Fill() override;
  void Bind() override;
  void OnDestroy() override;

  engine::Routine AutoClose(float duration);

  engine::RoutineHandle selfDismiss;
};

}  // namespace tilehaven::screens
