// The root of the widgets that lie over the table. It owns the settings button and the connection indicator; the seats
// look up their bloodbath displays below it.
#pragma once

#include "ui/scene/ui_singletons.h"

namespace tilehaven::engine {
class Animator;
}

namespace tilehaven::match {

class MatchUI final : public ui::SceneSingletonUI<MatchUI> {
  DECLARE_CLASS(MatchUI, ui::SceneSingletonUI<MatchUI>);

  // Hides the panels of a prompt at once.
  void Reset();
  void SettingsButtonClicked();
  void UpdatePing();
  // Shows nothing while the connection is good.
  void ShowConnection(bool connected, int64_t pingMillis);

 private:
  void OnCreate() override;

  Handle<engine::Animator> networkAnim;
};

}  // namespace tilehaven::match
