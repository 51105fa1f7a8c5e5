// The main menu's strip of mode cards as the shipped menu graph hears it, while the timed events come and go.
#include "core/events/event_mode_controller.h"
#include "core/hub/hub.h"
#include "engine/canvas/rectangle.h"
#include "model/config/config_event.h"
#include "sim/player/game.h"
#include "sim/player/script.h"

namespace tilehaven::app {
namespace {

using core::EventState;

// The qualifiers' card goes with their last day, and the cards after it close up into its place: a press held on one
// of them as that happens must still open what it was pressed for.
TEST(ModeStrip, ACardPressedAsTheQualifiersEndOpensItsEvent) {
  sim::Game game;
  sim::RunScript(game, R"(setup short-pre-event
login
wait Pre Event Button
wait Boss Bloodbath Button
)");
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
  const Handle<engine::SceneObject> card = game.person.FindVisible("Pre Event Button");
  ASSERT_TRUE(boss && card);
  ASSERT_GT(boss->SiblingIndex(), card->SiblingIndex());
  const engine::Vec2 point = engine::Rectangle::Of(*boss)->ScreenRect().Center();
  game.person.PressAt(point);
  game.Await("the qualifiers' end", [&] { return qualifiers->CurrentEventState() == EventState::UNAVAILABLE; }, 3);
  game.RunSeconds(0.1);
  // Locked in the meantime, so that a press on the card itself is refused in sight.
  EXPECT_TRUE(game.person.Sees("Pre Event Button/[Lock]"));
  EXPECT_FALSE(game.person.CanClick("Pre Event Button"));
  game.person.ReleaseAt(point);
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

}  // namespace
}  // namespace tilehaven::app
