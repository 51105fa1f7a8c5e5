// One page of the lobby map. Its children are layouts, "[5]" with the gates "[5-1]" to "[5-5]" and "[5-Exam]"; it
// shows the one for its number of gates, or else "[4]".
#pragma once

#include <string>
#include <vector>

#include "ui/screen/view_controller.h"

namespace tilehaven::screens {

class ExamGateViewController;
class LobbyGateViewController;

// With the lobby's type and number.
using LobbyScreenSelectedDelegate = Callback<std::string, int>;
using ExamSelectedDelegate = Callback<std::string, int>;

class MapViewController final : public ui::UIViewController {
  DECLARE_CLASS(MapViewController, UIViewController);

  // Shows the minor ranks from `offset` + 1 on.
  void Init(int offset, int numOfGates, bool containsExam, const LobbyScreenSelectedDelegate& callback,
            const ExamSelectedDelegate& examCallback);

  // To be set before Init.
  int mapIndex = 0;
  int lobbyId = 0;
  std::string lobbyType;
  int64_t majorRank = 0;

  bool hasExam = false;
  std::vector<Handle<LobbyGateViewController>> gates;
  Handle<ExamGateViewController> exam;

 private:
  template <class Gate>
  Handle<Gate> OpenGate(const std::string& name, const LobbyScreenSelectedDelegate& onEnter);
};

}  // namespace tilehaven::screens
