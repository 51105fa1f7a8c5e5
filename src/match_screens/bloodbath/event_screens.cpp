/*
 * Connects the hub's three buttons to graph events. The open action turns each of its event
 * parameters into a callback in the screen's option, and the screen's button bindings report
 * clicks through those callbacks, so a button, its option member and its event have to stay
 * matched across both places.
 */
#include "match_screens/bloodbath/event_screens.h"

#include "ui/screen/screen_actions.h"

namespace tilehaven::match_screens {
namespace {

class OpenBloodBathScreen final : public ui::OpenScreen<BloodBathScreenController> {
  DECLARE_CLASS(OpenBloodBathScreen, OpenScreen);

  EventParam onInfoClicked, onLeaderboardClicked, onRewardsClicked;

 private:
  Option BuildOption() override {
    return {.onInfoClicked = Raises(onInfoClicked),
            .onLeaderBoardClicked = Raises(onLeaderboardClicked),
            .onRewardsClicked = Raises(onRewardsClicked)};
  }
};

DEFINE_CLASS(OpenBloodBathScreen, "Nimbra.Tilehaven.UI.OpenBloodBathScreen", FIELD(onInfoClicked),
             FIELD(onLeaderboardClicked), FIELD(onRewardsClicked));
}  // namespace

DEFINE_CLASS(BloodBathScreenController, "Nimbra.Tilehaven.UI.BloodBathScreenController");
DEFINE_CLASS(BloodBathInfoPopupControllerController, "BloodBathInfoPopupControllerController");
DEFINE_CLASS(ConfigBloodBath, "ConfigBloodBath");

void BloodBathScreenController::Register(engine::Registries& registries) {
  ui::AddScreen<OpenBloodBathScreen>(registries);
}

void BloodBathScreenController::Bind() {
  CloseOn("[Close Btn]");
  Report("[Info Btn]", &Option::onInfoClicked);
  Report("[Leaderborad Btn]", &Option::onLeaderBoardClicked);
  Report("[Reward Btn]", &Option::onRewardsClicked);
}

void BloodBathInfoPopupControllerController::Register(engine::Registries& registries) {
  // The popup is added as the screen itself, where the hub adds its open action: its option is
  // empty, so there are no events to wire.
  ui::AddScreen<BloodBathInfoPopupControllerController>(registries);
}

}  // namespace tilehaven::match_screens
