/*
 * Connects the two screens to their buttons and registers them. For the leaderboard, a press runs
 * from the button through Report to a callback of the option, and from there to the event that
 * OpenSmallMaryLeaderboard raises. The info popup needs no such action, as closing is all it
 * reports.
 */
#include "screens/shop/small_mary/small_mary_popups.h"

#include "ui/screen/screen_actions.h"

namespace tilehaven::screens {
namespace {

class OpenSmallMaryLeaderboard final : public ui::OpenScreen<SmallMaryLeaderboardController> {
  DECLARE_CLASS(OpenSmallMaryLeaderboard, OpenScreen);

  EventParam onEvent, onPremium, onCommon, onNext, onPrevious, onClose;

 private:
  Option BuildOption() override {
    // Designated initialisers must follow the order in which SmallMaryLeaderboardOption declares
    // its members, so onClose stands first here although it is the last of the event fields.
    return {.onClose = Raises(onClose),
            .onEvent = Raises(onEvent),
            .onPremium = Raises(onPremium),
            .onCommon = Raises(onCommon),
            .onNext = Raises(onNext),
            .onPrevious = Raises(onPrevious)};
  }
};

DEFINE_CLASS(OpenSmallMaryLeaderboard, "OpenSmallMaryLeaderboard", FIELD(onEvent), FIELD(onPremium), FIELD(onCommon),
             FIELD(onNext), FIELD(onPrevious), FIELD(onClose));

}  // namespace

DEFINE_CLASS(SmallMaryLeaderboardController, "SmallMaryLeaderboardController");
DEFINE_CLASS(SmallMaryInfoPopupController, "SmallMaryInfoPopupController");

void SmallMaryLeaderboardController::Register(engine::Registries& registries) {
  // Adds the action and not the controller, which the action names as its template argument.
  ui::AddScreen<OpenSmallMaryLeaderboard>(registries);
}

// The tabs and page buttons of the winners list, under the same names; the graph decides what they do.
void SmallMaryLeaderboardController::Bind() {
  CloseOn("[Close Btn]");
  Report("[Event Btn]", &Option::onEvent);
  Report("[Premium Btn]", &Option::onPremium);
  Report("[Common Btn]", &Option::onCommon);
  Report("[Next Btn]", &Option::onNext);
  Report("[Prev Btn]", &Option::onPrevious);
}

void SmallMaryInfoPopupController::Register(engine::Registries& registries) {
  ui::AddScreen<SmallMaryInfoPopupController>(registries);
}

}  // namespace tilehaven::screens
