// The promotion exam: a wheel with an orb for each match, around the fan won so far. It sends nothing; a graph makes
// the requests, and opens it again to show their outcome.
#pragma once

#include <vector>

#include "ui/screen/screen.h"

namespace tilehaven::core {
class PlayerController;
}

namespace tilehaven::screens {

class ExamOrbViewController;

struct PromoExamScreenOption {
  // Whether to retry the last match rather than play the next, and the gems that a retry costs.
  Callback<bool, int> onOrbClick;
  Callback<> onClose;
  Callback<> onStartExam;
  Callback<> onGiveUpExam;
  Callback<> onExamPass;
  Callback<> onInfoClick;
};

class PromoExamScreenController final : public ui::Screen<PromoExamScreenController, PromoExamScreenOption> {
  DECLARE_CLASS(PromoExamScreenController, Screen);

  static constexpr std::string_view TEMPLATE_NAME = "Promo Exam Screen";
  static void Register(engine::Registries& registries);

 private:
  void Fill() override;
  void Bind() override;

  void ClearWheel();
  void ShowInvitation(const core::PlayerController& player);
  void ShowProgress(const core::PlayerController& player);
  void StartCountdown(double seconds);

  void SetUpOrbs();
  Handle<ExamOrbViewController> AddOrb(int index, int count);
  engine::Routine AnimateWheel();
  void ShowFans(int earned, int required);
  void SendFansToCentre(int count);

  Callback<> OnOrbPress(bool retry);
  void OnEnterPress();

  // The total that the wheel showed last, also in an earlier run, so that each gain is animated once.
  int cachedEarnedFans = 0;
  int retryCost = 0;
  std::vector<ui::Node> orbs;
  ui::Node currentOrb;
  engine::RoutineHandle wheelAnimation;
  engine::Tween fanRoll;
};

}  // namespace tilehaven::screens
