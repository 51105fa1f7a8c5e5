/*
 * Opens the bloodbath hub and its rules through a small state graph and clicks their buttons as a
 * person would. Each button raises a named event, and the state that the graph moves to tells
 * which one was reported. The screens are registered in the fixture's constructor, before a graph
 * names their actions.
 */
#include "match_screens/bloodbath/event_screens.h"

#include "fixtures/ui/ui_test.h"
#include "match_screens/bloodbath/register.h"

namespace tilehaven::match_screens {
namespace {

class BloodbathEvent : public test::UiTest {
 public:
  BloodbathEvent() { RegisterBloodBath(registries); }
};

TEST_F(BloodbathEvent, TheHubReportsItsButtonsAndTheRulesCanBeClosed) {
  const test::TestGraph graph(R"(
    <State name="Hub">
      <OpenBloodBathScreen onInfoClicked="info" onLeaderboardClicked="board" onRewardsClicked="rewards"/>
    </State>
    <State name="Board"/><State name="Rewards"/>
    <State name="Info"><OpenBloodBathInfoPopupController/></State>
    <On event="board" go="Board"/><On event="rewards" go="Rewards"/><On event="info" go="Info"/>)");
  WaitFor<BloodBathScreenController>();
  Screenshot("bloodbath_event");
  person.Click("[Leaderborad Btn]");
  EXPECT_EQ(graph.State(), "Board");
  // The hub is still on screen although the graph has left its state, so its other buttons keep
  // working.
  person.Click("[Reward Btn]");
  EXPECT_EQ(graph.State(), "Rewards");

  person.Click("[Info Btn]");
  WaitFor<BloodBathInfoPopupControllerController>();
  Screenshot("bloodbath_info");
  SetLanguage("loc_tw");
  Screenshot("bloodbath_info_tw", 1024, 768);
  // Both screens have a button of this name, so the path says whose is meant.
  person.Click("BloodBathInfoPopupController/[Close Btn]");
  Settle();
  person.Click("BloodBathScreen/[Close Btn]");
  Settle();
  EXPECT_FALSE(BloodBathScreenController::Current());
}

}  // namespace
}  // namespace tilehaven::match_screens
