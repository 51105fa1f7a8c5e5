/*
 * Sends key presses and clicks to the test's window through the display, and follows their effect
 * in a state graph. Such input arrives in its own time, so each step is awaited with Eventually.
 */
#include "fixtures/engine/in_window.h"
#include "fixtures/ui/ui_test.h"
#include "ui/dialogs/notification_screen.h"
#include "ui/dialogs/prompt_yes_no_screen.h"

namespace tilehaven::ui {
namespace {

using DialogsInAWindow = test::InWindow<test::UiTest>;

TEST_F(DialogsInAWindow, AGraphHearsARealClickAndEscapeClosesOnlyTheTop) {
  const test::TestGraph graph(R"(
    <State name="Ask">
      <OpenPromptYesNoScreen localizedMessage="Beneath" closeOnEscape="true"/>
      <OpenNotificationScreen title="First" closeOnEscape="true" onCancel="->Again"/>
    </State>
    <State name="Again"><On event="again" go="Confirm"/></State>
    <State name="Confirm"><OpenNotificationScreen title="Second" onAccept="->Accepted"/></State>
    <State name="Accepted"/>)");
  using Confirm = NotificationScreenController;
  // Being current is not enough: input is sent only once the dialog has fully appeared.
  const auto appeared = [] { return Confirm::Current() && Confirm::Current()->State() == UIScreenState::Appeared; };

  ASSERT_TRUE(Eventually(appeared));
  display.Do("search --name Tested windowfocus key Escape");
  ASSERT_TRUE(Eventually([] { return !Confirm::Current(); }));
  EXPECT_EQ(graph.State(), "Again");
  // This one closes on Escape too, so its survival shows that the key reached only the top dialog.
  EXPECT_TRUE(PromptYesNoScreenController::Current()->Showing());

  graph.Raise("again");
  ASSERT_TRUE(Eventually(appeared));
  const glm::ivec2 point = Confirm::Current()->Child("[Ok btn]").RectTransform()->ScreenRect().Center();
  // The screen rectangle measures y from the bottom and the mouse from the top: 200 becomes
  // WINDOW_HEIGHT - 200.
  display.Do(Format("mousemove {0} {1} click 1", point.x, test::WINDOW_HEIGHT - point.y));
  EXPECT_TRUE(Eventually([&] { return graph.State() == "Accepted"; }));
}

}  // namespace
}  // namespace tilehaven::ui
