// The gate at the end of a major rank, which leads to its promotion exam.
#pragma once

#include "screens/shell/lobby/gate_view.h"

namespace tilehaven::screens {

// The player is in an exam, or may start one.
bool IsExamDue(const core::PlayerController& player);

class ExamGateViewController final : public GateView {
  DECLARE_CLASS(ExamGateViewController, GateView);

  void SetUp(const std::string& type, int id, int major, const core::PlayerController& player);
};

}  // namespace tilehaven::screens
