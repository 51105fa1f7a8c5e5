// The bloodbath event outside the table: a hub whose buttons report where the player wants to go, and a popup that only
// shows its template.
#pragma once

#include "ui/screen/screen.h"

namespace tilehaven::match_screens {

struct BloodBathScreenOption {
  Callback<> onInfoClicked;
  Callback<> onLeaderBoardClicked;
  Callback<> onRewardsClicked;
};

class BloodBathScreenController final : public ui::Screen<BloodBathScreenController, BloodBathScreenOption> {
  DECLARE_CLASS(BloodBathScreenController, Screen);

  static constexpr std::string_view TEMPLATE_NAME = "BloodBathScreen";
  static void Register(engine::Registries& registries);

 private:
  void Bind() override;
};

struct BloodBathInfoPopupControllerOption {};

class BloodBathInfoPopupControllerController final
    : public ui::Screen<BloodBathInfoPopupControllerController, BloodBathInfoPopupControllerOption> {
  DECLARE_CLASS(BloodBathInfoPopupControllerController, Screen);

  static constexpr std::string_view TEMPLATE_NAME = "BloodBathInfoPopupController";
  static void Register(engine::Registries& registries);
};

// A mark that content may carry.
class ConfigBloodBath final : public engine::Component {
  DECLARE_CLASS(ConfigBloodBath, engine::Component);
};

}  // namespace tilehaven::match_screens
