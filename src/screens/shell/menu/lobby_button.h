// A game-mode button of the main menu. The menu binds its click, and places those of a lower order first.
#pragma once

#include "ui/screen/view_controller.h"

namespace tilehaven::screens {

class LobbyButtonViewController : public ui::UIViewController {
  DECLARE_CLASS(LobbyButtonViewController, UIViewController);

  virtual int GetOrder() const { return order; }

 protected:
  int order = 0;
};

}  // namespace tilehaven::screens
