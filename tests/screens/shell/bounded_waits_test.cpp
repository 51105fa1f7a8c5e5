// The menus' graphs on the server's replies: a reply that no request expects raises nothing, and the graph must
// still come back to the player.
#include "actions/register.h"
#include "engine/canvas/controls/button.h"
#include "model/messages/profile_messages.h"
#include "model/messages/shop_messages.h"
#include "screens/cosmetics/gallery/customization_gallery_screen.h"
#include "screens/cosmetics/gallery/gallery_test.h"
#include "screens/shop/shop_screen.h"
#include "screens/shop/shop_test.h"
#include "ui/dialogs/notification_screen.h"

namespace tilehaven::screens {
namespace {

using namespace model::request;
using namespace model::response;

class BoundedWaits : public test::ShopTest {
 protected:
  // The graph under test runs a menu graph that names actions, so they have to be registered
  // before a test builds its TestGraph.
  BoundedWaits() { actions::RegisterActions(registries); }
};

TEST_F(BoundedWaits, AnExchangeAnsweredByAnotherClassEndsInANotice) {
  // A reply does arrive, but of the class that belongs to an avatar change, so the exchange goes
  // on waiting and only its time limit can end it.
  server.Answer<RequestExchangeCurrency, ResponseSetAvatar>();
  LogIn();
  Offer(
      "STARTER_BUNDLE", {"bundle"},
      R"({"displayName": "x", "spriteInfo": {"spriteName": "starter_bundle", "offset": {"x": 0, "y": 0}, "scale": 1}})");
  SendOffers();
  const test::TestGraph graph(R"(<State name="Shop"><RunGraph graph="graphs/menu/shop"/></State>)");
  WaitFor<ShopScreenController>();
  RunSeconds(1.5);
  person.Click("STARTER_BUNDLE");
  person.ClickWhenReady("[Confirm Btn]");
  RunSeconds(60);
  // Together with the check after the next run this brackets the limit: still silent after 60
  // seconds, a notice by 66. A changed limit has to stay between the two or both numbers must
  // move.
  EXPECT_FALSE(ui::NotificationScreenController::Current());

  RunSeconds(6);
  ASSERT_TRUE(ui::NotificationScreenController::Current());
  EXPECT_EQ(TextOf("[Message]"), "The server took too long to answer. Please try again.");
  person.ClickWhenReady("[Ok btn]");
  Settle();
  // Back at the exchange's popup, which can be confirmed again.
  person.ClickWhenReady("[Confirm Btn]");
  Settle();
  // One request from the first confirmation and one from the second: the popup did not resend on
  // its own while it waited, and the notice did not block a new try.
  EXPECT_EQ(server.Count<RequestExchangeCurrency>(), 2);
}

class BoundedGalleryWaits : public test::GalleryTest {
 protected:
  BoundedGalleryWaits() { actions::RegisterActions(registries); }
};

TEST_F(BoundedGalleryWaits, AnEquipAnsweredByAnotherClassEndsInANotice) {
  // The same swap in the other direction: an avatar request gets the exchange's reply class, which
  // the equip does not take as its answer.
  server.Answer<RequestSetAvatar, ResponseExchangeCurrency>();
  const test::TestGraph graph(R"(<State name="Gallery"><RunGraph graph="graphs/menu/gallery"/></State>)");
  const auto screen = WaitFor<CustomizationGalleryScreenController>();
  Settle();
  // Looks the button up at every call instead of keeping it, so the test still has the current one
  // after the panel has been drawn again.
  const auto equip = [&] {
    return screen->Child("[Info Panel Container]")->FindChild("[Badge Info Panel]")->FindDescendant("[Equip Btn]");
  };
  person.Click(screen->Child("[Avatar Content]")->ChildAt(1));
  person.ClickWhenReady(*equip());
  RunSeconds(30);
  // The equip's limit is shorter than the exchange's: no notice after 30 seconds, and one by 36.
  EXPECT_FALSE(ui::NotificationScreenController::Current());

  RunSeconds(6);
  ASSERT_TRUE(ui::NotificationScreenController::Current());
  EXPECT_EQ(TextOf("[Message]"), "The server took too long to answer. Please try again.");
  person.ClickWhenReady("[Ok btn]");
  Settle();
  // Back in the gallery, whose equip is sent again.
  person.Click(screen->Child("[Avatar Content]")->ChildAt(1));
  person.ClickWhenReady(*equip());
  Settle();
  EXPECT_EQ(server.Count<RequestSetAvatar>(), 2);
}

TEST_F(BoundedGalleryWaits, TheEquipRestsWhileAnEquipWaitsOnTheServer) {
  server.Answer<RequestSetAvatar, ResponseExchangeCurrency>();
  const test::TestGraph graph(R"(<State name="Gallery"><RunGraph graph="graphs/menu/gallery"/></State>)");
  const auto screen = WaitFor<CustomizationGalleryScreenController>();
  Settle();
  const auto equip = [&] {
    return screen->Child("[Info Panel Container]")->FindChild("[Badge Info Panel]")->FindDescendant("[Equip Btn]");
  };
  // Being visible is not enough: a resting button may still be drawn, so the check also asks
  // whether it can be pressed.
  const auto live = [&] { return person.Sees(*equip()) && equip()->Get<engine::Button>()->IsInteractable(); };
  person.Click(screen->Child("[Avatar Content]")->ChildAt(1));
  person.ClickWhenReady(*equip());
  // Settling sends the request but stays far below the 30 seconds for which the equip waits, so
  // the checks below see the panel in mid-wait.
  Settle();
  EXPECT_EQ(server.Count<RequestSetAvatar>(), 1);
  EXPECT_FALSE(live());
  // Drawn again for another avatar and back, the panel still rests.
  person.Click(screen->Child("[Avatar Content]")->ChildAt(0));
  person.Click(screen->Child("[Avatar Content]")->ChildAt(1));
  Settle();
  EXPECT_FALSE(live());

  // The refusal applied, the panel is live again.
  RunSeconds(36);
  // The notice raised at the time limit covers the gallery, so it is dismissed before an avatar is
  // chosen again.
  person.ClickWhenReady("[Ok btn]");
  Settle();
  person.Click(screen->Child("[Avatar Content]")->ChildAt(1));
  Settle();
  // An assertion, not an expectation, because the plain click below does not wait for the button
  // to become ready.
  ASSERT_TRUE(live());
  person.Click(*equip());
  Settle();
  // The count covers the whole test: the first equip and the one after the notice. Choosing
  // avatars during the wait sent nothing.
  EXPECT_EQ(server.Count<RequestSetAvatar>(), 2);
}

}  // namespace
}  // namespace tilehaven::screens
