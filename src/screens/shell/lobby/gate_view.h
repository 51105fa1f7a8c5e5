// What the two kinds of gate on the lobby map share: a building that unfolds its details when it is clicked, a lock,
// and a button to enter. At most one gate of either kind is selected.
#pragma once

#include <string>

#include "ui/screen/view_controller.h"

namespace tilehaven::core {
class PlayerController;
}

namespace tilehaven::screens {

class GateView : public ui::UIViewController {
  DECLARE_CLASS(GateView, UIViewController);

  void SetOnClick(const Callback<>& callback) { Child("[Enter Btn]").OnClick(callback); }
  // Takes the selection, or gives it up when this gate has it.
  void Clicked();
  virtual void SetSelected(bool selected);
  bool IsLocked() const { return isLocked; }

  bool Selected = false;
  std::string lobbyType;
  int lobbyId = 0;
  int majorRank = 0;
  int mapIndex = -1;

 protected:
  GateView() = default;

  void OnFirstRun() override;
  virtual void OnChosen() {}

  void ShowRankIcon(const std::string& majorName);
  void SetLocked(bool locked);

 private:
  bool isLocked = true;
};

}  // namespace tilehaven::screens
