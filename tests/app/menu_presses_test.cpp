// Presses in the main menu and the screens that it leads to, as the shipped graphs hear them, on the virtual clock.
#include "core/events/event_mode_controller.h"
#include "core/hub/hub.h"
#include "engine/canvas/rectangle.h"
#include "model/config/config_event.h"
#include "sim/player/game.h"
#include "sim/player/script.h"

namespace tilehaven::app {
namespace {

using core::EventState;

// The qualifiers' card goes with their last day, and the cards after it close up into its place. A press held as that
// happens must still open what it was pressed for, or say why nothing opens.
class ModeStrip : public testing::Test {
 protected:
  ModeStrip() {
    sim::RunScript(game, R"(setup short-pre-event
login
wait Pre Event Button
wait Boss Bloodbath Button
)");
  }

  // From the qualifiers' last second until they have ended.
  void HoldAsTheQualifiersEnd(const std::string& card) {
    const Shared<core::EventModeController> qualifiers = core::EventModeController::Get("PREKOM");
    ASSERT_TRUE(qualifiers);
    const auto endsWithin = [&](double seconds) {
      const DateTime then = core::Hub::Current()->GetServerTime().AddSeconds(seconds);
      const Shared<model::Event> event = qualifiers->Event();
      return event && !event->IsEventOngoing(then) && !event->GetPastVisibleEventDateRange(then);
    };
    game.Await("the qualifiers' last second", [&] { return endsWithin(1); }, 400);
    ASSERT_EQ(qualifiers->CurrentEventState(), EventState::CLOSE);

    const Handle<engine::SceneObject> boss = game.person.FindVisible("Boss Bloodbath Button");
    const Handle<engine::SceneObject> ended = game.person.FindVisible("Pre Event Button");
    ASSERT_TRUE(boss && ended);
    ASSERT_GT(boss->SiblingIndex(), ended->SiblingIndex());
    const engine::Vec2 point = engine::Rectangle::Of(*game.person.FindVisible(card))->ScreenRect().Center();
    game.person.PressAt(point);
    game.Await("the qualifiers' end", [&] { return qualifiers->CurrentEventState() == EventState::UNAVAILABLE; }, 3);
    game.RunSeconds(0.1);
    // Locked in the meantime, in sight.
    EXPECT_TRUE(game.person.Sees("Pre Event Button/[Lock]"));
    EXPECT_FALSE(game.person.CanClick("Pre Event Button"));
    game.person.ReleaseAt(point);
  }

  sim::Game game;
};

TEST_F(ModeStrip, ACardAfterTheQualifiersPressedAsTheyEndOpensItsEvent) {
  HoldAsTheQualifiersEnd("Boss Bloodbath Button");
  game.Await("the boss's screen", [&] { return game.person.Sees("BossScreen"); });
  EXPECT_FALSE(game.person.Sees("Pre Event Button"));
  // And the strip, closed up, goes on answering.
  sim::RunScript(game, R"(key escape
gone BossScreen
wait [Quick Play Btn]
click Boss Bloodbath Button
wait BossScreen
)");
}

TEST_F(ModeStrip, TheQualifiersCardPressedAsTheyEndSaysSo) {
  HoldAsTheQualifiersEnd("Pre Event Button");
  sim::RunScript(game, R"(wait [Ok btn]
expect [Title] = Qualifiers
expect [Message] = This event is not running right now.
gone Pre Event Button
click [Ok btn]
gone [Ok btn]
click Boss Bloodbath Button
wait BossScreen
)");
}

// The popup of the boss's final tile backing closes on a press anywhere, its cross too.
TEST(BossPopups, TheTileBackingClosesOnItsCross) {
  sim::Game game;
  sim::RunScript(game, R"(setup boss
login
click Boss Bloodbath Button
wait BossScreen/[Screen Container]/Body/Top/[Next Reward Container]
seconds 1
click [Next Reward Container]
wait Reward Tile Backing Popup/[Screen Container]/[Close Btn]
seconds 1
click Reward Tile Backing Popup/[Screen Container]/[Close Btn]
gone Reward Tile Backing Popup
click [Next Reward Container]
wait Reward Tile Backing Popup/[Screen Container]/[Close Btn]
seconds 1
key escape
gone Reward Tile Backing Popup
wait BossScreen
)");
}

}  // namespace
}  // namespace tilehaven::app
