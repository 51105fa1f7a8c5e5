// The small views of the promotion exam: an orb for each of its matches, and a page of its explanation.
#pragma once

#include <string>

#include "model/config/config_rank.h"
#include "ui/screen/view_controller.h"

namespace tilehaven::screens {

// Those of the local player's rank, which hold the terms of the exam.
Shared<model::ConfigRank::RankProperties> ExamTerms();

// The matches of the exam and the fan to win in them: the rank's terms, or without them, as a configuration that
// lacks its ranks may come, those that the player's record carries.
struct ExamSize {
  int matches = 0;
  int fanRequired = 0;
};
ExamSize ExamSizeOfPlayer();

class ExamOrbViewController final : public ui::UIViewController {
  DECLARE_CLASS(ExamOrbViewController, UIViewController);

  // A match whose result is final, or one that need not be played.
  void SetLocked(int fanWon, bool showFan);
  // The last match played, which may be retried.
  void SetCurrent(int currentFan, const Callback<>& callback);
  void SetAvailable(const Callback<>& callback);

 private:
  void ShowOnly(std::string_view look);
};

// Its texts may hold {Required Fans} and {Orb Count}.
class ExamInfoPanelItemViewController final : public ui::UIViewController {
  DECLARE_CLASS(ExamInfoPanelItemViewController, UIViewController);

  std::string titleKey;
  std::string messageKey;

 private:
  void OnFirstRun() override;
};

}  // namespace tilehaven::screens
