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

// What the two popups share: their option, their close on a click and their close after `duration`.
template <class Controller>
class TournamentResultScreen : public ui::Screen<Controller, TournamentResultScreenOption> {
 protected:
  // Anew at each showing of the changes.
  void CloseAfterDuration();

 private:
  void Bind() override;
  void OnDestroy() override;

  engine::Routine AutoClose(float duration);

  engine::RoutineHandle selfDismiss;
};

class TournamentMilestoneResultScreenController final
    : public TournamentResultScreen<TournamentMilestoneResultScreenController> {
  DECLARE_CLASS(TournamentMilestoneResultScreenController, TournamentResultScreen);

  using TournamentMilestoneResultScreenOption = screens::TournamentMilestoneResultScreenOption;

  static constexpr std::string_view TEMPLATE_NAME = "Tournament Milestone Result";
  static void Register(engine::Registries& registries);

  void AnimateMilestone(const core::PostEventMatchChangesStruct& changes);

 private:
  void Fill() override;
};

class TournamentRankResultScreenController final : public TournamentResultScreen<TournamentRankResultScreenController> {
  DECLARE_CLASS(TournamentRankResultScreenController, TournamentResultScreen);

  using TournamentRankResultScreenOption = screens::TournamentRankResultScreenOption;

  static constexpr std::string_view TEMPLATE_NAME = "Tournament Rank Result";
  static void Register(engine::Registries& registries);

  void AnimateRanking(const core::PostEventMatchChangesStruct& changes);

 private:
  void Fill() override;
};

extern template class TournamentResultScreen<TournamentMilestoneResultScreenController>;
extern template class TournamentResultScreen<TournamentRankResultScreenController>;

}  // namespace tilehaven::screens
