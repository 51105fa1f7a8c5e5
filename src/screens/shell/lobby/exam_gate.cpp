/*
 * Sets up an exam gate by comparing its major rank with the player's. A gate already passed is
 * unlocked but cannot be clicked, one whose exam is due pulses, and the others are locked.
 */
#include "screens/shell/lobby/exam_gate.h"

#include "base/fields.h"
#include "core/cosmetics/player_rank_name.h"
#include "core/player/player_controller.h"
#include "engine/tween/pose_tweens.h"
#include "services/localization/localizable.h"

namespace tilehaven::screens {

DEFINE_CLASS(ExamGateViewController, "Nimbra.Tilehaven.UI.ExamGateViewController");

bool IsExamDue(const core::PlayerController& player) {
  return player.PromotionalExamMatches() > 0 || player.CanStartPromotionalExam();
}

void ExamGateViewController::SetUp(const std::string& type, int id, int major, const core::PlayerController& player) {
  lobbyType = type;
  lobbyId = id;
  majorRank = major;
  const std::optional<std::string> name = core::PlayerRankName::GetMajorRankName(majorRank);
  if (!name) return;
  Child("[Rank Name]").SetText(services::Localizable::Localize("lobby.exam.label", {}, "Exam"));
  ShowRankIcon(*name);
  // Has to come before SetLocked, which hides the containers that this may switch on.
  SetSelected(Selected);

  const bool passed = majorRank < player.MajorRank();
  // For a player in major rank 3, gate 2 is passed and gate 4 is locked, while gate 3 opens only
  // when the exam is due.
  const bool due = majorRank == player.MajorRank() && IsExamDue(player);
  SetLocked(!passed && !due);
  if (due) {
    engine::ScaleTo(Child("[Gate Icon]"), 1.05f, 0.3f).Loops(engine::Tween::FOREVER, engine::LoopMode::Yoyo);
  } else {
    Child("[Gate Icon]").SetInteractable(false);
  }
}

}  // namespace tilehaven::screens
